/*
 * Turns the trigger-source and I/O-point settings into what the page shows, and binds them to
 * their stored values. TriggerRules is a pure function: it maps a TriggerInputs (list indexes,
 * revision, and the stored EtherNet/IP and tracking flags) to a TriggerView of visibility, enabled
 * state and captions. ApplyRules feeds it CurrentInputs, keeps the result in m_view and pushes it
 * onto the controls. Several save conditions set up in BindValues read m_view, so the latest
 * applied view decides which points are written. A load rebuilds the input-function list for the
 * loaded revision, loads the bindings and applies the rules once; after that, each user pick in
 * the source, type and point lists re-applies them.
 */
#include "pages/scanning/frmtriggerrelays.h"

#include "common/combohelp.h"
#include "common/controlkeys.h"
#include "common/pagehost.h"
#include "common/pagewidgets.h"
#include "common/valuechecks.h"
#include "common/widgethooks.h"
#include "model/globals.h"
#include "model/numconv.h"
#include "model/optionlists.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kTransmitDelay = QStringLiteral("Transmit Delay");
const QString kTriggerTimeOut = QStringLiteral("Trigger Time-Out");
const QString kCustomInput = QStringLiteral("Custom Input");

// For example, IoName(2, "EDGE") gives "IO2EDGE", the stored name of point 2's polarity.
QString IoName(int n, const char* what) { return QStringLiteral("IO%1%2").arg(n).arg(QLatin1String(what)); }

} // namespace

// ---------------------------------------------------------------- rules

TriggerView TriggerRules(const TriggerInputs& in)
{
    TriggerView v;
    const int s = in.source;
    const bool rev20 = in.revision >= 20;
    // The debounce row depends only on revision 20 or later, whatever the source.
    v.debounce = rev20;

    // Trigger source.
    if (in.eipTrigger) {
        // An EtherNet/IP trigger locks the source list and shows its label. None of the hardware,
        // software or continuous frames is turned on, and the transmit type is shown.
        v.sourceEnabled = false;
        v.eipTrigLabel = true;
        v.txTypeShown = true;
    } else {
        v.hwTrig = s == 0 || s == 1;
        v.swTrig = s == 2;
        v.selfTrig = s == 3;
        // The transmit type is shown for source 0 always, for sources 1 and 2 only from revision
        // 20, and never for source 3. For example, source 1 at revision 15 hides it.
        v.txTypeShown = s == 0 || ((s == 1 || s == 2) && rev20);
    }
    // Tracking disables the transmit type only where it is shown; a hidden one stays enabled,
    // which matters because its save condition reads txTypeEnabled.
    v.txTypeEnabled = !(v.txTypeShown && in.tracking);

    // Transmit-delay frame: over EtherNet/IP it follows the Hardware row.
    const int m = in.eipTrigger ? 0 : s;
    const int x = in.txType;
    const int c = in.selfType;
    // This starts from the shown state of the previous view. Only the default branch keeps it, for
    // example when no source is picked and the index is -1.
    v.delayShown = in.delayShown;
    switch (m) {
    case 0:
        v.delayShown = true;
        // Type index 0 gives "Transmit Delay". Any other index, including -1 with nothing picked,
        // gives "Trigger Time-Out".
        v.delayCaption = x == 0 ? kTransmitDelay : kTriggerTimeOut;
        break;
    case 1:
    case 2:
        v.delayShown = true;
        // Below revision 20 the transmit type is hidden for these sources, so the caption stays
        // "Transmit Delay" whatever its index.
        v.delayCaption = (x == 0 || !rev20) ? kTransmitDelay : kTriggerTimeOut;
        break;
    case 3:
        // Continuous with "Timed" (index 1) shows the off-time. "Once" (index 2) shows a time-out
        // only from revision 20. "Continuous" or no pick hides the frame and leaves the caption
        // null, so the old title stays.
        if (c == 1) {
            v.delayShown = true;
            v.delayCaption = QStringLiteral("Trigger Off-Time");
        } else if (rev20 && c == 2) {
            v.delayShown = true;
            v.delayCaption = QStringLiteral("Bar Code Time-Out");
        } else {
            v.delayShown = false;
        }
        break;
    default: // nothing selected: the frame stays as it was
        v.delayCaption = kTransmitDelay;
        break;
    }
    // Tracking disables the time value for every row except continuous. With tracking on, source 3
    // keeps it enabled, while source 0 disables it.
    v.delayEnabled = !(in.tracking && m != 3);
    // The note appears only when the frame is both shown and disabled.
    v.trackingNote = !v.delayEnabled && v.delayShown;

    // The four I/O points.
    for (int i = 0; i < 4; ++i) {
        const TriggerInputs::Point& p = in.points[i];
        TriggerView::Point& o = v.points[i];
        o.usage = p.usage;
        // ApplyRules writes this into item 0 of the input list on every pass, so the "End Trigger"
        // label is undone once the source leaves Start/End.
        o.firstInput = kCustomInput;
        if (p.eip) {
            // An EtherNet/IP point is forced to usage 0 whatever is stored, which hides its lists,
            // edge and delay frame below.
            o.usage = 0;
            o.usageEnabled = false;
            o.eipLabel = true;
        } else if (i == 0 && s == 1) {
            // Start/End: point 1 is the end-trigger input.
            o.usage = 1;
            // ApplyRules writes this forced usage back into the point's usage list, and it is
            // saved from there.
            o.usageEnabled = false;
            o.inputEnabled = false;
            o.firstInput = QStringLiteral("End Trigger");
        }
        // Usage 1 shows the input list and usage 2 the output list; any other usage shows neither.
        o.inputShown = o.usage == 1;
        o.outputShown = o.usage == 2;
        if (o.usage == 1) {
            o.edgeShown = true;
            // Input function 2 brings the distance frame with the height box.
            if (p.function == 2) {
                o.delayFrameShown = true;
                o.delayFrameCaption = QStringLiteral("Distance from scanner (in)");
                o.heightEyeShown = true;
            }
        } else if (o.usage == 2) {
            o.edgeShown = true;
            o.delayFrameShown = true;
            o.delayFrameCaption = QStringLiteral("Output signal duration (ms)");
            o.durationShown = true;
        }
    }
    return v;
}

QString ClampHeightEye(const QString& text)
{
    // For example, a typed 95 becomes the upper bound 80.
    return ClampLeadingNumber(text, 10, 80);
}

QString ClampDuration(const QString& text)
{
    return ClampLeadingNumber(text, 0, 5000);
}

// ---------------------------------------------------------------- page

frmTriggerRelays::frmTriggerRelays(QWidget* parent) : PageForm(staticMetaObject, parent)
{
    BuildControls();
    BindValues();
}

void frmTriggerRelays::BuildControls()
{
    // First row: the trigger source and, on one spot, the frame of its kind.
    Frame1 = MakeControl<QGroupBox>(this, "Frame1", 120, 120, 3300, 1140, QStringLiteral("Trigger Source"));
    // The three source frames below share one spot (3540, 120); ApplyRules shows at most one of
    // them.
    cboTriggerSource = MakeControl<QComboBox>(Frame1, "cboTriggerSource", 150, 300, 3000, 330);
    lblEIPTrig = MakeControl<QLabel>(Frame1, "lblEIPTrig", 150, 750, 3000, 255,
                                     QStringLiteral("Ethernet/IP Trigger Enabled."));
    lblEIPTrig->hide();

    frmHWTrig = MakeControl<QGroupBox>(this, "frmHWTrig", 3540, 120, 4500, 1140, QStringLiteral("Hardware Trigger"));
    // cboEdge[0] is the hardware-trigger polarity. Slots 1 to 4 belong to the points, so the point
    // arrays are indexed from 1 while lblEthernetIO is indexed from 0.
    cboEdge[0] = MakeControl<QComboBox>(frmHWTrig, Element("cboEdge", 0).constData(), 150, 300, 2250, 330);
    lblDebounce = MakeControl<QLabel>(frmHWTrig, "lblDebounce", 150, 750, 2400, 255,
                                      QStringLiteral("Debounce Duration (ms)"));
    txtDebounce = MakeControl<QLineEdit>(frmHWTrig, "txtDebounce", 2700, 720, 900, 300);
    lblDebounce->hide();
    txtDebounce->hide();

    SoftwareTrigFrame =
        MakeControl<QGroupBox>(this, "SoftwareTrigFrame", 3540, 120, 4500, 1140, QStringLiteral("Software Trigger"));
    Label4 = MakeControl<QLabel>(SoftwareTrigFrame, "Label4", 150, 330, 1500, 255, QStringLiteral("Trigger Source"));
    cboSWPort = MakeControl<QComboBox>(SoftwareTrigFrame, "cboSWPort", 1650, 300, 1500, 330);
    Label1 = MakeControl<QLabel>(SoftwareTrigFrame, "Label1", 150, 750, 960, 255, QStringLiteral("Start Char"));
    txtSWStart = MakeControl<QLineEdit>(SoftwareTrigFrame, "txtSWStart", 1170, 720, 840, 300);
    Label2 = MakeControl<QLabel>(SoftwareTrigFrame, "Label2", 2190, 750, 900, 255, QStringLiteral("End Char"));
    txtSWEnd = MakeControl<QLineEdit>(SoftwareTrigFrame, "txtSWEnd", 3150, 720, 840, 300);

    SelfTrigFrame = MakeControl<QGroupBox>(this, "SelfTrigFrame", 3540, 120, 4500, 1140,
                                           QStringLiteral("Continuous Trigger Type"));
    cboSelfTrigType = MakeControl<QComboBox>(SelfTrigFrame, "cboSelfTrigType", 150, 300, 2250, 330);

    // Second row: the one time value, the transmit type and the tracking note.
    Frame4 = MakeControl<QGroupBox>(this, "Frame4", 120, 1350, 2760, 780, kTransmitDelay);
    txtTransmitDelay = MakeControl<QLineEdit>(Frame4, "txtTransmitDelay", 150, 330, 900, 300);
    lblmsec = MakeControl<QLabel>(Frame4, "lblmsec", 1140, 360, 600, 255, QStringLiteral("msec"));
    frmTrigTxType = MakeControl<QGroupBox>(this, "frmTrigTxType", 3000, 1350, 3300, 780, QStringLiteral("Transmit Type"));
    cboTrigTxType = MakeControl<QComboBox>(frmTrigTxType, "cboTrigTxType", 150, 330, 3000, 330);
    frmTrigTxType->hide();
    lblTrackingOn = MakeControl<QLabel>(this, "lblTrackingOn", 6420, 1380, 2550, 780);
    lblTrackingOn->setWordWrap(true);
    lblTrackingOn->setText(QStringLiteral("These parameters do not apply while tracking is enabled."));
    lblTrackingOn->hide();

    // Rows 3 to 6: the I/O points, usage and function above, polarity below.
    for (int n = 1; n <= 4; ++n) {
        // Each point row sits 1200 below the last; point 3, for example, is at 2220 + 2*1200 =
        // 4620.
        const int top = 2220 + (n - 1) * 1200;
        IOFrame[n] = MakeControl<QGroupBox>(this, Element("IOFrame", n).constData(), 120, top, 5370, 1140,
                                            QStringLiteral("IO %1 Configuration").arg(n));
        cboIOConfig[n] = MakeControl<QComboBox>(IOFrame[n], Element("cboIOConfig", n).constData(), 150, 300, 1830, 330);
        cboInput[n] = MakeControl<QComboBox>(IOFrame[n], Element("cboInput", n).constData(), 2070, 300, 3180, 330);
        // The input and output lists share one place; the usage decides which one ApplyRules
        // shows.
        cboOutput[n] = MakeControl<QComboBox>(IOFrame[n], Element("cboOutput", n).constData(), 2070, 300, 3180, 330);
        cboEdge[n] = MakeControl<QComboBox>(IOFrame[n], Element("cboEdge", n).constData(), 150, 720, 1500, 330);
        lblEthernetIO[n - 1] = MakeControl<QLabel>(IOFrame[n], Element("lblEthernetIO", n - 1).constData(), 2070, 330,
                                                   3180, 255, QStringLiteral("Ethernet/IP Controlled"));
        lblEthernetIO[n - 1]->hide();
        cboInput[n]->hide();
        cboOutput[n]->hide();
        cboEdge[n]->hide();

        // Point 1 gets its own starting caption. ApplyRules replaces the title whenever the
        // point's view carries a caption.
        DelayFrame[n] = MakeControl<QGroupBox>(this, Element("DelayFrame", n).constData(), 5580, top, 2850, 1140,
                                               n == 1 ? QStringLiteral("Extend the input signal (ms)")
                                                      : QStringLiteral("Extend a trigger signal (ms)"));
        TxtHeightEye[n] = MakeControl<QLineEdit>(DelayFrame[n], Element("TxtHeightEye", n).constData(), 150, 330, 900, 300);
        // The three boxes share one spot. TxtExt stays disabled and hidden, and ApplyRules hides
        // it again on every pass.
        TxtExt[n] = MakeControl<QLineEdit>(DelayFrame[n], Element("TxtExt", n).constData(), 150, 330, 900, 300);
        TxtDuration[n] = MakeControl<QLineEdit>(DelayFrame[n], Element("TxtDuration", n).constData(), 150, 330, 900, 300);
        TxtExt[n]->setEnabled(false);
        TxtExt[n]->hide();
        DelayFrame[n]->hide();
    }
    if (fraNavigate)
        fraNavigate->setEnabled(false); // until the page is activated

    // Lists.
    FillComboFromList(cboTriggerSource, gTriggerModes);
    cboSelfTrigType->addItems({QStringLiteral("Continuous"), QStringLiteral("Timed"), QStringLiteral("Once")});
    cboSWPort->addItems({QStringLiteral("Host-1"), QStringLiteral("Host-2"), QStringLiteral("Net-1"),
                         QStringLiteral("Net-2")});
    // These two lists start with no item picked, so their index is -1 until a load sets them.
    for (QComboBox* b : {cboSelfTrigType, cboSWPort})
        b->setCurrentIndex(-1);
    // This covers slot 0 as well, so the hardware-trigger polarity gets the same list as the
    // points.
    for (QComboBox* b : cboEdge)
        FillComboFromList(b, gInputPolarities);
    FillComboFromList(cboTrigTxType, gTransmitModes);
    for (int n = 1; n <= 4; ++n) {
        FillComboFromList(cboIOConfig[n], gIoUsages);
        FillComboFromList(cboOutput[n], gOutputFunctions);
    }
    // This list uses the revision stored at build time; each load builds it again.
    BuildInputFunctions();

    // Typing limits: four characters; a longer stored value stays whole.
    for (QLineEdit* box : {txtTransmitDelay, txtSWStart, txtSWEnd})
        LimitTyping(box, 4);
    for (int n = 1; n <= 4; ++n) {
        LimitTyping(TxtHeightEye[n], 4);
        LimitTyping(TxtDuration[n], 4);
        LimitTyping(TxtExt[n]);
    }
    LimitTyping(txtDebounce);

    // Handlers.
    for (QComboBox* b : {cboTriggerSource, cboSelfTrigType, cboTrigTxType})
        connect(b, &QComboBox::activated, this, [this] { RuleClick(); });
    for (int n = 1; n <= 4; ++n) {
        for (QComboBox* b : {cboIOConfig[n], cboInput[n], cboOutput[n]})
            connect(b, &QComboBox::activated, this, [this] { RuleClick(); });
        QLineEdit* eye = TxtHeightEye[n];
        OnFocusLost(eye, [eye] {
            const QString t = ClampHeightEye(eye->text());
            // The text is set only when clamping changed it, so an in-range entry is left as
            // typed.
            if (t != eye->text())
                eye->setText(t);
        });
        QLineEdit* duration = TxtDuration[n];
        OnFocusLost(duration, [duration] {
            const QString t = ClampDuration(duration->text());
            if (t != duration->text())
                duration->setText(t);
        });
    }
    for (QLineEdit* box : {txtSWStart, txtSWEnd}) {
        ControlKeyEscape(box);
        // Double-clicking either character box opens the character chart.
        OnDoubleClick(box, [this] { OpenAsciiChart(); });
    }
}

void frmTriggerRelays::BindValues()
{
    // In the order of the load; the usage of each point comes after its
    // functions, so that the usage decides what the point shows. The usage
    // shown is the one saved, also where the rules put it there (point 1 as
    // the end-trigger input) and the user never picked it.
    const auto always = std::function<bool()>();
    // Each rev(from) gives a condition that reads the revision again whenever it is checked, not
    // once when the binding is made.
    const auto rev = [this](double from) { return [this, from] { return Revision() >= from; }; };
    // This is read as a save condition, so a point under EtherNet/IP control in the latest applied
    // view is skipped at save.
    const auto notEip = [this](int n) { return [this, n] { return !m_view.points[n - 1].eipLabel; }; };
    const ListRule modulo = Rule::Index(ComboRule::SignedModulo);
    // A point not in use has no function, whatever its hidden lists hold.
    const auto noFunction = [this](int n) {
        return [this, n]() -> std::optional<QString> {
            // The input or output list saves its own value unless its point's usage was shown and
            // now sits at index 0, which shows neither list; then "0" is saved instead.
            if (!WasShown(IoName(n, "CFG")) || cboIOConfig[n]->currentIndex() != 0)
                return std::nullopt;
            return QStringLiteral("0");
        };
    };

    BindCombo(cboTriggerSource, QStringLiteral("TRIGCFG"), modulo);
    BindCombo(cboSelfTrigType, QStringLiteral("TRIGSELF"), modulo);
    BindCombo(cboSWPort, QStringLiteral("TRIGSWPORT"), modulo);
    // The debounce value is loaded and saved only from revision 20.
    BindText(txtDebounce, QStringLiteral("TRIGDEBOUNCE")).When(rev(20), rev(20));
    for (int n = 1; n <= 4; ++n) {
        BindCombo(cboInput[n], IoName(n, "INPUT"), modulo).When(always, notEip(n)).SavesInstead(noFunction(n));
    }
    for (int n = 1; n <= 4; ++n) {
        BindCombo(cboOutput[n], IoName(n, "OUTPUT"), modulo).When(always, notEip(n)).SavesInstead(noFunction(n));
    }
    BindCombo(cboEdge[0], QStringLiteral("IO0EDGE"), modulo);
    for (int n = 1; n <= 4; ++n) {
        BindCombo(cboEdge[n], IoName(n, "EDGE"), modulo).When(always, notEip(n));
    }
    for (int n = 1; n <= 4; ++n) {
        BindText(TxtExt[n], IoName(n, "EXTEND")).When(always, notEip(n));
        // The height box loads from revision 40, and saves from revision 40 only when its point is
        // not under EtherNet/IP control.
        BindText(TxtHeightEye[n], IoName(n, "HEIGHTEYE")).When(rev(40), [this, n] {
            return Revision() >= 40 && !m_view.points[n - 1].eipLabel;
        });
        BindText(TxtDuration[n], IoName(n, "DURATION")).When(always, notEip(n));
    }
    BindText(txtTransmitDelay, QStringLiteral("TRIGTIMEOUT"));
    BindText(txtSWStart, QStringLiteral("TRIGSWSTART"));
    BindText(txtSWEnd, QStringLiteral("TRIGSWEND"));
    for (int n = 1; n <= 4; ++n) {
        BindCombo(cboIOConfig[n], IoName(n, "CFG"), modulo).When(always, notEip(n));
    }
    // The transmit type is saved only while enabled, so a shown type under tracking keeps its
    // stored value.
    BindCombo(cboTrigTxType, QStringLiteral("TRIGTXTYPE"), modulo).When(always, [this] {
        return m_view.txTypeEnabled;
    });
}

// Revision is the leading number of the stored SCANARMREV, read afresh on each call.
double frmTriggerRelays::Revision() const { return LeadingNumber(StoredValue(QStringLiteral("SCANARMREV"))); }

void frmTriggerRelays::BuildInputFunctions()
{
    // From revision 40 the first entry changes and a fourth entry is added.
    gInputFunctions = {QStringLiteral("2"), kCustomInput, QStringLiteral("Learn Match Code")};
    if (Revision() >= 40) {
        gInputFunctions[0] = QStringLiteral("3");
        gInputFunctions << QStringLiteral("Height Tracking Photoeye");
    }
    // For example, below revision 40 the list has 3 entries, giving a count of 2, and from 40 it
    // has 4, giving 3. A combo already holding that count is not refilled, so its selection
    // survives.
    const int count = int(gInputFunctions.size()) - 1;
    for (int n = 1; n <= 4; ++n) {
        if (cboInput[n]->count() != count)
            FillComboFromList(cboInput[n], gInputFunctions);
    }
}

bool frmTriggerRelays::DoLoadFormValues()
{
    // The list follows the revision of the set being loaded: a set retrieved
    // while the page is shown may carry another one than the page was made with.
    BuildInputFunctions();
    if (!LoadBindings())
        return false;
    // This is taken before ApplyRules, so a usage the rules move does not count against the load.
    const bool ok = AllBindingsShown();
    // The usage the rules move a point to is saved: the controls are not
    // taken as shown afresh here.
    ApplyRules();
    return ok;
}

bool frmTriggerRelays::DoSaveFormValues() { return SaveBindings(); }

TriggerInputs frmTriggerRelays::CurrentInputs() const
{
    TriggerInputs in;
    // An index of -1, with nothing picked, reaches the default branch of TriggerRules.
    in.source = cboTriggerSource->currentIndex();
    in.selfType = cboSelfTrigType->currentIndex();
    in.txType = cboTrigTxType->currentIndex();
    in.revision = Revision();
    const bool eipHost = in.revision >= 30 && StoredValue(QStringLiteral("NETHOSTTYPE1")) == QLatin1String("3");
    in.eipTrigger = eipHost && StoredValue(QStringLiteral("EIPTRIGENAB")) != QLatin1String("0");
    in.tracking = StoredValue(QStringLiteral("TRACKCFG")) == QLatin1String("1");
    // The previous view's shown state is fed back so that TriggerRules can keep it when no source
    // is picked.
    in.delayShown = m_view.delayShown;
    // Bit n-1 marks point n. For example, 5 (bits 0 and 2) puts points 1 and 3 under EtherNet/IP,
    // but only with an EtherNet/IP host; an unreadable value counts as 0.
    const int remote = LeadingInt32(StoredValue(QStringLiteral("EIPREMOTEIO"))).value_or(0);
    for (int n = 1; n <= 4; ++n) {
        TriggerInputs::Point& p = in.points[n - 1];
        p.usage = cboIOConfig[n]->currentIndex();
        p.function = cboInput[n]->currentIndex();
        p.eip = eipHost && HasBits(remote, int64_t(1) << (n - 1));
    }
    return in;
}

void frmTriggerRelays::RuleClick()
{
    if (!Loading())
        ApplyRules(); // the load applies them once, when every value is in
}

void frmTriggerRelays::ApplyRules()
{
    // The view is kept in m_view because the save conditions of the bindings read it.
    m_view = TriggerRules(CurrentInputs());
    const TriggerView& v = m_view;

    Frame1->setEnabled(v.sourceEnabled);
    cboTriggerSource->setEnabled(v.sourceEnabled);
    lblEIPTrig->setVisible(v.eipTrigLabel);
    frmHWTrig->setVisible(v.hwTrig);
    SoftwareTrigFrame->setVisible(v.swTrig);
    SelfTrigFrame->setVisible(v.selfTrig);
    lblDebounce->setVisible(v.debounce);
    txtDebounce->setVisible(v.debounce);
    frmTrigTxType->setVisible(v.txTypeShown);
    frmTrigTxType->setEnabled(v.txTypeEnabled);
    cboTrigTxType->setEnabled(v.txTypeEnabled);
    Frame4->setVisible(v.delayShown);
    // A null caption keeps the current title.
    if (!v.delayCaption.isNull())
        Frame4->setTitle(v.delayCaption);
    for (QWidget* w : {static_cast<QWidget*>(Frame4), static_cast<QWidget*>(txtTransmitDelay),
                       static_cast<QWidget*>(lblmsec)})
        w->setEnabled(v.delayEnabled);
    lblTrackingOn->setVisible(v.trackingNote);

    for (int n = 1; n <= 4; ++n) {
        const TriggerView::Point& p = v.points[n - 1];
        // setCurrentIndex does not emit activated, so this write does not call RuleClick back.
        if (cboIOConfig[n]->currentIndex() != p.usage)
            cboIOConfig[n]->setCurrentIndex(p.usage);
        cboIOConfig[n]->setEnabled(p.usageEnabled);
        lblEthernetIO[n - 1]->setVisible(p.eipLabel);
        // Only item 0 is renamed, and only when the list has items.
        if (cboInput[n]->count() > 0)
            cboInput[n]->setItemText(0, p.firstInput);
        cboInput[n]->setEnabled(p.inputEnabled);
        cboInput[n]->setVisible(p.inputShown);
        cboOutput[n]->setVisible(p.outputShown);
        cboEdge[n]->setVisible(p.edgeShown);
        DelayFrame[n]->setVisible(p.delayFrameShown);
        if (!p.delayFrameCaption.isNull())
            DelayFrame[n]->setTitle(p.delayFrameCaption);
        TxtExt[n]->hide();
        TxtHeightEye[n]->setVisible(p.heightEyeShown);
        TxtDuration[n]->setVisible(p.durationShown);
    }
}

void frmTriggerRelays::OpenAsciiChart()
{
    // The chart composes its text in its own window and hands it over only
    // through the clipboard; the page goes on working while it is open.
    gAsciiChartMode = 1;
    pageHost()->ShowAsciiChartModeless(1);
}

void frmTriggerRelays::OnSetupModeChanged(bool advanced)
{
    // The Next button is enabled only in advanced setup mode, and only where the page has one.
    if (cmdNext)
        cmdNext->setEnabled(advanced);
}
