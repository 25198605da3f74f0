// Shared pieces of the scanning pages' tests: fixture sets by revision, a
// user's pick, a box left by the user and the clipped-text check.
#pragma once

#include "model/optionlists.h"
#include "page_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QPushButton>
#include <QString>
#include <gtest/gtest.h>

namespace scanning {
using Values = QList<QPair<QString, QString>>;

struct FixtureSet {
    const char* name;
    Values values;
};

// A user's pick in a list: the selection and the list's click.
inline void Pick(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// The box loses the focus as when the user tabs out of it.
inline void LeaveBox(QWidget* box)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &e);
}

// No text of page is clipped: list items, frame titles, labels, buttons; every frame lies above the navigation strip
// and within the page width, every control within its frame.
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
        EXPECT_LE(frame->geometry().right(), 640) << frame->objectName().toStdString();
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

// Every name is an entry of the working set (default.pam is loaded).
inline void ExpectInDefaultSet(const QStringList& names)
{
    for (const QString& name : names) {
        bool found = false;
        for (int i = 0; i < gParams.Count && !found; ++i)
            found = gParams.Names[i].compare(name, Qt::CaseInsensitive) == 0;
        EXPECT_TRUE(found) << name.toStdString();
    }
}

// A page test that shows a set made of default.pam and some values.
template <class P>
class ScanningPageTest : public PageTest<P> {
protected:
    void SetUp() override
    {
        PageTest<P>::SetUp();
        InitOptionLists();
    }
    void Use(const Values& values)
    {
        ASSERT_TRUE(LoadDefaultPam(gParams));
        for (const auto& v : values)
            this->SetParam(v.first, v.second);
    }
    void Reshow(const Values& values)
    {
        delete this->page.data();
        Use(values);
        this->Show();
    }
};
} // namespace scanning
