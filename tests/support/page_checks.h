// Checks shared by the page tests: no text of a page is clipped, no control
// is covered or cut off.
#pragma once

#include "common/pageform.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

// A widget that only holds controls: the page, a frame with a title, a plain
// frame or widget (the navigation strip is one). Lists, boxes and labels are
// controls even where Qt builds them from frames.
// The texts of a list's items, in order.
inline QStringList ComboItems(const QComboBox* b)
{
    QStringList out;
    for (int i = 0; i < b->count(); ++i)
        out << b->itemText(i);
    return out;
}

inline bool HoldsControls(const QWidget* w)
{
    const QMetaObject* m = w->metaObject();
    return qobject_cast<const PageForm*>(w) || qobject_cast<const QGroupBox*>(w) || m == &QFrame::staticMetaObject ||
           m == &QWidget::staticMetaObject;
}

// The part of a container its controls may use: inside a frame's edges and,
// for a frame with a title, below the title.
inline QRect InnerRect(const QWidget* w)
{
    if (auto* box = qobject_cast<const QGroupBox*>(w)) {
        QStyleOptionGroupBox opt;
        opt.initFrom(box);
        opt.text = box->title();
        opt.lineWidth = 1;
        opt.textAlignment = box->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame;
        if (!box->title().isEmpty())
            opt.subControls |= QStyle::SC_GroupBoxLabel;
        if (box->isCheckable())
            opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        if (box->isFlat())
            opt.features |= QStyleOptionFrame::Flat;
        return box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxContents, box);
    }
    if (auto* frame = qobject_cast<const QFrame*>(w))
        return frame->contentsRect();
    return w->rect();
}

inline QString RectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Every control of page, as shown now, that the user cannot see whole: one
// covered by another control or by the navigation strip, one drawn over the
// edge or the title of the frame it lies in, and one reaching out of its frame
// or out of the page (no scroll bar reaches what its parent cuts off). A
// control may lie on a frame or plain container only wholly inside it.
inline QStringList CoverFaults(QWidget* page)
{
    QStringList out;
    const QString form = page->objectName();
    QList<QWidget*> containers{page};
    for (int i = 0; i < containers.size(); ++i) {
        QWidget* c = containers[i];
        QList<QWidget*> shown;
        for (QWidget* w : c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->isWindow() || w->isHidden())
                continue;
            shown << w;
            if (HoldsControls(w) && !w->layout()) // a layout places its controls itself
                containers << w;
            const QRect room = c == page ? page->rect() : InnerRect(c);
            if (!room.contains(w->geometry()))
                out << QStringLiteral("%1: %2 reaches out of %3 (%4 in %5)")
                           .arg(form, w->objectName(), c->objectName(), RectText(w->geometry()), RectText(room));
        }
        for (int a = 0; a < shown.size(); ++a) {
            for (int b = a + 1; b < shown.size(); ++b) {
                QWidget* x = shown[a];
                QWidget* y = shown[b];
                if (!x->geometry().intersects(y->geometry()))
                    continue;
                const auto within = [](QWidget* inner, QWidget* outer) {
                    return HoldsControls(outer) && InnerRect(outer).translated(outer->pos()).contains(inner->geometry());
                };
                if (!within(x, y) && !within(y, x))
                    out << QStringLiteral("%1: %2 and %3 overlap").arg(form, x->objectName(), y->objectName());
            }
        }
    }
    return out;
}

// Every column of a shown list under root that is narrower than its header's
// text or than the text of one of its rows.
inline QStringList ListColumnFaults(QWidget* root)
{
    QStringList out;
    for (QTreeWidget* list : root->findChildren<QTreeWidget*>()) {
        if (!list->isVisibleTo(root))
            continue;
        auto* view = static_cast<QAbstractItemView*>(list); // the row hint is public there
        for (int c = 0; c < list->columnCount(); ++c) {
            const int need = qMax(list->isHeaderHidden() ? 0 : list->header()->sectionSizeHint(c),
                                  list->topLevelItemCount() ? view->sizeHintForColumn(c) : 0);
            if (!list->isColumnHidden(c) && list->columnWidth(c) < need)
                out << QStringLiteral("%1: column %2 of %3 needs %4 px, has %5")
                           .arg(root->objectName())
                           .arg(c)
                           .arg(list->objectName())
                           .arg(need)
                           .arg(list->columnWidth(c));
        }
    }
    return out;
}

// No text of page is clipped: list items, frame titles, labels, buttons.
// Every frame lies within the page's width and above its navigation strip,
// every control within its frame, and no shown control is covered.
inline void ExpectNoClippedText(PageForm* page)
{
    const QStringList covered = CoverFaults(page) + ListColumnFaults(page);
    EXPECT_TRUE(covered.isEmpty()) << covered.join('\n').toStdString();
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
        if (page->fraNavigate && frame->parentWidget() == page) {
            EXPECT_LE(frame->geometry().bottom(), page->fraNavigate->y()) << frame->objectName().toStdString();
        }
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
