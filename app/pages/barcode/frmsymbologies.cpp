#include "pages/barcode/frmsymbologies.h"

#include "common/controlkeys.h"
#include "common/dialogs.h"
#include "common/pagehost.h"
#include "common/pagewidgets.h"
#include "common/valuechecks.h"
#include "common/widgethooks.h"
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

frmSymbologies::frmSymbologies(QWidget* parent) : PageForm(QStringLiteral("frmSymbologies"), parent)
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

int64_t frmSymbologies::Revision()
{
    return static_cast<int64_t>(LeadingNumber(StoredValue(QStringLiteral("SCANARMREV"))));
}

CodeRows frmSymbologies::Rows() const
{
    CodeRows rows;
    for (int i = 0; i < kCodeSlots; ++i)
        rows[i] = {gCodes[i], m_stored[i]};
    return rows;
}

void frmSymbologies::PutRows(const CodeRows& rows)
{
    for (int i = 0; i < kCodeSlots; ++i) {
        gCodes[i] = rows[i].code;
        m_stored[i] = rows[i].stored;
    }
}

// Notes what every slot's parameters hold now, beside the record the table
// holds for the slot, before anything moves.
void frmSymbologies::TakeStoredSlots()
{
    m_takenAtBuild = gCodeTableBuilds;
    for (int n = 0; n < kCodeSlots; ++n) {
        StoredSlot& s = m_stored[n];
        s.known = true;
        s.acted = {};
        for (int f = 0; f < kSlotFields; ++f) {
            const QString name = SlotParamName(n, f);
            s.text[f] = StoredValue(name);
            MarkShownByHand(name); // the list shows the slot; the texts travel with it
            s.atLoad[f] = SlotFieldValue(gCodes[n], f);
        }
    }
}

bool frmSymbologies::DoLoadFormValues()
{
    // The first load, and one after the table was built afresh from the
    // working set, pair each slot with its parameters; Reset keeps the
    // pairing, since the moves made on this page are not undone.
    if (!m_stored[0].known || m_takenAtBuild != gCodeTableBuilds)
        TakeStoredSlots();
    else
        for (int n = 0; n < kCodeSlots; ++n)
            for (int f = 0; f < kSlotFields; ++f)
                MarkShownByHand(SlotParamName(n, f));
    lvwBarcodeList_Update();
    UpdateGroupsNode();
    UpdateUserModCheckNode();
    if (!LoadBindings())
        return false;
    ApplyOptionVisibility();
    // A SCANIGNRFNC that is absent or no check-box state fails the load.
    return AllBindingsShown();
}

bool frmSymbologies::DoSaveFormValues()
{
    bool ok = SaveBindings();
    const bool filters = Revision() >= 40;
    for (int n = 0; n < kCodeSlots; ++n) {
        const CodeRow row{gCodes[n], m_stored[n]};
        if (!row.stored.known)
            continue; // never shown: nothing of it is written
        for (int f = 0; f < kSlotFields; ++f) {
            if (f == FieldFilter && !filters)
                continue;
            const QString name = SlotParamName(n, f);
            bool present = false;
            for (int i = 0; i < gParams.Count && !present; ++i)
                present = gParams.Names[i].compare(name, Qt::CaseInsensitive) == 0;
            if (!present)
                continue; // entries are never added
            const QString text = SlotTextToStore(row, f);
            if (text != GetParamValue(name, gParams))
                ok = StoreByHand(name, text) && ok;
        }
    }
    return ok;
}

void frmSymbologies::lvwBarcodeList_Update()
{
    CodeRows rows = Rows();
    CodeCount = static_cast<int16_t>(CompactCodes(rows));
    for (int i = 0; i < CodeCount; ++i)
        rows[i].code.Position = static_cast<int16_t>(i + 1);
    PutRows(rows);

    m_selecting = true;
    lvwBarcode->clear();
    for (int i = 0; i < CodeCount; ++i)
        new QTreeWidgetItem(lvwBarcode, CodeRowCells(i + 1, gCodes[i]));
    m_selecting = false;
    // The selected row stays the row of the code the page works on.
    if (CodeCount > 0) {
        if (SelectedCode >= CodeCount)
            SelectedCode = static_cast<int16_t>(CodeCount - 1);
        SelectRow(SelectedCode + 1);
    }
    UpdateGroupsNode();
    UpdateUserModCheckNode();
    ApplyOptionVisibility();
}

void frmSymbologies::SelectRow(int row)
{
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
    if (sel.front()->text(1).isEmpty())
        return;
    ApplyOptionVisibility();
}

void frmSymbologies::UpdateGroupsNode()
{
    int count = 0;
    for (const CodeSetting& c : gCodes)
        count += c.Type >= 1 ? 1 : 0;
    pageHost()->ShowBarcodeGroupsNode(count >= 2);
}

void frmSymbologies::UpdateUserModCheckNode()
{
    int count = 0;
    for (const CodeSetting& c : gCodes)
        count += (c.Type >= 1 && c.ModChk >= 3) ? 1 : 0;
    pageHost()->ShowModChecksNode(pageHost()->IsAdvancedMode() || count >= 1);
}

void frmSymbologies::NoteUserPicks(int slot, const std::array<bool, kSlotFields>& fields)
{
    if (slot < 0 || slot >= kCodeSlots)
        return;
    for (int f = 0; f < kSlotFields; ++f)
        m_stored[slot].acted[f] = m_stored[slot].acted[f] || fields[f];
}

frmCodeSetting* frmSymbologies::CodeDialog()
{
    if (!m_dialog)
        m_dialog = new frmCodeSetting(this);
    return m_dialog;
}

bool frmSymbologies::ShowCodeDialog()
{
    QPointer<frmSymbologies> self(this);
    const std::optional<CodeDialogResult> stored = CodeDialog()->Run();
    if (!self)
        return false;
    if (stored) {
        // The list shows the stored slot's row as the one the page works on.
        const auto slot = static_cast<int16_t>(stored->slot);
        NoteUserPicks(slot, stored->picked);
        SelectedCode = slot;
        lvwBarcodeList_Update();
        SelectRow(slot + 1);
        SelectedCode = slot;
    }
    return true;
}

void frmSymbologies::AddBtn_Click()
{
    if (lvwBarcode->topLevelItemCount() < kCodeSlots) {
        gCurrentCode = static_cast<int16_t>(lvwBarcode->topLevelItemCount());
        if (!ShowCodeDialog())
            return;
    }
    UpdateGroupsNode();
    UpdateUserModCheckNode();
    lvwBarcode->setFocus();
    lvwBarcode_Click();
}

void frmSymbologies::EditBtn_Click()
{
    const QList<QTreeWidgetItem*> sel = lvwBarcode->selectedItems();
    if (sel.isEmpty())
        return;
    const int row = lvwBarcode->indexOfTopLevelItem(sel.front()) + 1;
    gCurrentCode = static_cast<int16_t>(row - 1);
    SelectRow(row);
    lvwBarcode->setFocus();
    if (!ShowCodeDialog())
        return;
    UpdateGroupsNode();
    UpdateUserModCheckNode();
}

void frmSymbologies::RemoveBtn_Click()
{
    CodeRows rows = Rows();
    if (!RemoveCode(rows, SelectedCode)) {
        MsgBox(QStringLiteral("There must always be one code enabled."), MsgButtons::Ok, MsgIcon::Information,
               kProgramTitle);
        return;
    }
    PutRows(rows);
    const int16_t selected = SelectedCode;
    lvwBarcodeList_Update();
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
    CodeRows rows = Rows();
    SelectedCode = static_cast<int16_t>(MoveCode(rows, SelectedCode, -1));
    PutRows(rows);
    lvwBarcodeList_Update();
    lvwBarcode->setFocus();
}

void frmSymbologies::MoveDwnBtn_Click()
{
    CodeRows rows = Rows();
    SelectedCode = static_cast<int16_t>(MoveCode(rows, SelectedCode, +1));
    PutRows(rows);
    lvwBarcodeList_Update();
    lvwBarcode->setFocus();
}
