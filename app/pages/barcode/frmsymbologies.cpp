/*
 * Shows the code table gCodes as a list, one row per used slot, and runs the add, edit, remove and
 * move actions through gCodeSlots and the frmCodeSetting dialog. After each change,
 * lvwBarcodeList_Update compacts the slots, renumbers their positions, rebuilds the rows,
 * reselects SelectedCode and refreshes the two tree nodes and the option visibility. SelectedCode
 * is the 0-based slot the page works on, while SelectRow takes 1-based rows. m_selecting mutes the
 * list's selection signal while the page changes the selection itself. The delimiter and
 * function-character controls are bound to SCANCODEEXT and SCANIGNRFNC and shown as SymbologyRules
 * decides for the selected code.
 */
#include "pages/barcode/frmsymbologies.h"

#include "common/controlkeys.h"
#include "common/dialogs.h"
#include "common/pagehost.h"
#include "common/pagewidgets.h"
#include "common/treenodes.h"
#include "common/valuechecks.h"
#include "common/widgethooks.h"
#include "model/codeslots.h"
#include "model/globals.h"
#include "model/numconv.h"
#include "model/optionlists.h"
#include "pages/barcode/frmcodesetting.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

namespace {
QString Item(const OptionList& list, int index)
{
    const QStringList items = OptionItems(list);
    // An index outside the list yields an empty cell rather than failing.
    return (index >= 0 && index < items.size()) ? items[index] : QString();
}
} // namespace

QStringList CodeRowCells(int number, const CodeSetting& c)
{
    QString ext;
    // Only types 6 and 7 show an extension: Ext 2 maps to the second name, Ext 5 to the third, and
    // any other value to the first.
    if (c.Type == 6 || c.Type == 7)
        ext = Item(gExtensionNames, c.Ext == 2 ? 1 : c.Ext == 5 ? 2 : 0);
    // Type is 1-based against gSymbologyNames, so type 0 gives index -1 and an empty Code Type
    // cell.
    return {QString::number(number),
            Item(gSymbologyNames, c.Type - 1),
            QStringLiteral("%1 to %2").arg(c.MinLen).arg(c.MaxLen),
            Item(gModCheckNames, c.ModChk),
            QStringLiteral("%1 to %2").arg(c.MinQty).arg(c.MaxQty),
            ext};
}

SymbologyView SymbologyRules(const CodeSetting& c, int64_t revision)
{
    SymbologyView v;
    v.delimiter = (c.Type == 6 || c.Type == 7) && c.Ext != 0;
    v.ignoreFnc = revision >= 20 && c.Type == 2;
    return v;
}

frmSymbologies::frmSymbologies(QWidget* parent) : PageForm(staticMetaObject, parent)
{
    // Tall enough for all ten codes under the header.
    lvwBarcode = MakeControl<QTreeWidget>(this, "lvwBarcode", 120, 120, 8160, 3000);
    lvwBarcode->setRootIsDecorated(false);
    lvwBarcode->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwBarcode->setHeaderLabels({QStringLiteral("Code #"), QStringLiteral("Code Type"), QStringLiteral("Characters"),
                                 QStringLiteral("Mod Check"), QStringLiteral("Quantity"), QStringLiteral("Extension")});
    // Every column as wide as the longest name it can show, and the list as
    // wide as its columns.
    const int columns = FitColumns(lvwBarcode, {{}, OptionItems(gSymbologyNames), {}, OptionItems(gModCheckNames), {},
                                                OptionItems(gExtensionNames)});
    // The list only grows: it keeps its laid-out width when that already holds all the columns
    // plus both frame edges.
    lvwBarcode->resize(qMax(lvwBarcode->width(), columns + 2 * lvwBarcode->frameWidth()), lvwBarcode->height());

    AddBtn = MakeControl<QPushButton>(this, "AddBtn", 120, 3300, 1500, 375, QStringLiteral("&Add"));
    EditBtn = MakeControl<QPushButton>(this, "EditBtn", 1740, 3300, 1500, 375, QStringLiteral("&Edit"));
    RemoveBtn = MakeControl<QPushButton>(this, "RemoveBtn", 3360, 3300, 1500, 375, QStringLiteral("&Remove"));
    MoveUpBtn = MakeControl<QPushButton>(this, "MoveUpBtn", 4980, 3300, 1500, 375, QStringLiteral("Move &Up"));
    MoveDwnBtn = MakeControl<QPushButton>(this, "MoveDwnBtn", 6600, 3300, 1500, 375, QStringLiteral("Move &Down"));

    DelimeterLabel =
        MakeControl<QLabel>(this, "DelimeterLabel", 120, 3960, 2100, 255, QStringLiteral("Extension Delimeter"));
    DelimeterTxt = MakeControl<QLineEdit>(this, "DelimeterTxt", 2340, 3900, 1200, 330);
    IgnoreFncCheck = MakeControl<QCheckBox>(this, "IgnoreFncCheck", 120, 4440, 300, 255);
    IgnoreFncLabel = MakeControl<QLabel>(this, "IgnoreFncLabel", 480, 4440, 4200, 255,
                                         QStringLiteral("Remove Code 128 Function Characters"));
    DelimeterLabel->hide();
    DelimeterTxt->hide();
    IgnoreFncCheck->hide();
    IgnoreFncLabel->hide();

    LimitTyping(DelimeterTxt, 4); // a longer stored delimiter is shown and kept whole
    ControlKeyEscape(DelimeterTxt);
    OnDoubleClick(DelimeterTxt, [] {
        gAsciiChartMode = 1;
        pageHost()->ShowAsciiChart(1);
    });

    // Selection changes the page makes itself run with m_selecting set, so they do not re-enter
    // lvwBarcode_Click.
    connect(lvwBarcode, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_selecting)
            lvwBarcode_Click();
    });
    connect(lvwBarcode, &QTreeWidget::itemDoubleClicked, this, [this] { EditBtn_Click(); });
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtn_Click(); });
    connect(EditBtn, &QPushButton::clicked, this, [this] { EditBtn_Click(); });
    connect(RemoveBtn, &QPushButton::clicked, this, [this] { RemoveBtn_Click(); });
    connect(MoveUpBtn, &QPushButton::clicked, this, [this] { MoveUpBtn_Click(); });
    connect(MoveDwnBtn, &QPushButton::clicked, this, [this] { MoveDwnBtn_Click(); });

    BindText(DelimeterTxt, QStringLiteral("SCANCODEEXT"));
    BindCheck(IgnoreFncCheck, QStringLiteral("SCANIGNRFNC"))
        .When([this] { return Revision() >= 20; }, [this] { return Revision() >= 20; });
}

frmSymbologies::~frmSymbologies() = default;

int64_t frmSymbologies::Revision() const
{
    // The revision is read from the stored SCANARMREV text on every call, so the visibility rules
    // follow the value currently stored.
    return static_cast<int64_t>(LeadingNumber(StoredValue(QStringLiteral("SCANARMREV"))));
}

bool frmSymbologies::DoLoadFormValues()
{
    // The slots' record pairs each code with its stored texts; a Reset keeps
    // the moves made on this page, which it does not undo.
    gCodeSlots.Load(gParams);
    // The list is rebuilt from the freshly loaded slots before the bindings load, so the
    // visibility applied afterwards matches them.
    lvwBarcodeList_Update();
    if (!LoadBindings())
        return false;
    ApplyOptionVisibility();
    // A SCANIGNRFNC that is absent or no check-box state fails the load.
    return AllBindingsShown();
}

bool frmSymbologies::DoSaveFormValues()
{
    // Both saves always run, so the code table is written even when the bindings fail. The result
    // is false if either one failed.
    const bool bound = SaveBindings();
    const bool codes = gCodeSlots.Save(gParams);
    return bound && codes;
}

void frmSymbologies::lvwBarcodeList_Update()
{
    // Compact returns the number of used slots, which then sit in gCodes[0] to
    // gCodes[CodeCount-1]. Position is each code's 1-based row.
    CodeCount = static_cast<int16_t>(gCodeSlots.Compact());
    for (int i = 0; i < CodeCount; ++i)
        gCodes[i].Position = static_cast<int16_t>(i + 1);

    // Clearing and refilling the list changes its selection. Without the flag, lvwBarcode_Click
    // would overwrite SelectedCode midway.
    m_selecting = true;
    lvwBarcode->clear();
    for (int i = 0; i < CodeCount; ++i)
        new QTreeWidgetItem(lvwBarcode, CodeRowCells(i + 1, gCodes[i]));
    m_selecting = false;
    // The selected row stays the row of the code the page works on.
    if (CodeCount > 0) {
        // For example, with SelectedCode 4 and three codes left, slot 2 becomes selected in row 3.
        if (SelectedCode >= CodeCount)
            SelectedCode = static_cast<int16_t>(CodeCount - 1);
        SelectRow(SelectedCode + 1);
    }
    UpdateTreeNodes();
    ApplyOptionVisibility();
}

void frmSymbologies::SelectRow(int row)
{
    // A row outside the list finds no item and changes nothing.
    QTreeWidgetItem* item = lvwBarcode->topLevelItem(row - 1);
    if (!item)
        return;
    m_selecting = true;
    lvwBarcode->clearSelection();
    lvwBarcode->setCurrentItem(item);
    item->setSelected(true);
    m_selecting = false;
}

void frmSymbologies::ApplyOptionVisibility()
{
    // Clamping keeps the gCodes read inside the table. For example, -1 reads slot 0.
    const int slot = qBound(0, int(SelectedCode), kCodeSlots - 1);
    const SymbologyView v = SymbologyRules(gCodes[slot], Revision());
    DelimeterTxt->setVisible(v.delimiter);
    DelimeterLabel->setVisible(v.delimiter);
    IgnoreFncCheck->setVisible(v.ignoreFnc);
    IgnoreFncLabel->setVisible(v.ignoreFnc);
}

void frmSymbologies::lvwBarcode_Click()
{
    const QList<QTreeWidgetItem*> sel = lvwBarcode->selectedItems();
    if (sel.isEmpty())
        return;
    const int row = lvwBarcode->indexOfTopLevelItem(sel.front());
    SelectedCode = static_cast<int16_t>(row);
    SelectRow(row + 1);
    // A row with an empty Code Type cell, which comes from a type outside the names list, leaves
    // the option visibility as it was.
    if (sel.front()->text(1).isEmpty())
        return;
    ApplyOptionVisibility();
}

void frmSymbologies::UpdateTreeNodes()
{
    // The window places these nodes from the working set after the save;
    // the same rules on that set now show the nodes its rebuild keeps.
    const auto saved = std::make_unique<ParamSet>(gParams);
    gCodeSlots.WriteTo(*saved);
    ShowBarcodeGroupsNode(pageHost()->OptionTree(), BarcodeGroupsNodeShown(*saved));
    ShowModChecksNode(pageHost()->OptionTree(), ModChecksNodeShown(*saved, pageHost()->IsAdvancedMode()));
}

frmCodeSetting* frmSymbologies::CodeDialog()
{
    // The dialog is created once, parented to this page, and reused for each add and edit.
    if (!m_dialog)
        m_dialog = new frmCodeSetting(this);
    return m_dialog;
}

bool frmSymbologies::ShowCodeDialog()
{
    // The QPointer becomes null if the page is destroyed while Run is showing the dialog, and then
    // nothing of the page is touched.
    QPointer<frmSymbologies> self(this);
    const std::optional<int> stored = CodeDialog()->Run();
    if (!self)
        return false;
    if (stored) {
        // The list shows the stored slot's row as the one the page works on.
        const auto slot = static_cast<int16_t>(*stored);
        // SelectedCode is set before the update so the rebuild reselects the stored slot. It is
        // set again afterwards because the update may clamp it.
        SelectedCode = slot;
        lvwBarcodeList_Update();
        SelectRow(slot + 1);
        SelectedCode = slot;
    }
    return true;
}

void frmSymbologies::AddBtn_Click()
{
    // A full list skips the dialog but still refreshes the nodes and the selection. gCurrentCode
    // is the row count, the first free slot after compaction.
    if (lvwBarcode->topLevelItemCount() < kCodeSlots) {
        gCurrentCode = static_cast<int16_t>(lvwBarcode->topLevelItemCount());
        if (!ShowCodeDialog())
            return;
    }
    UpdateTreeNodes();
    lvwBarcode->setFocus();
    // SelectedCode is then taken again from whichever row is selected.
    lvwBarcode_Click();
}

void frmSymbologies::EditBtn_Click()
{
    const QList<QTreeWidgetItem*> sel = lvwBarcode->selectedItems();
    if (sel.isEmpty())
        return;
    // The list row is 1-based, while gCurrentCode takes the 0-based slot.
    const int row = lvwBarcode->indexOfTopLevelItem(sel.front()) + 1;
    gCurrentCode = static_cast<int16_t>(row - 1);
    SelectRow(row);
    lvwBarcode->setFocus();
    if (!ShowCodeDialog())
        return;
    UpdateTreeNodes();
}

void frmSymbologies::RemoveBtn_Click()
{
    // When Remove refuses, the page only shows the message and changes nothing.
    if (!gCodeSlots.Remove(SelectedCode)) {
        MsgBox(QStringLiteral("There must always be one code enabled."), MsgButtons::Ok, MsgIcon::Information,
               kProgramTitle);
        return;
    }
    const int16_t selected = SelectedCode;
    lvwBarcodeList_Update();
    // The update may already have clamped SelectedCode, so it is restored here. Removing slot 3 of
    // four leaves three codes, selects row 3 and ends with SelectedCode 2.
    SelectedCode = selected;
    if (CodeCount > 0) {
        if (SelectedCode < CodeCount) {
            SelectRow(SelectedCode + 1);
        } else {
            SelectRow(SelectedCode);
            --SelectedCode;
        }
        ApplyOptionVisibility();
    }
    lvwBarcode->setFocus();
}

void frmSymbologies::MoveUpBtn_Click()
{
    // Move returns the slot where the code now sits, so the selection follows the moved code after
    // the list is rebuilt.
    SelectedCode = static_cast<int16_t>(gCodeSlots.Move(SelectedCode, -1));
    lvwBarcodeList_Update();
    lvwBarcode->setFocus();
}

void frmSymbologies::MoveDwnBtn_Click()
{
    SelectedCode = static_cast<int16_t>(gCodeSlots.Move(SelectedCode, +1));
    lvwBarcodeList_Update();
    lvwBarcode->setFocus();
}
