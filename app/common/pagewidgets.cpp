#include "common/pagewidgets.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QRadioButton>

void FitText(QWidget* w)
{
    if (!w)
        return;
    int need = 0;
    if (auto* l = qobject_cast<QLabel*>(w)) {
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
    if (need > w->width())
        w->resize(need, w->height());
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
    if (!box->property(kGrayHook).toBool()) {
        box->setProperty(kGrayHook, true);
        QObject::connect(box, &QAbstractButton::clicked, box, [box] {
            if (box->checkState() != Qt::PartiallyChecked)
                box->setTristate(false);
        });
    }
    box->setTristate(state == Qt::PartiallyChecked);
    box->setCheckState(state);
}
