/*
 * Edits the padding and character stripping of each slot in gCodes whose Type is 1 to 7. Each such
 * slot gets one combo row, and CodeIndex maps the rows back to slots. DoLoadFormValues fills the
 * rows and shows the first one through cboAvailableBarcodes_Click and ShowSelectedCode, and
 * ApplyView then asks PaddingRules which padding controls to show and how much each box may hold.
 * User actions write straight into gCodes and mark the field through NoteFieldAct; m_showing mutes
 * both while the page sets controls itself. The constructor binds every slot's five fields once,
 * and SaveBindings writes them in DoSaveFormValues.
 */
#include "pages/barcode/frmbarcodes.h"

#include "common/pagewidgets.h"
#include "pages/barcode/codeslots.h"
#include "common/valuechecks.h"
#include "model/globals.h"
#include "model/optionlists.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QSlider>

namespace {
// This is the upper end of the length slider and also the longest code that can be padded. A
// MaxLen above it makes padding impossible, and the header and trailer boxes start out limited to
// this many characters.
constexpr int kSliderMax = 50;

// The fields of a slot this page edits, by their index in the page's bindings.
enum Field { kMask, kPadStart, kPadEnd, kPadCfg, kPadLen };
const char* const kFieldNames[] = {"MASK", "PADSTART", "PADEND", "PADCFG", "PADLEN"};

// "CODE3PADCFG": the parameter of a field of slot n.
QString FieldName(int n, int field) { return QStringLiteral("CODE%1%2").arg(n).arg(QLatin1String(kFieldNames[field])); }

// The text a field of a slot's record stands for (the page's fields are the
// record's padding fields, in the same order).
QString FieldText(const CodeSetting& c, int field) { return SlotFieldValue(c, FieldMask + field); }

// Even entries of widths are black bars and odd entries white gaps, each followed by one extra
// pixel. Drawing starts 4 px in and stops after 20 entries or 4 px before the right edge.
QPixmap BarsPicture()
{
    QPixmap pm(TwipsToPx(1200), TwipsToPx(480));
    pm.fill(Qt::white);
    QPainter p(&pm);
    const int widths[] = {2, 1, 3, 1, 1, 2, 3, 1, 2, 1, 1, 3, 2, 1, 2, 2, 1, 3, 1, 2};
    int x = 4;
    for (int i = 0; i < 20 && x < pm.width() - 4; ++i) {
        if (i % 2 == 0)
            p.fillRect(x, 3, widths[i], pm.height() - 6, Qt::black);
        x += widths[i] + 1;
    }
    return pm;
}
} // namespace

// With a maximum of 50 the minimum drops to 49, so the range 49..50 still lets the slider move.
// Any other length is its own minimum, so 20 gives 20..50.
int PaddingSliderMinimum(int maxLen) { return maxLen == kSliderMax ? maxLen - 1 : maxLen; }

// Mode 0, or a MaxLen above 50, shows nothing and leaves limit 0.
PaddingView PaddingRules(int mode, int maxLen, int position)
{
    PaddingView v;
    v.possible = maxLen <= kSliderMax;
    if (mode < 0 || mode > 3)
        mode = 0;
    if (!v.possible || mode == 0)
        return v;
    if (mode == 1) {
        // The header and trailer may each take the room left under 50. MaxLen 12 gives 38, and
        // MaxLen 50 gives 0.
        v.limit = kSliderMax - maxLen;
        v.picture = true;
        v.header = v.trailer = v.limit > 0; // no room: no boxes
        return v;
    }
    // In the fixed-length modes the padding fills the gap between the chosen length and MaxLen.
    // MaxLen 12 with the slider at 20 gives 8, and a slider at or below MaxLen gives 0.
    v.limit = qMax(0, qMax(position, maxLen) - maxLen);
    v.picture = v.slider = v.lengthCaption = true;
    v.header = mode == 2;
    v.trailer = mode == 3;
    return v;
}

frmBarcodes::frmBarcodes(QWidget* parent) : PageForm(QStringLiteral("frmBarcodes"), parent)
{
    fraBarcodes = MakeControl<QGroupBox>(this, "fraBarcodes", 120, 60, 8160, 1125, QStringLiteral("Bar Codes"));
    lblAvailableBarcodes = MakeControl<QLabel>(fraBarcodes, "lblAvailableBarcodes", 150, 330, 1800, 255,
                                               QStringLiteral("Available Bar Codes:"));
    cboAvailableBarcodes = MakeControl<QComboBox>(fraBarcodes, "cboAvailableBarcodes", 2040, 300, 2520, 330);
    TxtBarCodeParam =
        MakeControl<QLabel>(fraBarcodes, "TxtBarCodeParam", 4800, 300, 3240, 765, QStringLiteral("Code Properties"));
    TxtBarCodeParam->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    fraPadding = MakeControl<QGroupBox>(this, "fraPadding", 120, 1245, 8160, 2040,
                                        QStringLiteral("Characters Padding Before and/or After The Bar Code"));
    const QString captions[4] = {QStringLiteral("&No Padding"), QStringLiteral("A&dd Padding"),
                                 QStringLiteral("Padding &before bar code for fixed length"),
                                 QStringLiteral("Padding a&fter bar code for fixed length")};
    auto* paddingGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        optPadding[i] = MakeControl<QRadioButton>(fraPadding, Element("optPadding", i).constData(), 150, 300 + i * 285,
                                                  4200, 285, captions[i]);
        // Button ids equal the PadCfg values 0 to 3. clicked is emitted for user clicks but not
        // for setChecked, so ShowSelectedCode checking a button never writes PadCfg.
        paddingGroup->addButton(optPadding[i], i);
        connect(optPadding[i], &QRadioButton::clicked, this, [this, i] { optPadding_Click(i); });
    }
    txtHeader = MakeControl<QLineEdit>(fraPadding, "txtHeader", 150, 1530, 2400, 330);
    BarCodeImg = MakeControl<QLabel>(fraPadding, "BarCodeImg", 2700, 1455, 1200, 480);
    BarCodeImg->setPixmap(BarsPicture());
    txtTrailer = MakeControl<QLineEdit>(fraPadding, "txtTrailer", 4050, 1530, 2400, 330);
    BcodeLenSlider = MakeControl<QSlider>(fraPadding, "BcodeLenSlider", 4560, 330, 3420, 330);
    BcodeLenSlider->setOrientation(Qt::Horizontal);
    BcodeLenSlider->setRange(0, kSliderMax);
    LengthTxt = MakeControl<QLabel>(fraPadding, "LengthTxt", 4560, 750, 3420, 255);
    for (QWidget* w :
         {static_cast<QWidget*>(txtHeader), static_cast<QWidget*>(BarCodeImg), static_cast<QWidget*>(txtTrailer),
          static_cast<QWidget*>(BcodeLenSlider), static_cast<QWidget*>(LengthTxt)})
        w->hide();

    fraCharacterStripping = MakeControl<QGroupBox>(this, "fraCharacterStripping", 120, 3345, 8160, 2520,
                                                   QStringLiteral("Character Stripping"));
    optStripping[0] = MakeControl<QRadioButton>(fraCharacterStripping, "optStripping(0)", 150, 300, 2400, 285,
                                                QStringLiteral("Transmit &All"));
    optStripping[1] = MakeControl<QRadioButton>(fraCharacterStripping, "optStripping(1)", 150, 585, 2700, 285,
                                                QStringLiteral("Stri&p Selected Characters"));
    auto* strippingGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        strippingGroup->addButton(optStripping[i], i);
        connect(optStripping[i], &QRadioButton::clicked, this, [this, i] { optStripping_Click(i); });
    }
    txtStripping = MakeControl<QLineEdit>(fraCharacterStripping, "txtStripping", 3000, 555, 5010, 330);
    lblMisc1 = MakeControl<QLabel>(fraCharacterStripping, "lblMisc1", 150, 900, 7860, 780);
    lblMisc1->setWordWrap(true);
    lblMisc1->setText(QStringLiteral(
        "Specify the numbers of the characters to be removed (E can be used to specify the end). To remove the first "
        "or last characters, an F or L can also be specified along with the number of characters to remove."));
    lblMisc2 = MakeControl<QLabel>(fraCharacterStripping, "lblMisc2", 150, 1680, 7860, 780);
    lblMisc2->setWordWrap(true);
    lblMisc2->setText(QStringLiteral(
        "For example: F3, 5, 7-12, L5 will remove the first 3 characters, character 5, characters 7 through 12 and "
        "the last 5 characters of the barcode.  4-E will strip off every character from position 4 to the end of "
        "the bar code."));
    ShowStripping(false);
    LimitTyping(txtStripping, 200);
    LimitTyping(txtHeader, kSliderMax);
    LimitTyping(txtTrailer, kSliderMax);

    // A box that gets the focus has its whole text selected for typing over.
    for (QLineEdit* box : {txtHeader, txtTrailer, txtStripping})
        box->installEventFilter(this);

    connect(cboAvailableBarcodes, &QComboBox::activated, this, [this] { cboAvailableBarcodes_Click(); });
    // valueChanged also fires when the page moves the slider, so m_showing keeps those moves from
    // being stored as PadLen.
    connect(BcodeLenSlider, &QSlider::valueChanged, this, [this] {
        if (!m_showing)
            BcodeLenSlider_Scroll();
    });
    // Only the user's typing reaches the table: what the page itself puts
    // into a box is what the table already holds.
    connect(txtHeader, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (ShownSlot() >= 0)
            gCodes[ShownSlot()].PadStart = t;
        NoteFieldAct(kPadStart);
    });
    connect(txtTrailer, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (ShownSlot() >= 0)
            gCodes[ShownSlot()].PadEnd = t;
        NoteFieldAct(kPadEnd);
    });
    connect(txtStripping, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (ShownSlot() >= 0)
            gCodes[ShownSlot()].Mask = t;
        NoteFieldAct(kMask);
    });

    // The table holds every slot's fields: each counts as shown, and is
    // written when it changed or the user acted on it, only where the set
    // holds its name (entries are never added).
    for (int n = 0; n < kCodeSlots; ++n) {
        for (int f = 0; f < 5; ++f) {
            const QString name = FieldName(n, f);
            // This reads gCodes at call time, so the binding reports and saves the slot's current
            // value, including edits made on this page.
            const auto text = [n, f] { return FieldText(gCodes[n], f); };
            m_fields[n][f] = BindCustom(name, {.show = [](const QString&) { return true; },
                                               .state = text,
                                               .save = [text] { return std::optional<QString>(text()); }})
                                 .When({}, [name] { return !ParamIndexes(name, gParams).isEmpty(); });
        }
    }
}

bool frmBarcodes::eventFilter(QObject* watched, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || e->type() != QEvent::FocusIn)
        return PageForm::eventFilter(watched, e);
    // QWidget::event is protected, so the call goes through QObject, where it is public; virtual
    // dispatch still reaches the line edit. Its own focus handling runs first, so the selection
    // made next is the one that stays. Returning true stops a second delivery.
    static_cast<QObject*>(box)->event(e);
    box->selectAll();
    return true;
}

int frmBarcodes::ShownSlot() const
{
    // CodeIndex is read only below m_rows. An index of -1, or any later row, gives -1.
    const int r = cboAvailableBarcodes->currentIndex();
    return (r >= 0 && r < m_rows) ? CodeIndex[r] : -1;
}

void frmBarcodes::NoteFieldAct(int field)
{
    // The page's own setText and setValue calls happen under m_showing, so they never count as
    // user acts.
    if (!m_showing && ShownSlot() >= 0)
        m_fields[ShownSlot()][field].NoteAct();
}

bool frmBarcodes::DoLoadFormValues()
{
    // The first load, and one after the table was built afresh, note the
    // table as the working set gave it; Reset keeps the edits made here.
    if (!m_known || m_takenAtBuild != gCodeTableBuilds) {
        LoadBindings(); // the user's actions are kept by Reset, as the edits are
        // Each slot's PadCfg is recorded at load so DoSaveFormValues can tell when padding was
        // switched off.
        for (int n = 0; n < kCodeSlots; ++n)
            m_padCfgAtLoad[n] = gCodes[n].PadCfg;
        m_known = true;
        m_takenAtBuild = gCodeTableBuilds;
    } else {
        KeepShownFromLatestLoad();
    }
    const QStringList names = OptionItems(gSymbologyNames);
    m_showing = true;
    cboAvailableBarcodes->clear();
    m_rows = 0;
    // Only slots with Type 1 to 7 get a row. For example, types 3, 0, 7 and 9 give rows for slots
    // 0 and 2 only, so CodeIndex starts 0, 2.
    for (int s = 0; s < kCodeSlots; ++s) {
        const int type = gCodes[s].Type;
        if (type >= 1 && type <= 7) {
            CodeIndex[m_rows++] = static_cast<int16_t>(s);
            cboAvailableBarcodes->addItem(names.value(type - 1));
        }
    }
    cboAvailableBarcodes->setCurrentIndex(-1);
    m_showing = false;
    if (m_rows > 0) {
        // setCurrentIndex does not emit activated, so the first row is shown by calling the
        // handler directly.
        cboAvailableBarcodes->setCurrentIndex(0);
        cboAvailableBarcodes_Click();
    }
    return true;
}

void frmBarcodes::OnActivated()
{
    if (!LastLoadSucceeded())
        return;
    const bool any = m_rows > 0;
    fraBarcodes->setEnabled(any);
    // Padding also needs the shown code's MaxLen to fit the slider.
    fraPadding->setEnabled(any && m_view.possible);
    fraCharacterStripping->setEnabled(any);
}

void frmBarcodes::cboAvailableBarcodes_Click()
{
    const int r = cboAvailableBarcodes->currentIndex();
    const int s = ShownSlot();
    if (s < 0)
        return;
    const CodeSetting& c = gCodes[s];
    // Code Position is the row number, not the slot number, so the second row shows 2 whatever
    // slot it maps to.
    TxtBarCodeParam->setText(QStringLiteral("Code Position = %1\r\nMin Length = %2\r\nMax Length = %3")
                                 .arg(r + 1)
                                 .arg(c.MinLen)
                                 .arg(c.MaxLen));
    ShowSelectedCode();
}

void frmBarcodes::ShowSelectedCode()
{
    const int s = ShownSlot();
    if (s < 0)
        return;
    const CodeSetting& c = gCodes[s];
    m_showing = true;
    if (c.MaxLen <= kSliderMax)
        BcodeLenSlider->setMinimum(PaddingSliderMinimum(c.MaxLen));
    // When SetSliderInRange returns false, a PadLen below the minimum puts the slider at the
    // minimum and any other PadLen puts it at 50. MaxLen 12 with PadLen 0 ends at 12.
    if (!SetSliderInRange(BcodeLenSlider, c.PadLen))
        BcodeLenSlider->setValue(c.PadLen < BcodeLenSlider->minimum() ? BcodeLenSlider->minimum() : kSliderMax);
    if (BcodeLenSlider->value() < c.MaxLen && c.MaxLen <= kSliderMax)
        BcodeLenSlider->setValue(c.MaxLen);

    txtStripping->setText(c.Mask);
    optStripping[c.Mask.isEmpty() ? 0 : 1]->setChecked(true);
    ShowStripping(!c.Mask.isEmpty());
    txtHeader->setText(c.PadStart);
    txtTrailer->setText(c.PadEnd);
    // A PadCfg outside 0..3 shows as No Padding but is not written back, since setChecked emits no
    // clicked.
    const int mode = (c.PadCfg >= 0 && c.PadCfg <= 3) ? c.PadCfg : 0;
    optPadding[mode]->setChecked(true);
    ApplyView(mode);
    m_showing = false;
}

void frmBarcodes::ApplyView(int mode)
{
    const int s = ShownSlot();
    if (s < 0)
        return;
    const CodeSetting& c = gCodes[s];
    // This relies on the slider already being positioned. In mode 2, with MaxLen 12 and the slider
    // at 20, the header is shown and limited to 8 characters.
    m_view = PaddingRules(mode, c.MaxLen, BcodeLenSlider->value());
    fraPadding->setEnabled(m_view.possible && m_rows > 0);
    for (QRadioButton* o : optPadding)
        o->setEnabled(m_view.possible);
    BarCodeImg->setVisible(m_view.picture);
    BcodeLenSlider->setVisible(m_view.slider);
    LengthTxt->setVisible(m_view.lengthCaption);
    txtHeader->setVisible(m_view.header);
    txtTrailer->setVisible(m_view.trailer);
    if (m_view.possible) {
        SetTypingLimit(txtHeader, m_view.limit);
        SetTypingLimit(txtTrailer, m_view.limit);
    }
    UpdateLengthCaption();
}

void frmBarcodes::UpdateLengthCaption()
{
    LengthTxt->setText(QStringLiteral("Bar code Length = %1 characters").arg(BcodeLenSlider->value()));
}

void frmBarcodes::optPadding_Click(int mode)
{
    const int s = ShownSlot();
    if (s < 0)
        return;
    // The header and trailer text stay in the slot here; DoSaveFormValues clears them.
    gCodes[s].PadCfg = static_cast<int16_t>(mode);
    NoteFieldAct(kPadCfg);
    ApplyView(mode);
}

void frmBarcodes::BcodeLenSlider_Scroll()
{
    const int s = ShownSlot();
    if (s < 0 || gCodes[s].MaxLen > kSliderMax)
        return;
    // A move below the code's length snaps back. With MaxLen 50 the minimum is 49, so a move to 49
    // returns to 50, and m_showing keeps the nested valueChanged from re-entering this method.
    if (BcodeLenSlider->value() < gCodes[s].MaxLen) {
        m_showing = true;
        BcodeLenSlider->setValue(gCodes[s].MaxLen);
        m_showing = false;
    }
    gCodes[s].PadLen = static_cast<int16_t>(BcodeLenSlider->value());
    NoteFieldAct(kPadLen);
    const int mode = (gCodes[s].PadCfg >= 0 && gCodes[s].PadCfg <= 3) ? gCodes[s].PadCfg : 0;
    // Recomputing the view makes the box limit follow the new length.
    ApplyView(mode);
}

void frmBarcodes::ShowStripping(bool shown)
{
    txtStripping->setVisible(shown);
    lblMisc1->setVisible(shown);
    lblMisc2->setVisible(shown);
}

void frmBarcodes::optStripping_Click(int index)
{
    ShowStripping(index != 0);
    const int s = ShownSlot();
    if (s < 0)
        return;
    // "Transmit All" transmits everything; choosing stripping again takes the
    // characters in the box.
    gCodes[s].Mask = index == 0 ? QString() : txtStripping->text();
    NoteFieldAct(kMask);
}

bool frmBarcodes::DoSaveFormValues()
{
    if (!m_known)
        return true; // never shown: nothing is written
    const int shown = ShownSlot();
    // Only the slot shown at save time is checked here.
    if (shown >= 0 && gCodes[shown].PadCfg == 0 && m_padCfgAtLoad[shown] != 0) {
        // Padding switched off here: the header and trailer go with it.
        gCodes[shown].PadStart.clear();
        gCodes[shown].PadEnd.clear();
    }
    const bool ok = SaveBindings();
    // What is stored now is the ground of the next save.
    for (int n = 0; n < kCodeSlots; ++n)
        m_padCfgAtLoad[n] = gCodes[n].PadCfg;
    return ok;
}
