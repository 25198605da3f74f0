// Each bar-code page fits the main window's page area at the window's start
// size: every control lies inside the page above the navigation strip and
// inside its frame, and no label, check box or option button cuts its text.
#include "barcode_fixture.h"
#include "pages/barcode/frmbarcodes.h"
#include "pages/barcode/frmmatchcodes.h"
#include "pages/barcode/frmmodcheck.h"
#include "pages/barcode/frmsymbologies.h"
#include "pages/barcode/frmxmitsets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {
template <class P>
QStringList LayoutFaults()
{
    QWidget area;
    area.resize(560, 470); // the page area of the window at its start size, rounded down
    P* page = new P(&area);
    page->FormLoad();
    page->show();
    page->Activate();
    QStringList out;
    const QString form = page->objectName();
    for (QWidget* w : page->template findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == page->fraNavigate || w->isWindow())
            continue;
        const QRect g = w->geometry();
        if (g.right() >= page->width() || g.bottom() >= page->fraNavigate->y())
            out << form + ": " + w->objectName() + " leaves the page";
    }
    for (QGroupBox* frame : page->template findChildren<QGroupBox*>()) {
        for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!frame->rect().contains(w->geometry()))
                out << form + ": " + w->objectName() + " leaves " + frame->objectName();
        }
    }
    for (QLabel* l : page->template findChildren<QLabel*>()) {
        if (l->pixmap().isNull() &&
            (l->wordWrap() ? l->heightForWidth(l->width()) > l->height() : l->sizeHint().width() > l->width()))
            out << form + ": " + l->objectName() + " cuts its text";
    }
    for (QAbstractButton* b : page->template findChildren<QAbstractButton*>()) {
        if ((qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) && !b->text().isEmpty() &&
            b->sizeHint().width() > b->width())
            out << form + ": " + b->objectName() + " cuts its text";
    }
    return out;
}
} // namespace

class BarcodeLayout : public BarcodePageTest<frmMatchCodes> {};

TEST_F(BarcodeLayout, EveryPageFitsThePageArea)
{
    EXPECT_EQ(LayoutFaults<frmSymbologies>(), QStringList{});
    EXPECT_EQ(LayoutFaults<frmXmitSets>(), QStringList{});
    EXPECT_EQ(LayoutFaults<frmModCheck>(), QStringList{});
    EXPECT_EQ(LayoutFaults<frmBarcodes>(), QStringList{});
    EXPECT_EQ(LayoutFaults<frmMatchCodes>(), QStringList{});
}
