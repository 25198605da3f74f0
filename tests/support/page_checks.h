// Checks shared by the page tests: no text of a page is clipped.
#pragma once

#include "common/pageform.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

// No text of page is clipped: list items, frame titles, labels, buttons.
// Every frame lies within the page's width and above its navigation strip,
// every control within its frame.
inline void ExpectNoClippedText(PageForm* page)
{
    for (QComboBox* box : page->findChildren<QComboBox*>()) {
        const QFontMetrics fm(box->font());
        for (int i = 0; i < box->count(); ++i)
            EXPECT_LE(fm.horizontalAdvance(box->itemText(i)) + 28, box->width())
                << box->objectName().toStdString() << ": " << box->itemText(i).toStdString();
    }
    for (QGroupBox* frame : page->findChildren<QGroupBox*>()) {
        const QFontMetrics fm(frame->font());
        EXPECT_LE(fm.horizontalAdvance(frame->title()) + 16, frame->width()) << frame->objectName().toStdString();
        EXPECT_LE(frame->geometry().right(), page->width()) << frame->objectName().toStdString();
        if (page->fraNavigate && frame->parentWidget() == page)
            EXPECT_LE(frame->geometry().bottom(), page->fraNavigate->y()) << frame->objectName().toStdString();
        for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(frame->rect().contains(w->geometry())) << w->objectName().toStdString();
    }
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (!label->wordWrap())
            EXPECT_LE(label->sizeHint().width(), label->width()) << label->objectName().toStdString();
        else
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->objectName().toStdString();
    }
    for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
        EXPECT_LE(b->sizeHint().width(), b->width()) << b->objectName().toStdString();
}
