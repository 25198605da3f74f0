// Each bar-code page fits the main window's page area at the window's start
// size: every control lies inside the page above the navigation strip and
// inside its frame, and no control cuts its text.
#include "barcode_fixture.h"
#include "page_checks.h"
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
    out << ClippedTexts(page, form);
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
