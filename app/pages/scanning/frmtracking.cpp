#include "pages/scanning/frmtracking.h"

#include "common/combohelp.h"
#include "common/pagewidgets.h"
#include "common/valuechecks.h"
#include "common/widgethooks.h"
#include "model/globals.h"
#include "model/numconv.h"
#include "model/optionlists.h"
#include "pages/scanning/scanrules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

namespace {
const QString kTachInch = QStringLiteral("TRACKTACHINCH");

QString SpeedName(int source)
{
    return source == 1 ? QStringLiteral("TRACKTACHSPEED") : QStringLiteral("TRACKTACHBOX");
}

// A label left of its box, as drawn.
QLabel* Caption(QWidget* frame, const char* name, int left, int top, int width, const char* text)
{
    return MakeControl<QLabel>(frame, name, left, top, width, 255, QString::fromLatin1(text));
}

// Whether a set value (not the user) moves a slider right now.
bool gCodeMove = false;

// Puts a slider at a position by code (its Scroll handling does not run);
// false when the position lies outside its range.
bool MoveByCode(QSlider* slider, int position)
{
    gCodeMove = true;
    const bool ok = SetSliderInRange(slider, position);
    gCodeMove = false;
    return ok;
}
} // namespace

frmTracking::frmTracking(QWidget* parent) : PageForm(staticMetaObject, parent)
{
    BuildControls();
    BindValues();
}

void frmTracking::BuildControls()
{
    chkTracking = MakeControl<QCheckBox>(this, "chkTracking", 120, 120, 2100, 255, QStringLiteral("Tracking Enable"));
    lblTrackingMsg =
        MakeControl<QLabel>(this, "lblTrackingMsg", 2400, 120, 7000, 255,
                            QStringLiteral("Tracking is not available when configured for Continuous Trigger."));
    lblTrackingMsg->hide();

    // Tachometer.
    Frame1 = MakeControl<QGroupBox>(this, "Frame1", 120, 480, 4860, 2500, QStringLiteral("Tachometer"));
    Caption(Frame1, "lblTachSource", 150, 330, 1300, "Tach Source");
    cboTachoType = MakeControl<QComboBox>(Frame1, "cboTachoType", 1500, 300, 3250, 330);
    tachTxt = Caption(Frame1, "tachTxt", 150, 780, 1300, "Tach Compute");
    cboTachCom = MakeControl<QComboBox>(Frame1, "cboTachCom", 1500, 750, 3250, 330);
    Caption(Frame1, "lblPPI", 150, 1230, 1300, "Pulse Per Inch");
    PPISlider = MakeControl<QSlider>(Frame1, "PPISlider", 1500, 1200, 2100, 330);
    PPITxt = MakeControl<QLabel>(Frame1, "PPITxt", 3700, 1230, 1000, 255);
    PPIEditTxt = MakeControl<QLineEdit>(Frame1, "PPIEditTxt", 3700, 1200, 900, 300);
    SpdLengthLabel = Caption(Frame1, "SpdLengthLabel", 150, 1680, 1300, "Speed (fpm)");
    SpdSlider = MakeControl<QSlider>(Frame1, "SpdSlider", 1500, 1650, 2100, 330);
    SpdLenTxt = MakeControl<QLabel>(Frame1, "SpdLenTxt", 3700, 1680, 1000, 255);
    PPISlider->setOrientation(Qt::Horizontal);
    PPISlider->setRange(1, 16);
    SpdSlider->setOrientation(Qt::Horizontal);
    SpdSlider->setTickPosition(QSlider::TicksBelow);
    for (QWidget* w :
         {static_cast<QWidget*>(SpdLengthLabel), static_cast<QWidget*>(SpdSlider), static_cast<QWidget*>(SpdLenTxt),
          static_cast<QWidget*>(tachTxt), static_cast<QWidget*>(cboTachCom), static_cast<QWidget*>(PPIEditTxt)})
        w->hide();

    // Scanner mounting.
    Frame2 = MakeControl<QGroupBox>(this, "Frame2", 5100, 480, 4380, 2500, QStringLiteral("Ovrin Mounting"));
    Caption(Frame2, "lblNear", 150, 330, 2700, "Closest Read Point (in.)");
    NearTxt = MakeControl<QLineEdit>(Frame2, "NearTxt", 3000, 300, 700, 300);
    Caption(Frame2, "lblFar", 150, 690, 2700, "Farthest Read Point (in.)");
    FarTxt = MakeControl<QLineEdit>(Frame2, "FarTxt", 3000, 660, 700, 300);
    Caption(Frame2, "lblTrigRef", 150, 1050, 2700, "Trigger Reference Point (in.)");
    TxtTrigRef = MakeControl<QLineEdit>(Frame2, "TxtTrigRef", 3000, 1020, 700, 300);
    Caption(Frame2, "lblRotatDir", 150, 1410, 2700, "Ovrin Rotation Dir. (deg.)");
    RotatDirTxt = MakeControl<QLineEdit>(Frame2, "RotatDirTxt", 3000, 1380, 700, 300);
    sldOvrinRotation = MakeControl<QSlider>(Frame2, "sldOvrinRotation", 150, 1740, 3600, 300);
    sldOvrinRotation->setOrientation(Qt::Horizontal);
    sldOvrinRotation->setRange(-180, 180);
    // Under the slider's left end, middle and right end, inside the frame.
    const struct {
        const char* name;
        const char* text;
        int left;
        Qt::Alignment align;
    } marks[] = {{"lblRotMin", "-180", 150, Qt::AlignLeft},
                 {"lblRotMid", "0", 1950 - 300, Qt::AlignHCenter},
                 {"lblRotMax", "180", 3750 - 600, Qt::AlignRight}};
    for (const auto& m : marks) {
        QLabel* l = MakeControl<QLabel>(Frame2, m.name, m.left, 2070, 600, 255, QString::fromLatin1(m.text));
        l->setAlignment(m.align);
    }
    lblMtAng = Caption(Frame2, "lblMtAng", 150, 2070, 2700, "Ovrin Mounting Angle(deg.)");
    MtAngTxt = MakeControl<QLineEdit>(Frame2, "MtAngTxt", 3000, 2040, 700, 300);
    lblMtAng->hide(); // part of the frame, never shown
    MtAngTxt->hide();

    // Transmit.
    Frame3 = MakeControl<QGroupBox>(this, "Frame3", 120, 3100, 4860, 1200, QStringLiteral("Transmit"));
    Caption(Frame3, "lblTranEdge", 150, 330, 1300, "Transmit Edge");
    cboTranEdge = MakeControl<QComboBox>(Frame3, "cboTranEdge", 1500, 300, 2250, 330);
    Caption(Frame3, "lblTransPtr", 150, 780, 2200, "Transmit Point (in.)");
    TxtTransPtr = MakeControl<QLineEdit>(Frame3, "TxtTransPtr", 2400, 750, 700, 300);

    // Tracking window.
    Frame4 = MakeControl<QGroupBox>(this, "Frame4", 5100, 3100, 4380, 1500, QStringLiteral("Track Config"));
    Caption(Frame4, "lblExtFront", 150, 330, 2200, "Extend Front (in.)");
    TxtExtFront = MakeControl<QLineEdit>(Frame4, "TxtExtFront", 2400, 300, 700, 300);
    Caption(Frame4, "lblExtBack", 150, 690, 2200, "Extend Back (in.)");
    TxtExtBack = MakeControl<QLineEdit>(Frame4, "TxtExtBack", 2400, 660, 700, 300);
    Caption(Frame4, "lblTolerance", 150, 1050, 2200, "Tolerance (in.)");
    TxtTolerance = MakeControl<QLineEdit>(Frame4, "TxtTolerance", 2400, 1020, 700, 300);
    for (QGroupBox* f : {Frame1, Frame2, Frame3, Frame4})
        f->hide();

    FillComboFromList(cboTachoType, gTachSources);
    FillComboFromList(cboTachCom, gTrackingTriggerModes);
    FillComboFromList(cboTranEdge, gTrackingEdges);

    // Typing limits; a longer stored value is shown whole.
    LimitTyping(PPIEditTxt, 6);
    LimitTyping(NearTxt, 2);
    LimitTyping(FarTxt, 2);
    LimitTyping(TxtTrigRef, 5);
    LimitTyping(RotatDirTxt, 4);
    LimitTyping(MtAngTxt, 3);
    LimitTyping(TxtTransPtr, 3);
    for (QLineEdit* box : {TxtExtFront, TxtExtBack, TxtTolerance})
        LimitTyping(box, 4);

    connect(chkTracking, &QCheckBox::clicked, this, [this] { ApplyFrameRule(); });
    connect(cboTachoType, &QComboBox::activated, this, [this] { cboTachoType_Click(); });
    connect(PPISlider, &QSlider::valueChanged, this, [this] {
        if (!gCodeMove)
            PPISlider_Scroll();
    });
    connect(SpdSlider, &QSlider::valueChanged, this, [this] {
        if (!gCodeMove)
            SpdSlider_Scroll();
    });
    // The box follows the rotation slider, except while a load puts the
    // slider at the box's stored value ("45.0" stays as stored).
    connect(sldOvrinRotation, &QSlider::valueChanged, this, [this](int v) {
        if (!Loading())
            RotatDirTxt->setText(QString::number(v));
    });
    OnFocusLost(PPIEditTxt, [this] { PPIEditTxt_LostFocus(); });
    OnFocusLost(RotatDirTxt, [this] { RotatDirTxt_LostFocus(); });
}

void frmTracking::BindValues()
{
    const TextRule fmt0 =
        Rule::Converted([](const QString& t) { return std::optional<QString>(FormatDecimals(t, 0)); });
    const TextRule inches = Rule::Converted([this](const QString& t) { return InchBoxToStore(t, Rev20()); });

    BindCheck(chkTracking, QStringLiteral("TRACKCFG"), Rule::Exactly());
    BindCombo(cboTachoType, QStringLiteral("TRACKTACHTYPE"), Rule::Index(ComboRule::WholeModulo));
    BindText(NearTxt, QStringLiteral("TRACKSCANNEAR"), fmt0);
    BindText(FarTxt, QStringLiteral("TRACKSCANFAR"), fmt0);
    BindText(MtAngTxt, QStringLiteral("TRACKSCANANG"));
    BindText(RotatDirTxt, QStringLiteral("TRACKSCANDIR"));
    BindCombo(cboTranEdge, QStringLiteral("TRACKXMITEDGE"), Rule::Index(ComboRule::WholeModulo));
    BindText(TxtTransPtr, QStringLiteral("TRACKXMITINCH"), inches);
    BindText(TxtExtFront, QStringLiteral("TRACKEXTFRONT"), inches);
    BindText(TxtExtBack, QStringLiteral("TRACKEXTBACK"), inches);
    BindText(TxtTolerance, QStringLiteral("TRACKTOL"), inches);
    BindText(TxtTrigRef, QStringLiteral("TRACKTRIGREF"), inches);
    BindCombo(cboTachCom, QStringLiteral("TRACKTACHCOMPUTE"), Rule::Index(ComboRule::WholeModulo));
    // Pulses per inch: the slider below revision 20, the box from 20.
    const auto ppiText = [this] { return Rev20() ? PPIEditTxt->text() : QString::number(PPISlider->value()); };
    m_ppi = BindCustom(kTachInch, {.show = [this](const QString& stored) { return ShowPpi(stored); },
                                   .state = ppiText,
                                   .save =
                                       [this, ppiText] {
                                           // no number: this value stays as stored, the others are saved
                                           return Rev20() ? PpiToStore(PPIEditTxt->text())
                                                          : std::optional<QString>(ppiText());
                                       },
                                   .saved =
                                       [this](const QString& stored) {
                                           if (Rev20())
                                               PPIEditTxt->setText(stored);
                                       },
                                   .watched = {PPIEditTxt},
                                   .userValueReplaces = true});
    // The speed or length of the source picked: SetTachType shows it, and
    // only the one of the source shown at the save is written.
    for (int source = 1; source <= 2; ++source) {
        m_speed[source - 1] =
            BindCustom(SpeedName(source),
                       {.show =
                            [this, source](const QString& stored) {
                                const auto pos = SpeedPosition(stored, source);
                                return pos && MoveByCode(SpdSlider, *pos);
                            },
                        .state = [this] { return QString::number(SpdSlider->value()); },
                        .save = [this] { return std::optional<QString>(QString::number(SpdSlider->value())); },
                        .userValueReplaces = true})
                .When([] { return false; }, [this, source] { return m_spdSource == source; });
    }
}

bool frmTracking::ShowPpi(const QString& stored)
{
    const bool rev20 = Rev20();
    m_ppiInRange = false;
    const auto s = PpiFromStored(stored, rev20);
    if (!s)
        return false;
    if (rev20) {
        PPIEditTxt->setText(s->boxText);
        PPISlider->setToolTip(s->toolTip);
    }
    m_ppiInRange = MoveByCode(PPISlider, s->position);
    // From 20 the box holds the value; below 20 only a slider that took the
    // position shows it.
    return rev20 || m_ppiInRange;
}

bool frmTracking::Rev20() const { return LeadingNumber(StoredValue(QStringLiteral("SCANARMREV"))) >= 20; }

void frmTracking::ApplyFrameRule()
{
    const bool shown = TrackingFramesShown(chkTracking->isChecked(), !lblTrackingMsg->isHidden());
    for (QGroupBox* f : {Frame1, Frame2, Frame3, Frame4})
        f->setVisible(shown);
}

bool frmTracking::DoLoadFormValues()
{
    // A continuous trigger leaves no tracking.
    const bool continuous = StoredValue(QStringLiteral("TRIGCFG")) == QLatin1String("3");
    lblTrackingMsg->setVisible(continuous);
    chkTracking->setEnabled(!continuous);

    if (!LoadBindings())
        return false;
    // The pulses per inch must fit the slider, also where the box holds them.
    bool ok = AllBindingsShown() && m_ppiInRange;
    ApplyFrameRule();

    const bool rev20 = Rev20();
    PPITxt->setVisible(!rev20);
    PPIEditTxt->setVisible(rev20);
    if (!rev20)
        PPITxt->setText(PpiLabel(PPISlider->value()));

    // A stored speed or length the slider cannot show is kept as stored and
    // fails nothing: the source's preparation goes on past it.
    SetTachType(cboTachoType->currentIndex());

    // The rotation slider follows the box.
    const auto dir = WholeTextInt16(RotatDirTxt->text());
    ok = dir && SetSliderInRange(sldOvrinRotation, *dir) && ok;
    return ok;
}

bool frmTracking::DoSaveFormValues() { return SaveBindings(); }

void frmTracking::cboTachoType_Click()
{
    const int index = cboTachoType->currentIndex();
    SetTachType(index);
    tachTxt->setVisible(index == 2);
    cboTachCom->setVisible(index == 2);
}

void frmTracking::SetTachType(int index)
{
    m_spdSource = index;
    if (index != 1 && index != 2) {
        SpdSlider->hide();
        SpdLengthLabel->hide();
        SpdLenTxt->hide();
        return;
    }
    gCodeMove = true;
    if (index == 1) {
        SpdSlider->setRange(25, 600);
        SpdSlider->setTickInterval(1);
        SpdLengthLabel->setText(QStringLiteral("Speed (fpm)"));
    } else {
        SpdSlider->setRange(4, 800);
        SpdSlider->setTickInterval(4);
        SpdLengthLabel->setText(QStringLiteral("Length (in.)"));
    }
    gCodeMove = false;
    SpdSlider->show();
    SpdLengthLabel->show();
    SpdLenTxt->show();

    // The stored value of this source, read afresh: a position moved for the
    // other source and not saved is dropped, and so is the user's move.
    m_speed[index - 1].Reload();
    SpeedLengthTextRule();
}

void frmTracking::SpeedLengthTextRule()
{
    const QString t = SpeedLengthText(m_spdSource, SpdSlider->value());
    if (!t.isNull())
        SpdSlider->setToolTip(t);
    SpdLenTxt->setText(SpdSlider->toolTip());
}

void frmTracking::SpdSlider_Scroll()
{
    if (m_spdSource != 1 && m_spdSource != 2)
        return;
    m_speed[m_spdSource - 1].NoteAct(); // a position the stored value did not fit replaces it
    SpeedLengthTextRule();
}

void frmTracking::PPISlider_Scroll()
{
    const int position = PPISlider->value();
    m_ppi.NoteAct(); // the user's position replaces a value the slider could not show
    if (!Rev20()) {
        PPITxt->setText(PpiLabel(position));
        return;
    }
    if (const auto box = PpiBoxAfterSlide(PPIEditTxt->text(), position)) {
        PPIEditTxt->setText(*box);
        PPISlider->setToolTip(*box);
    }
}

void frmTracking::PPIEditTxt_LostFocus()
{
    const QString text = PPIEditTxt->text();
    const auto pos = PpiPositionOfBox(text);
    if (!pos)
        return; // no number: the slider stays; the save refuses the text
    PPISlider->setToolTip(InDecimal(LeadingNumber(text)));
    MoveByCode(PPISlider, *pos);
}

void frmTracking::RotatDirTxt_LostFocus()
{
    const auto dir = WholeTextInt16(RotatDirTxt->text());
    if (!dir || !SetSliderInRange(sldOvrinRotation, *dir))
        return; // the slider keeps its place; the box is saved as typed
}
