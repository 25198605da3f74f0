// Checks shared by the page tests and the window's: no text of a page is
// clipped (one checker, ClippedTexts, for every kind of control), no control
// is covered or cut off.
#pragma once

#include "common/pageform.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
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

// The text a label or button shows of text: one '&' marks the access key and
// is not shown, "&&" shows one '&'.
inline QString ShownText(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && ++i == text.size())
            break;
        out += text[i];
    }
    return out;
}

// The width each kind of control needs to show a text whole in its own font,
// measured where the style draws the text:
// - a list (combo box): the text and the label's pixel on each side inside
//   the list's text field (the rest is the list's frame and arrow);
// - a frame's title: the title's rectangle, as the style places it, inside
//   the frame;
// - a command button: the text, its icon and the icon's gap inside the
//   button's contents (the rest is the button's frame);
// - a label, check box or option button: its size hint (text, margins,
//   indicator).
inline int ItemWidthNeeded(const QComboBox* box, const QString& text)
{
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = box->isEditable();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
    return QFontMetrics(box->font()).horizontalAdvance(text) + 2 + (box->width() - field.width());
}

inline int TitleWidthNeeded(const QGroupBox* box, const QString& title)
{
    if (title.isEmpty())
        return 0;
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = title;
    opt.lineWidth = 1;
    opt.textAlignment = Qt::AlignLeft; // a title placed elsewhere needs the same room
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    // As wide as the frame can be before the title's rectangle reaches out of
    // it: the rectangle ends where the title does, whatever the frame's width.
    opt.rect = QRect(0, 0, QWIDGETSIZE_MAX / 2, box->height());
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
    return label.right() + 1 + label.left(); // the style's margin on both sides
}

inline int ButtonWidthNeeded(const QPushButton* b)
{
    if (b->text().isEmpty())
        return 0;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    if (b->isDefault())
        opt.features |= QStyleOptionButton::DefaultButton;
    if (b->autoDefault())
        opt.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    return b->fontMetrics().horizontalAdvance(ShownText(b->text())) + icon + (b->width() - contents.width());
}

// Every text under root that its control cuts, as shown now: a label, check
// box, option button or command button narrower than its text (a wrapping
// label lower than its lines), an item of a list wider than the list's text
// field, a frame's title wider than the frame. One line each: "where: name
// 'text' needs N px, has M".
inline QStringList ClippedTexts(QWidget* root, const QString& where)
{
    QStringList out;
    const auto cut = [&](const QWidget* w, const QString& text, int need, int has, const char* unit = "px") {
        out << QStringLiteral("%1: %2 '%3' needs %4 %5, has %6")
                   .arg(where, w->objectName(), text)
                   .arg(need)
                   .arg(QLatin1String(unit))
                   .arg(has);
    };
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty())
                continue;
            if (label->wordWrap()) {
                if (label->heightForWidth(label->width()) > label->height())
                    cut(label, label->text(), label->heightForWidth(label->width()), label->height(), "px high");
            } else if (label->sizeHint().width() > label->width()) {
                cut(label, label->text(), label->sizeHint().width(), label->width());
            }
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            auto* b = static_cast<QAbstractButton*>(w);
            if (!b->text().isEmpty() && b->sizeHint().width() > b->width())
                cut(b, b->text(), b->sizeHint().width(), b->width());
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            if (ButtonWidthNeeded(b) > b->width())
                cut(b, b->text(), ButtonWidthNeeded(b), b->width());
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            for (const QString& item : ComboItems(box)) {
                if (ItemWidthNeeded(box, item) > box->width())
                    cut(box, item, ItemWidthNeeded(box, item), box->width());
            }
        } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
            if (TitleWidthNeeded(frame, frame->title()) > frame->width())
                cut(frame, frame->title(), TitleWidthNeeded(frame, frame->title()), frame->width());
        }
    }
    return out;
}

// Every frame of page that reaches right of right (the page's own width when
// negative), or into the navigation strip, and every control reaching out of
// its frame.
inline QStringList FramesOutside(PageForm* page, int right = -1)
{
    QStringList out;
    if (right < 0)
        right = page->width() - 1;
    for (QGroupBox* frame : page->findChildren<QGroupBox*>()) {
        const QString name = frame->objectName();
        if (frame->geometry().right() > right)
            out << name + QStringLiteral(" reaches right of %1 (to %2)").arg(right).arg(frame->geometry().right());
        if (page->fraNavigate && frame->parentWidget() == page && frame->geometry().bottom() > page->fraNavigate->y())
            out << name + QStringLiteral(" reaches into the navigation strip");
        for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!frame->rect().contains(w->geometry()))
                out << w->objectName() + QStringLiteral(" reaches out of ") + name;
        }
    }
    return out;
}

// No text of page is clipped (ClippedTexts), every frame lies within the
// page's width and above its navigation strip, every control within its frame,
// and no shown control is covered.
inline void ExpectNoClippedText(PageForm* page)
{
    const QStringList faults = CoverFaults(page) + ListColumnFaults(page) + ClippedTexts(page, page->objectName()) +
                               FramesOutside(page);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}
