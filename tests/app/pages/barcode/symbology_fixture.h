// Shared ground of the symbology page's tests: the page on default.pam with
// the code table built, its code dialog driven, its list read back by column,
// and a set with all ten code slots used.
#pragma once

#include "barcode_fixture.h"
#include "pages/barcode/frmcodesetting.h"
#include "pages/barcode/frmsymbologies.h"

#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

class SymbologyPage : public BarcodePageTest<frmSymbologies> {
protected:
    // Runs fn on the code dialog once it is shown modally; a dialog still
    // open afterwards is cancelled.
    void OnDialog(std::function<void(frmCodeSetting*)> fn)
    {
        QTimer::singleShot(0, [this, fn] {
            frmCodeSetting* d = page->CodeDialog();
            ASSERT_TRUE(d->isVisible());
            fn(d);
            if (d->isVisible())
                d->CancelBtn->click();
        });
    }
};

// The texts of one column of list, row by row.
inline QStringList Column(QTreeWidget* list, int column)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

// The selected row of list (1-based), 0 when none is selected.
inline int SelectedRow(QTreeWidget* list)
{
    const auto sel = list->selectedItems();
    return sel.isEmpty() ? 0 : list->indexOfTopLevelItem(sel.front()) + 1;
}

// default.pam uses slots 0 to 2: these values use the other seven.
inline Values TenCodes()
{
    return {{"CODE3TYPE", "4"}, {"CODE4TYPE", "5"}, {"CODE5TYPE", "6"}, {"CODE6TYPE", "7"},
            {"CODE7TYPE", "1"}, {"CODE8TYPE", "2"}, {"CODE9TYPE", "3"}};
}
