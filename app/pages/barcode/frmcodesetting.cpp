/*
 * Runs a modal dialog that edits one slot of gCodes, picked by gCurrentCode clamped to the table.
 * Every showing runs Form_Activate to set the lists from the slot. cboSymbology_Click then either
 * offers the fixed UPC or EAN versions, whose pick selects the lengths, or refills the length
 * lists up to 38 or 50. User picks are recorded per slot field in m_picked. OK gathers a
 * CodeChoice, stops with a message on a CheckCodeEntries fault, and otherwise stores the choice,
 * notes each picked field on gCodeSlots and accepts.
 */
#include "pages/barcode/frmcodesetting.h"

#include "common/combohelp.h"
#include "common/dialogs.h"
#include "common/pagewidgets.h"
#include "common/valuechecks.h"
#include "common/widgethooks.h"
#include "model/globals.h"
#include "model/optionlists.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace {
// These are row indices in cboSymbology; the stored Type is the row plus 1, so UPC is Type 6.
constexpr int kUpc = 5; // list items of the symbology list
constexpr int kEan = 6;
constexpr int kCode39 = 2;

// The numbers from..to inclusive are listed as text with nothing selected, so 0..20 gives 21
// items.
void Fill(QComboBox* box, int from, int to)
{
    box->clear();
    for (int i = from; i <= to; ++i)
        box->addItem(QString::number(i));
    box->setCurrentIndex(-1);
}

// Selects the item at index, or nothing when no item has it: a value that
// matches no item never shows the choice of an earlier opening.
void SelectIndexOrNone(QComboBox* box, int index)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

// Selects the first item whose text is the number, or nothing.
void SelectNumberOrNone(QComboBox* box, int number) { box->setCurrentIndex(box->findText(QString::number(number))); }

int SelectedNumber(const QComboBox* box) { return box->currentIndex() < 0 ? -1 : box->currentText().toInt(); }

// A sample picture of a symbology: bars whose widths follow the symbology.
QPixmap SamplePicture(int symbology)
{
    // The picture depends only on the symbology index. Each linear congruential step gives a bar 1
    // to 3 px wide and a gap of 1 to 3 px, and bars run from x 10 until they pass 170.
    QPixmap pm(180, 80);
    pm.fill(Qt::white);
    QPainter p(&pm);
    unsigned seed = 7u + 31u * static_cast<unsigned>(symbology);
    for (int x = 10; x < 170;) {
        seed = seed * 1103515245u + 12345u;
        const int w = 1 + static_cast<int>((seed >> 16) % 3u);
        p.fillRect(x, 8, w, 64, Qt::black);
        x += w + 1 + static_cast<int>((seed >> 20) % 3u);
    }
    return pm;
}
} // namespace

CodeEntryFault CheckCodeEntries(const CodeChoice& c, bool filters)
{
    // Negative values mean an empty list and count as 0. Min 10 with no max fails because 0 < 10,
    // while no min with max 5 passes. Lengths are checked before quantities, and the filter is
    // checked only when filters are in use.
    if (qMax(c.maxLen, 0) < qMax(c.minLen, 0))
        return CodeEntryFault::Length;
    if (qMax(c.maxQty, 0) < qMax(c.minQty, 0))
        return CodeEntryFault::Quantity;
    if (filters && c.filter.count(QLatin1Char('*')) > 1)
        return CodeEntryFault::Filter;
    return CodeEntryFault::None;
}

void StoreCodeChoice(CodeSetting& slot, const CodeChoice& c, bool filters)
{
    // Each field is written only when its list has a selection, that is, a value of 0 or more.
    if (c.symbology >= 0)
        slot.Type = static_cast<int16_t>(c.symbology + 1);
    if (c.modChk >= 0)
        slot.ModChk = static_cast<int16_t>(c.modChk);
    if (c.minLen >= 0)
        slot.MinLen = static_cast<int16_t>(c.minLen);
    if (c.maxLen >= 0)
        slot.MaxLen = static_cast<int16_t>(c.maxLen);
    if (c.minQty >= 0)
        slot.MinQty = static_cast<int16_t>(c.minQty);
    if (c.maxQty >= 0)
        slot.MaxQty = static_cast<int16_t>(c.maxQty);
    // Extension rows map to stored values: row 1 to 2, row 2 to 5 and any other row to 0.
    // Form_Activate maps them back.
    if (c.ext >= 0)
        slot.Ext = static_cast<int16_t>(c.ext == 1 ? 2 : c.ext == 2 ? 5 : 0);
    // With filters in use the text is stored even when it is empty.
    if (filters)
        slot.Filter = c.filter;
    if (c.option >= 0)
        slot.Option = static_cast<int16_t>(c.option);
}

frmCodeSetting::frmCodeSetting(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCodeSetting"));
    setModal(true);
    // Sizes are in twips. The seven sample pictures share one position, and only the current
    // symbology's picture is shown.
    setFixedSize(TwipsToPx(7140), TwipsToPx(4980));

    fraSymbology = MakeControl<QGroupBox>(this, "fraSymbology", 120, 120, 3300, 720, QStringLiteral("Symbology"));
    cboSymbology = MakeControl<QComboBox>(fraSymbology, "cboSymbology", 150, 300, 3000, 330);
    for (int i = 0; i < 7; ++i) {
        Image1[i] =
            MakeControl<QLabel>(this, QStringLiteral("Image1_%1").arg(i).toLatin1().constData(), 3720, 180, 3000, 1350);
        Image1[i]->setPixmap(SamplePicture(i));
        Image1[i]->hide();
    }
    fraModCheck = MakeControl<QGroupBox>(this, "fraModCheck", 120, 900, 3300, 720, QStringLiteral("Mod Check"));
    cboModCheck = MakeControl<QComboBox>(fraModCheck, "cboModCheck", 150, 300, 3000, 330);
    fraCodeLength = MakeControl<QGroupBox>(this, "fraCodeLength", 120, 1680, 3300, 720, QStringLiteral("Code Length"));
    cboMinLength = MakeControl<QComboBox>(fraCodeLength, "cboMinLength", 150, 300, 1200, 330);
    lblLengthTo = MakeControl<QLabel>(fraCodeLength, "lblLengthTo", 1500, 345, 300, 255, QStringLiteral("to"));
    cboMaxLength = MakeControl<QComboBox>(fraCodeLength, "cboMaxLength", 1950, 300, 1200, 330);
    fraQuantity = MakeControl<QGroupBox>(this, "fraQuantity", 120, 2460, 3300, 720, QStringLiteral("Quantity"));
    cboMinQty = MakeControl<QComboBox>(fraQuantity, "cboMinQty", 150, 300, 1200, 330);
    lblQtyTo = MakeControl<QLabel>(fraQuantity, "lblQtyTo", 1500, 345, 300, 255, QStringLiteral("to"));
    cboMaxQty = MakeControl<QComboBox>(fraQuantity, "cboMaxQty", 1950, 300, 1200, 330);
    EnableCodeExtFrame = MakeControl<QGroupBox>(this, "EnableCodeExtFrame", 3720, 1680, 3300, 720,
                                                QStringLiteral("Enable Code Extensions"));
    cboExtensions = MakeControl<QComboBox>(EnableCodeExtFrame, "cboExtensions", 150, 300, 3000, 330);
    fraCodeOptions =
        MakeControl<QGroupBox>(this, "fraCodeOptions", 3720, 2460, 3300, 720, QStringLiteral("Code Options"));
    cboCodeOptions = MakeControl<QComboBox>(fraCodeOptions, "cboCodeOptions", 150, 300, 3000, 330);
    frmCodeFilter = MakeControl<QGroupBox>(this, "frmCodeFilter", 120, 3240, 6900, 960, QStringLiteral("Data Filter"));
    lblCodeFilter = MakeControl<QLabel>(frmCodeFilter, "lblCodeFilter", 150, 270, 4500, 255,
                                        QStringLiteral("Restrict codes to match pattern."));
    txtCodeFilter = MakeControl<QLineEdit>(frmCodeFilter, "txtCodeFilter", 150, 540, 6600, 330);
    OkBtn = MakeControl<QPushButton>(this, "OkBtn", 3720, 4380, 1500, 420, QStringLiteral("&Ok"));
    CancelBtn = MakeControl<QPushButton>(this, "CancelBtn", 5400, 4380, 1500, 420, QStringLiteral("&Cancel"));
    OkBtn->setDefault(true);

    // Created once: the fixed lists.
    FillComboFromList(cboSymbology, gSymbologyNames);
    FillComboFromList(cboModCheck, gModCheckNames);
    Fill(cboMinLength, 1, 50);
    Fill(cboMaxLength, 1, 50);
    // Quantities allow a minimum from 0 and a maximum from 1, both up to 20. cboSymbology_Click
    // refills the length lists.
    Fill(cboMinQty, 0, 20);
    Fill(cboMaxQty, 1, 20);
    FillComboFromList(cboExtensions, gExtensionNames);
    LimitTyping(txtCodeFilter);

    WatchUserPicks();
    connect(cboSymbology, &QComboBox::activated, this, [this] { cboSymbology_Click(); });
    connect(cboCodeOptions, &QComboBox::activated, this, [this] { cboCodeOptions_Click(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtn_Click(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtn_Click(); });
}

void frmCodeSetting::WatchUserPicks()
{
    // A version fixes both lengths: its pick is the pick of the lengths too.
    const struct {
        QWidget* control;
        QList<int> fields;
    } notes[] = {{cboSymbology, {FieldType}},
                 {cboModCheck, {FieldModChk}},
                 {cboMinLength, {FieldMinLen}},
                 {cboMaxLength, {FieldMaxLen}},
                 {cboMinQty, {FieldMinQty}},
                 {cboMaxQty, {FieldMaxQty}},
                 {cboExtensions, {FieldExt}},
                 {cboCodeOptions, {FieldOption, FieldMinLen, FieldMaxLen}},
                 {txtCodeFilter, {FieldFilter}}};
    for (const auto& n : notes) {
        // fields is copied into the lambda, so each callback keeps its own list after notes goes
        // out of scope.
        OnUserAct(n.control, this, [this, fields = n.fields] {
            for (int f : fields)
                m_picked[f] = true;
        });
    }
}

bool frmCodeSetting::FiltersOn() const { return SlotFiltersInUse(gParams); }

void frmCodeSetting::showEvent(QShowEvent* e)
{
    // Form_Activate runs before the base showEvent, so the controls hold the slot's values before
    // the dialog appears, each time it is shown.
    Form_Activate();
    QDialog::showEvent(e);
}

void frmCodeSetting::Form_Activate()
{
    // A gCurrentCode outside the table is clamped, so -1 shows slot 0.
    const int s = qBound(0, int(gCurrentCode), kCodeSlots - 1);
    const CodeSetting& c = gCodes[s];
    setWindowTitle(QStringLiteral("Code #%1 Settings").arg(s + 1));
    // This keeps picks from an earlier opening from being written by this OK.
    m_picked = {};

    SelectIndexOrNone(cboSymbology, c.Type - 1);
    // A Type of 0, or one beyond the list, selects no row, so the first symbology is shown
    // instead; OK stores it, since any selected row is stored.
    if (cboSymbology->currentIndex() < 0)
        cboSymbology->setCurrentIndex(0);
    cboSymbology_Click();
    SelectIndexOrNone(cboModCheck, c.ModChk);
    SelectNumberOrNone(cboMinQty, c.MinQty);
    SelectNumberOrNone(cboMaxQty, c.MaxQty);
    if (cboExtensions->count() > 0)
        cboExtensions->setCurrentIndex(c.Ext == 2 ? 1 : c.Ext == 5 ? 2 : 0);
    fraCodeOptions->hide();
    // The symbology rule sets the lengths and the version from the slot.
    cboSymbology_Click();
    // Without filters the box is hidden, and its text is neither set nor stored.
    if (FiltersOn()) {
        txtCodeFilter->setText(c.Filter);
        frmCodeFilter->show();
    } else {
        frmCodeFilter->hide();
    }
}

void frmCodeSetting::cboSymbology_Click()
{
    const int s = qBound(0, int(gCurrentCode), kCodeSlots - 1);
    const int sym = cboSymbology->currentIndex();
    // UPC and EAN have fixed lengths. The length lists hold only those lengths, are disabled, and
    // follow the chosen version.
    if (sym == kUpc || sym == kEan) {
        EnableCodeExtFrame->show();
        fraCodeOptions->show();
        fraCodeLength->setEnabled(false);
        cboCodeOptions->clear();
        cboMinLength->clear();
        cboMaxLength->clear();
        const QStringList versions =
            sym == kUpc ? QStringList{QStringLiteral("UPC-A (12 Characters)"), QStringLiteral("UPC-E (6 Characters)"),
                                      QStringLiteral("UPC-E (12 Characters)")}
                        : QStringList{QStringLiteral("EAN-8"), QStringLiteral("EAN-13")};
        // UPC lists "12" twice; findText takes the first match, so both 12-character versions
        // select item 0.
        const QStringList lengths = sym == kUpc ? QStringList{"12", "6", "12"} : QStringList{"8", "13"};
        cboCodeOptions->addItems(versions);
        cboMinLength->addItems(lengths);
        cboMaxLength->addItems(lengths);
        cboCodeOptions->setCurrentIndex(-1);
        cboMinLength->setCurrentIndex(-1);
        cboMaxLength->setCurrentIndex(-1);
        // A stored Option that matches no version leaves the versions and lengths unselected, so
        // OK keeps the slot's own lengths and Option.
        SelectIndexOrNone(cboCodeOptions, gCodes[s].Option);
        if (cboCodeOptions->currentIndex() >= 0)
            cboCodeOptions_Click();
    } else {
        EnableCodeExtFrame->hide();
        fraCodeOptions->hide();
        // No version belongs to these codes: the list of an earlier UPC or
        // EAN opening must not give one, so the slot's own stays.
        cboCodeOptions->clear();
        fraCodeLength->setEnabled(true);
        FillLengthCombos(sym == kCode39 ? 38 : 50);
    }
    for (int i = 0; i < 7; ++i)
        Image1[i]->setVisible(i == sym);
}

void frmCodeSetting::cboCodeOptions_Click()
{
    const int sym = cboSymbology->currentIndex();
    const int v = cboCodeOptions->currentIndex();
    int len = 0;
    // UPC row 1 is the 6-character version and rows 0 and 2 are 12; EAN row 0 is 8 and any other
    // row is 13.
    if (sym == kUpc)
        len = v == 1 ? 6 : 12;
    else if (sym == kEan)
        len = v == 0 ? 8 : 13;
    else
        return;
    SelectNumberOrNone(cboMinLength, len);
    SelectNumberOrNone(cboMaxLength, len);
}

void frmCodeSetting::FillLengthCombos(int m)
{
    const CodeSetting& c = gCodes[qBound(0, int(gCurrentCode), kCodeSlots - 1)];
    Fill(cboMinLength, 1, m);
    Fill(cboMaxLength, 1, m);
    // Each list shows its own stored length: a minimum that matches no item
    // leaves the maximum's choice alone.
    if (c.MinLen >= 1)
        SelectNumberOrNone(cboMinLength, qMin(int(c.MinLen), m));
    if (c.MaxLen >= 1)
        SelectNumberOrNone(cboMaxLength, qMin(int(c.MaxLen), m));
}

// The controls are read without any checks; -1 marks an unselected list.
CodeChoice frmCodeSetting::Choice() const
{
    CodeChoice c;
    c.symbology = cboSymbology->currentIndex();
    c.modChk = cboModCheck->currentIndex();
    c.minLen = SelectedNumber(cboMinLength);
    c.maxLen = SelectedNumber(cboMaxLength);
    c.minQty = SelectedNumber(cboMinQty);
    c.maxQty = SelectedNumber(cboMaxQty);
    c.ext = cboExtensions->currentIndex();
    c.option = cboCodeOptions->currentIndex();
    c.filter = txtCodeFilter->text();
    return c;
}

void frmCodeSetting::OkBtn_Click()
{
    const CodeChoice choice = Choice();
    const bool filters = FiltersOn();
    // Any fault shows a message and returns with the dialog still open and nothing stored.
    switch (CheckCodeEntries(choice, filters)) {
    case CodeEntryFault::Length:
        MsgBox(QStringLiteral("Invalid code length."), MsgButtons::Ok, MsgIcon::Critical, kProgramTitle);
        return;
    case CodeEntryFault::Quantity:
        MsgBox(QStringLiteral("Invalid quantity length"), MsgButtons::Ok, MsgIcon::Critical, kProgramTitle);
        return;
    case CodeEntryFault::Filter:
        MsgBox(QStringLiteral("Only one * character allowed."), MsgButtons::Ok, MsgIcon::Exclamation,
               QStringLiteral("Invalid Data Filter"));
        return;
    case CodeEntryFault::None:
        break;
    }
    const int s = qBound(0, int(gCurrentCode), kCodeSlots - 1);
    StoreCodeChoice(gCodes[s], choice, filters);
    // What the user picked is written, also a pick that ends on the value
    // the slot had.
    for (int f = 0; f < kSlotFields; ++f) {
        if (m_picked[f])
            gCodeSlots.NoteAct(s, f);
    }
    // Only this path sets m_result, so Cancel or closing the dialog leaves Run with nothing to
    // return.
    m_result = s;
    accept();
}

std::optional<int> frmCodeSetting::Run()
{
    m_result.reset();
    // The dialog can be deleted during exec, for instance along with its parent. The guard then
    // returns nothing without reading members of the destroyed object.
    QPointer<frmCodeSetting> self(this);
    exec();
    if (!self)
        return std::nullopt;
    return m_result;
}

void frmCodeSetting::CancelBtn_Click() { reject(); }
