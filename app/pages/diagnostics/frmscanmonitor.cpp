/*
 * Builds the scan monitor's controls and shows the diagnostic frames handed to UpdateParam.
 * UpdateParam picks a display by frame name: status lamps, the read-status readouts with the
 * gauge, lamps and slider, one of two line lists, or the belt speed. It counts each frame it
 * recognises and keeps the last one as NAME=VALUE. AppendLine writes a line to a log file when a
 * file number is set and turns that list yellow. A list is emptied when it reaches
 * kMonitorListCap. The constructor builds the controls before the menus, and the five port buttons
 * share one exclusive group.
 */
#include "pages/diagnostics/frmscanmonitor.h"

#include "common/flashled.h"
#include "common/pagewidgets.h"
#include "model/globals.h"
#include "pages/diagnostics/gauges.h"
#include "pages/diagnostics/monitordecode.h"
#include "pages/diagnostics/monitorlog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 255, 0);

// When the colour already matches, the palette is not reset, so appending lines to a logged list
// does not set it again on every line.
void SetBackColor(QListWidget* list, const QColor& c)
{
    QPalette pal = list->palette();
    if (pal.color(QPalette::Base) == c)
        return;
    pal.setColor(QPalette::Base, c);
    list->setPalette(pal);
}

// A lamp with its caption to the right, the caption as wide as given.
FlashLED* Lamp(QWidget* parent, const char* name, int leftTw, int topTw, const QString& caption, int captionTw)
{
    auto* led = new FlashLED(parent);
    led->setObjectName(QLatin1String(name));
    // The lamp is a fixed 17×17 pixels, not scaled from twips. Its caption starts 330 twips right
    // of the lamp's left edge.
    led->setGeometry(TwipsToPx(leftTw), TwipsToPx(topTw), 17, 17);
    // The caption's object name is the lamp's name plus "Label", e.g. "StatusLEDLabel".
    auto* lbl = MakeControl<QLabel>(parent, (QByteArray(name) + "Label").constData(), leftTw + 330, topTw, captionTw,
                                    255, caption);
    Q_UNUSED(lbl);
    return led;
}

QLabel* Readout(QWidget* parent, const char* name, int leftTw, int topTw, int widthTw)
{
    // Every readout is a sunken panel 285 twips tall.
    auto* l = MakeControl<QLabel>(parent, name, leftTw, topTw, widthTw, 285);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

} // namespace

frmScanMonitor::frmScanMonitor(QWidget* parent) : PageForm(staticMetaObject, parent, false)
{
    BuildControls();
    BuildMenus();
}

void frmScanMonitor::BuildControls()
{
    // Status lamps, top left.
    StatusLEDFrame = MakeControl<QGroupBox>(this, "StatusLEDFrame", 120, 60, 3600, 2160, QStringLiteral("Status LEDs"));
    // (each caption ends before the next column or the frame's edge)
    StatusLED = Lamp(StatusLEDFrame, "StatusLED", 150, 330, QStringLiteral("Status"), 1395);
    TriggerLED = Lamp(StatusLEDFrame, "TriggerLED", 150, 690, QStringLiteral("Trigger"), 1395);
    GoodLED = Lamp(StatusLEDFrame, "GoodLED", 150, 1050, QStringLiteral("Good/No read"), 1395);
    MultiCodeLED = Lamp(StatusLEDFrame, "MultiCodeLED", 150, 1410, QStringLiteral("Multiple codes"), 1395);
    MatchLED = Lamp(StatusLEDFrame, "MatchLED", 150, 1770, QStringLiteral("Match"), 1395);
    // The second column starts at 1890 twips, so its captions are narrower to end inside the
    // frame.
    NetworkLED = Lamp(StatusLEDFrame, "NetworkLED", 1890, 330, QStringLiteral("Network"), 1200);
    IO1LED = Lamp(StatusLEDFrame, "IO1LED", 1890, 690, QStringLiteral("I/O #1"), 1200);
    IO2LED = Lamp(StatusLEDFrame, "IO2LED", 1890, 1050, QStringLiteral("I/O #2"), 1200);
    IO3LED = Lamp(StatusLEDFrame, "IO3LED", 1890, 1410, QStringLiteral("I/O #3"), 1200);
    IO4LED = Lamp(StatusLEDFrame, "IO4LED", 1890, 1770, QStringLiteral("I/O #4"), 1200);

    // Read quality: gauge, scans per code, code quality per laser, code position
    // (its caption ends before the laser lamps, at its widest position too).
    ReadStatusFrame =
        MakeControl<QGroupBox>(this, "ReadStatusFrame", 3840, 60, 5520, 2160, QStringLiteral("Read Quality"));
    QualityGauge = new Gauges(ReadStatusFrame);
    QualityGauge->setObjectName(QStringLiteral("QualityGauge"));
    QualityGauge->setGeometry(TwipsToPx(120), TwipsToPx(300), TwipsToPx(1200), TwipsToPx(1740));
    MakeControl<QLabel>(ReadStatusFrame, "lblScansCode", 1440, 300, 1200, 255, QStringLiteral("Scans/Code"));
    ScanCodeTxt = Readout(ReadStatusFrame, "ScanCodeTxt", 1440, 570, 1000);
    MakeControl<QLabel>(ReadStatusFrame, "lblCodeQuality", 3360, 300, 1950, 255, QStringLiteral("Code Quality (QQ)"));
    for (int n = 0; n < 4; ++n) {
        // The rows start at 570 and step 330 twips: 570, 900, 1230 and 1560 for lasers 1 to 4.
        const int top = 570 + n * 330;
        LaserLED[n] = Lamp(ReadStatusFrame, QByteArray("Laser" + QByteArray::number(n + 1) + "LED").constData(), 3360,
                           top, QStringLiteral("Laser %1").arg(n + 1), 750);
        CodeQualTxt[n] = Readout(ReadStatusFrame, Element("CodeQualTxt", n).constData(), 4470, top, 900);
    }
    CodePosiLabel = MakeControl<QLabel>(ReadStatusFrame, "CodePosiLabel", 1440, 1080, 1890, 255,
                                        QStringLiteral("Code Position: 0000"));
    CodePosiSlider = MakeControl<QSlider>(ReadStatusFrame, "CodePosiSlider", 1440, 1380, 1440, 375);
    CodePosiSlider->setOrientation(Qt::Horizontal);
    // The label is updated only through valueChanged, so it shows a position only after a change
    // from the current value.
    CodePosiSlider->setRange(0, 4095);
    connect(CodePosiSlider, &QSlider::valueChanged, this,
            [this](int v) { CodePosiLabel->setText(QStringLiteral("Code Position: ") + FormatCount(v)); });

    // Decoded codes.
    MsgFrame = MakeControl<QGroupBox>(this, "MsgFrame", 120, 2280, 5640, 2520, QStringLiteral("Messages"));
    RevText = MakeControl<QListWidget>(MsgFrame, "RevText", 120, 300, 5400, 1860);
    RevText->setToolTip(QStringLiteral("Right click to start, stop and log data."));
    MakeControl<QLabel>(MsgFrame, "lblRightClick", 120, 2190, 5400, 255,
                        QStringLiteral("Right click on message window to start, stop and log data."));

    // Box information.
    TrackFrame = MakeControl<QGroupBox>(this, "TrackFrame", 5880, 2280, 3480, 2520, QStringLiteral("Box Information"));
    // Each entry pairs a caption with a readout panel 255 twips below it. The rows step 540 twips
    // from 300, giving 300, 840, 1380 and 1920.
    struct R {
        QLabel** box;
        const char* name;
        const char* lbl;
        const char* caption;
    } rows[] = {{&BeltSpdTxt, "BeltSpdTxt", "lblBeltSpd", "Belt Speed (fpm)"},
                {&BoxLenTxt, "BoxLenTxt", "lblBoxLen", "Box Length (in.)"},
                {&CodePosTxt, "CodePosTxt", "lblCodePos", "Code Position (in.)"},
                {&ScanTrigTxt, "ScanTrigTxt", "lblScanTrig", "Scans/Trigger"}};
    int top = 300;
    for (const R& r : rows) {
        MakeControl<QLabel>(TrackFrame, r.lbl, 180, top, 3000, 255, QLatin1String(r.caption));
        *r.box = Readout(TrackFrame, r.name, 180, top + 255, 1500);
        top += 540;
    }

    // The monitored port's messages.
    MessageMonitor =
        MakeControl<QGroupBox>(this, "MessageMonitor", 120, 4920, 9240, 2880, QStringLiteral("Message Monitor"));
    MsgMonitorList = MakeControl<QListWidget>(MessageMonitor, "MsgMonitorList", 120, 300, 9000, 2070);
    MsgMonitorList->setToolTip(QStringLiteral("Right click to start, stop and log data."));
    static const char* const kPorts[] = {"&None", "Com Port #&1", "Com Port #&2", "Net &Host #1", "Net H&ost #2"};
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < 5; ++i) {
        // The buttons sit 1800 twips apart in one row, and each button's group id equals the index
        // passed to WhatMsgOpt_Click.
        WhatMsgOpt[i] = MakeControl<QRadioButton>(MessageMonitor, Element("WhatMsgOpt", i).constData(), 120 + i * 1800,
                                                  2460, 1700, 285, QLatin1String(kPorts[i]));
        group->addButton(WhatMsgOpt[i], i);
        // Only a change of selection counts as a click (selecting the
        // selected button again sends nothing).
        connect(WhatMsgOpt[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                WhatMsgOpt_Click(i);
        });
    }

    // Both lists start white; yellow shows later only when a logged line arrives.
    for (QListWidget* list : {RevText, MsgMonitorList}) {
        list->setUniformItemSizes(true);
        SetBackColor(list, kWhite);
    }
}

QColor frmScanMonitor::ListBackColor(const QListWidget* list) { return list->palette().color(QPalette::Base); }

void frmScanMonitor::UpdateParam(const QString& cmd, const QString& value)
{
    if (cmd == QLatin1String("DIAGLED")) {
        // A DIAGLED value that is not a whole number leaves the lamps unchanged but is still
        // counted below.
        if (const std::optional<int32_t> b = WholeValue(value))
            ShowStatusLeds(*b);
    } else if (cmd == QLatin1String("DIAGREADSTAT")) {
        ShowReadStatus(value);
    } else if (cmd == QLatin1String("DIAGBARCODE")) {
        AppendLine(RevText, gMessagesLogFile, value);
    } else if (cmd == QLatin1String("MONITOR")) {
        AppendLine(MsgMonitorList, gMsgMonitorLogFile, value);
    } else if (cmd == QLatin1String("DIAGSPEED")) {
        BeltSpdTxt->setText(value);
    } else {
        // Unrecognised names are neither counted nor stored as the last message.
        return;
    }
    ++m_framesShown;
    m_lastMessage = cmd + QLatin1Char('=') + value;
}

void frmScanMonitor::ShowStatusLeds(int32_t bits)
{
    // The lamps array lists the lamps in the order StatusLedStates returns their states.
    const std::array<int, 10> states = StatusLedStates(bits);
    FlashLED* const lamps[] = {StatusLED, TriggerLED, GoodLED, MultiCodeLED, MatchLED,
                               NetworkLED, IO1LED,     IO2LED,  IO3LED,       IO4LED};
    for (int i = 0; i < 10; ++i)
        lamps[i]->TurnOnFlashLED(LedLook(states[i]));
}

void frmScanMonitor::ShowReadStatus(const QString& msg)
{
    const ReadStat r = ParseReadStat(msg);
    // The slider moves only when SliderPosition yields a position, and the gauge is redrawn only
    // when a percentage was parsed.
    if (const std::optional<int> pos = r.SliderPosition())
        CodePosiSlider->setValue(*pos); // the label follows a change
    if (r.gaugePercent)
        QualityGauge->VerticalBar(*r.gaugePercent, kGreen);
    // Field indices: 0 belt speed, 1 code position, 2 box length, 4 scans per trigger, 5 scans per
    // code, 6 to 9 code quality per laser, 10 the laser bits. Both DIAGSPEED and field 0 write
    // BeltSpdTxt, so the later frame wins.
    ScanTrigTxt->setText(FormatCount(r.field[4]));
    ScanCodeTxt->setText(FormatCount(r.field[5]));
    BeltSpdTxt->setText(FormatCount(r.field[0]));
    BoxLenTxt->setText(FormatCount(r.field[2]));
    CodePosTxt->setText(FormatCount(r.field[1]));
    for (int n = 0; n < 4; ++n)
        CodeQualTxt[n]->setText(FormatCount(r.field[6 + n]));
    for (int n = 0; n < 4; ++n)
        LaserLED[n]->TurnOnFlashLED(((r.field[10] >> n) & 1) ? 2 : 0);
}

void frmScanMonitor::AppendLine(QListWidget* list, int16_t logFile, const QString& value)
{
    // A non-zero file number means logging is on. The line is written to the file before it is
    // shown, and the list stays yellow after that.
    if (logFile != 0) {
        WriteMonitorLogLine(logFile, value);
        SetBackColor(list, kYellow);
    }
    // At the cap the whole list is emptied rather than the oldest line dropped, so the new line
    // becomes the first row.
    if (list->count() >= kMonitorListCap)
        list->clear();
    list->addItem(value);
    // The newest line is made the current row.
    list->setCurrentRow(list->count() - 1);
}
