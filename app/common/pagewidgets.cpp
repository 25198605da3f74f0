/*
 * Helpers that size and set a page's controls: widening controls and tree columns to their text,
 * refusing slider values outside the range, showing a grayed check state that the user's click
 * ends, and building control-array object names.
 */
#include "common/pagewidgets.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QtMath>

void FitText(QWidget* w)
{
    if (!w)
        return;
    int need = 0;
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // Word-wrapped labels and empty texts keep their drawn size.
        if (l->wordWrap() || l->text().isEmpty())
            return;
        need = l->sizeHint().width();
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) || qobject_cast<QPushButton*>(w)) {
        if (static_cast<QAbstractButton*>(w)->text().isEmpty())
            return;
        need = w->sizeHint().width();
    } else {
        return;
    }
    // Controls are only ever widened here, never narrowed.
    if (need > w->width())
        w->resize(need, w->height());
}

int FitColumns(QTreeWidget* list, const QList<QStringList>& texts, const QList<int>& leastPx)
{
    if (!list)
        return 0;
    // An item's text has the focus frame's margin and one pixel on each side.
    const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const QFontMetricsF fm(list->font());
    int total = 0;
    for (int c = 0; c < list->columnCount(); ++c) {
        // leastPx.value(c) is 0 for a column without a drawn width, so the header's hint decides.
        int width = qMax(leastPx.value(c), list->header()->sectionSizeHint(c));
        for (const QString& t : texts.value(c))
            width = qMax(width, qCeil(fm.horizontalAdvance(t)) + margin);
        list->setColumnWidth(c, width);
        total += width;
    }
    return total;
}

bool SetSliderInRange(QAbstractSlider* slider, int value)
{
    if (!slider || value < slider->minimum() || value > slider->maximum())
        return false;
    slider->setValue(value);
    return true;
}

void ShowCheckState(QCheckBox* box, Qt::CheckState state)
{
    if (!box)
        return;
    // The hook that ends the grayed state, once per box.
    static const char* const kGrayHook = "quorinGrayHook";
    // The property marks the box, so repeated calls do not stack more click handlers.
    if (!box->property(kGrayHook).toBool()) {
        box->setProperty(kGrayHook, true);
        QObject::connect(box, &QAbstractButton::clicked, box, [box] {
            // A click that leaves the box ticked or cleared drops three-state mode, so later
            // clicks only toggle.
            if (box->checkState() != Qt::PartiallyChecked)
                box->setTristate(false);
        });
    }
    box->setTristate(state == Qt::PartiallyChecked);
    box->setCheckState(state);
}

QByteArray Element(const char* name, int i) { return QByteArray(name) + '(' + QByteArray::number(i) + ')'; }
