// The scan monitor's switches: DIAGENABLE on activation, on a port change and
// from the lists' popup menus; the two log files; leaving the page.
#include "pages/diagnostics/frmscanmonitor.h"

#include "common/dialogs.h"
#include "common/mainservices.h"
#include "common/pagehost.h"
#include "common/timesource.h"
#include "connection/exchange.h"
#include "model/globals.h"
#include "pages/diagnostics/gauges.h"
#include "pages/diagnostics/monitordecode.h"
#include "pages/diagnostics/monitorlog.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>

namespace {

// The colour a list's background returns to when its output or its log stops.
const QColor kWhite(255, 255, 255);

// Only the Base role, the area behind the items, is changed.
void SetWhite(QListWidget* list)
{
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, kWhite);
    list->setPalette(pal);
}

const QString kLogFilter = QStringLiteral("Log File (*.log)|*.log");

} // namespace

void frmScanMonitor::BuildMenus()
{
    // build creates one menu and writes each new action through the pointer given, so the members
    // exist before the connects below. The second menu's object names end in "2".
    auto build = [this](const char* menuName, const char* suffix, QAction** items[5]) {
        auto* menu = new QMenu(QStringLiteral("PopMenu"), this);
        menu->setObjectName(QLatin1String(menuName));
        static const char* const kNames[] = {"mnuPopupClear", "mnuPopupStart", "mnuPopupStop", "mnuPopupStartLogging",
                                             "mnuPopupStopLogging"};
        static const char* const kCaptions[] = {"&Clear", "&Start", "S&top", "Start &Logging", "Stop Lo&gging"};
        for (int i = 0; i < 5; ++i) {
            *items[i] = menu->addAction(QLatin1String(kCaptions[i]));
            (*items[i])->setObjectName(QLatin1String(kNames[i]) + QLatin1String(suffix));
        }
        return menu;
    };
    // The order here must follow kNames and kCaptions (Clear, Start, Stop, Start Logging, Stop
    // Logging); SetItems indexes the same order.
    QAction** items1[5] = {&mnuPopupClear, &mnuPopupStart, &mnuPopupStop, &mnuPopupStartLogging, &mnuPopupStopLogging};
    QAction** items2[5] = {&mnuPopupClear2, &mnuPopupStart2, &mnuPopupStop2, &mnuPopupStartLogging2,
                           &mnuPopupStopLogging2};
    PopMenu1 = build("PopMenu1", "", items1);
    PopMenu2 = build("PopMenu2", "2", items2);

    connect(mnuPopupClear, &QAction::triggered, this, [this] { mnuPopupClear_Click(); });
    connect(mnuPopupStart, &QAction::triggered, this, [this] { mnuPopupStart_Click(); });
    connect(mnuPopupStop, &QAction::triggered, this, [this] { mnuPopupStop_Click(); });
    connect(mnuPopupStartLogging, &QAction::triggered, this, [this] { mnuPopupStartLogging_Click(); });
    connect(mnuPopupStopLogging, &QAction::triggered, this, [this] { mnuPopupStopLogging_Click(); });
    connect(mnuPopupClear2, &QAction::triggered, this, [this] { mnuPopupClear2_Click(); });
    connect(mnuPopupStart2, &QAction::triggered, this, [this] { mnuPopupStart2_Click(); });
    connect(mnuPopupStop2, &QAction::triggered, this, [this] { mnuPopupStop2_Click(); });
    connect(mnuPopupStartLogging2, &QAction::triggered, this, [this] { mnuPopupStartLogging2_Click(); });
    connect(mnuPopupStopLogging2, &QAction::triggered, this, [this] { mnuPopupStopLogging2_Click(); });

    // A right click on a list opens its menu at the pointer.
    for (auto [list, menu] : {std::pair{RevText, PopMenu1}, std::pair{MsgMonitorList, PopMenu2}}) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        // Plain copies are made so the lambda captures the menu and the list by value.
        QMenu* m = menu;
        QListWidget* l = list;
        connect(list, &QWidget::customContextMenuRequested, this,
                [m, l](const QPoint& pos) { m->popup(l->viewport()->mapToGlobal(pos)); });
    }
}

frmScanMonitor::~frmScanMonitor()
{
    // A page destroyed without being left still closes its logs (no end line).
    for (int16_t* file : {&gMessagesLogFile, &gMsgMonitorLogFile}) {
        // 0 means no log. Resetting the global lets a later visit open a new one.
        if (*file != 0) {
            CloseMonitorLog(*file);
            *file = 0;
        }
    }
}

// V goes out as DiagEnableText, so 47 is sent as " 47".
void frmScanMonitor::SendDiagEnable(int v) { SendCommand(QStringLiteral("DIAGENABLE"), DiagEnableText(v), true); }

// menu 1 or 2; each item: 1 enabled, 0 disabled, -1 unchanged.
void frmScanMonitor::SetItems(int menu, int clear, int start, int stop, int startLog, int stopLog)
{
    // Row 0 is menu 1 and row 1 is menu 2, so menu must be 1 or 2.
    QAction* const items[2][5] = {
        {mnuPopupClear, mnuPopupStart, mnuPopupStop, mnuPopupStartLogging, mnuPopupStopLogging},
        {mnuPopupClear2, mnuPopupStart2, mnuPopupStop2, mnuPopupStartLogging2, mnuPopupStopLogging2}};
    const int states[5] = {clear, start, stop, startLog, stopLog};
    for (int i = 0; i < 5; ++i) {
        // -1 leaves the item alone; 1 enables it and any other value from 0 up disables it.
        if (states[i] >= 0)
            items[menu - 1][i]->setEnabled(states[i] == 1);
    }
}

void frmScanMonitor::OnFormLoaded()
{
    // No button is selected yet: selecting the source counts as its click.
    const int src = qBound<int>(0, gMsgMonitorSource, 4);
    WhatMsgOpt[src]->setChecked(true);
}

void frmScanMonitor::WhatMsgOpt_Click(int index)
{
    QPointer<frmScanMonitor> self(this);
    MsgMonitorList->clear();
    // PortChange ignores src and uses index and the flags. Index 1 with both lists on gives 31;
    // with only messages on it gives 15.
    gMsgMonitorSource = static_cast<int16_t>(index);
    // No connection test: without one the exchange says so.
    SendDiagEnable(DiagEnableValue(MonitorAction::PortChange, gMsgMonitorSource, gMessagesOn, gMsgMonitorOn, index));
    Q_UNUSED(self);
}

void frmScanMonitor::OnActivate()
{
    QPointer<frmScanMonitor> self(this);
    // Each activation starts with an empty green gauge.
    QualityGauge->VerticalBar(0, QColor(0, 255, 0));
    WhatMsgOpt[qBound<int>(0, gMsgMonitorSource, 4)]->setChecked(true);
    // DIAGENABLE goes out only on a live link; without one, the flags and menus are left as they
    // are.
    if (gConnected != ConnNone) {
        SendDiagEnable(DiagEnableValue(MonitorAction::Activate, gMsgMonitorSource, gMessagesOn, gMsgMonitorOn));
        if (!self)
            return; // switched away during the exchange
        // Activate uses only src, so setting both flags afterwards does not change the value
        // already sent.
        ResetMonitorState(true);
    }
    // Undone with true in OnUnloaded.
    pageHost()->SetItemEnable(false);
    // The third source can be picked only when the scanner's SCANEXPAND reads exactly "1".
    WhatMsgOpt[2]->setEnabled(GetParamValue(QStringLiteral("SCANEXPAND"), gParams) == QLatin1String("1"));
}

void frmScanMonitor::ResetMonitorState(bool monitorOn)
{
    gMessagesOn = true;
    gMsgMonitorOn = monitorOn;
    pageHost()->SetMenuItemEnabled(QStringLiteral("mnuToolTstOn"), true);
    pageHost()->SetMenuItemEnabled(QStringLiteral("mnuToolTstOff"), true);
    // A log still open keeps its menu in the logging state.
    SetItems(1, -1, 0, gMessagesLogFile ? 0 : 1, gMessagesLogFile ? 0 : 1, gMessagesLogFile ? 1 : 0);
    // Same rule for the second list and its log.
    SetItems(2, -1, 0, gMsgMonitorLogFile ? 0 : 1, gMsgMonitorLogFile ? 0 : 1, gMsgMonitorLogFile ? 1 : 0);
}

// ------------------------------------------------------------ popup menus

void frmScanMonitor::mnuPopupClear_Click() { RevText->clear(); }
void frmScanMonitor::mnuPopupClear2_Click() { MsgMonitorList->clear(); }

void frmScanMonitor::mnuPopupStart_Click()
{
    // The value is taken before the flag changes, since DiagEnableValue expects the flags as they
    // stood before the action.
    const int v = DiagEnableValue(MonitorAction::MessagesStart, gMsgMonitorSource, gMessagesOn, gMsgMonitorOn);
    gMessagesOn = true;
    // Start is disabled and Stop enabled; Clear and the logging items are left as they are.
    SetItems(1, -1, 0, 1, -1, -1);
    SendDiagEnable(v);
}

void frmScanMonitor::mnuPopupStop_Click()
{
    // With src 1 and the monitor on, this gives 22; with the monitor off it gives 6.
    const int v = DiagEnableValue(MonitorAction::MessagesStop, gMsgMonitorSource, gMessagesOn, gMsgMonitorOn);
    gMessagesOn = false;
    SetItems(1, -1, 1, 0, -1, -1);
    SetWhite(RevText);
    SendDiagEnable(v);
}

void frmScanMonitor::mnuPopupStart2_Click()
{
    // With src 1 and messages on, this gives 31; with messages off it gives 22.
    const int v = DiagEnableValue(MonitorAction::MonitorStart, gMsgMonitorSource, gMessagesOn, gMsgMonitorOn);
    gMsgMonitorOn = true;
    SetItems(2, -1, 0, 1, -1, -1);
    SendDiagEnable(v);
}

void frmScanMonitor::mnuPopupStop2_Click()
{
    // MonitorStop ignores the port and sends only 15 or 6.
    const int v = DiagEnableValue(MonitorAction::MonitorStop, gMsgMonitorSource, gMessagesOn, gMsgMonitorOn);
    gMsgMonitorOn = false;
    SetItems(2, -1, 1, 0, -1, -1);
    SetWhite(MsgMonitorList);
    SendDiagEnable(v);
}

void frmScanMonitor::mnuPopupStartLogging_Click() { StartLogging(true); }
void frmScanMonitor::mnuPopupStartLogging2_Click() { StartLogging(false); }
void frmScanMonitor::mnuPopupStopLogging_Click() { StopLogging(true); }
void frmScanMonitor::mnuPopupStopLogging2_Click() { StopLogging(false); }

void frmScanMonitor::StartLogging(bool messages)
{
    // A reference to the global, so every write below changes gMessagesLogFile or
    // gMsgMonitorLogFile directly.
    int16_t& file = messages ? gMessagesLogFile : gMsgMonitorLogFile;
    const int menu = messages ? 1 : 2;
    // One log per list; Start Logging on a list that already logs does nothing.
    if (file != 0)
        return;
    QPointer<frmScanMonitor> self(this);
    const QString path = GetSaveFileName(QStringLiteral("Logging Message to disk"), kLogFilter);
    // An empty path means the dialog was cancelled. self is checked because the page may be
    // destroyed while the dialog is open.
    if (path.isEmpty() || !self)
        return;
    QString error;
    const int16_t number = OpenMonitorLog(path, &error);
    bool ok = number != 0;
    if (ok) {
        // The number is stored before the header is written, so a failed write can be closed and
        // reset below.
        file = number;
        const QString head = MonitorLogHeader(messages, gConnected == ConnNetwork, gCurrentIp, gComPortIndex,
                                              timeSource()->wallClock());
        ok = WriteMonitorLogLine(number, head);
        if (!ok)
            error = QStringLiteral("Write error");
    }
    // On any failure the file is closed if it was opened and the global goes back to 0. Afterwards
    // every item but Stop Logging is enabled.
    if (!ok) {
        if (number != 0)
            CloseMonitorLog(number);
        file = 0;
        MsgBox(error + QStringLiteral(" while trying to open ") + path + QStringLiteral(" for writing."),
               MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Error"));
        if (self)
            SetItems(menu, 1, 1, 1, 1, 0);
        return;
    }
    // A log that opens also starts that list's output through its Start handler, which sends
    // DIAGENABLE.
    if (messages)
        mnuPopupStart_Click();
    else
        mnuPopupStart2_Click();
    // While logging, only Stop Logging is enabled.
    if (self)
        SetItems(menu, 0, 0, 0, 0, 1);
}

void frmScanMonitor::StopLogging(bool messages)
{
    int16_t& file = messages ? gMessagesLogFile : gMsgMonitorLogFile;
    if (file != 0) {
        // The footer line goes in before the file is closed.
        WriteMonitorLogLine(file, MonitorLogFooter(timeSource()->wallClock()));
        CloseMonitorLog(file);
        file = 0;
        SetWhite(messages ? RevText : MsgMonitorList);
    }
    // The items are set even when no log was open: Clear, Stop and Start Logging are enabled,
    // Start and Stop Logging disabled.
    SetItems(messages ? 1 : 2, 1, 0, 1, 1, 0);
}

// ------------------------------------------------------------ leaving

void frmScanMonitor::OnUnloaded()
{
    // A page switch inside the wait below may unload this page again: the
    // first run does the work.
    if (m_leaving)
        return;
    // Set before the message box and the wait below, either of which can re-enter this method.
    m_leaving = true;
    QPointer<frmScanMonitor> self(this);
    if (gMessagesLogFile != 0 || gMsgMonitorLogFile != 0) {
        MsgBox(QStringLiteral("Logging is stopped when you leave scan monitor form."), MsgButtons::Ok,
               MsgIcon::Information, QStringLiteral("Warning"));
        if (self) {
            // These handlers also write the end lines and reset the menus.
            mnuPopupStopLogging_Click();
            mnuPopupStopLogging2_Click();
        } else {
            // The page went while the box was open: its end lines still go out.
            for (int16_t* f : {&gMessagesLogFile, &gMsgMonitorLogFile}) {
                if (*f != 0) {
                    WriteMonitorLogLine(*f, MonitorLogFooter(timeSource()->wallClock()));
                    CloseMonitorLog(*f);
                    *f = 0;
                }
            }
        }
    }
    // Reverses the SetItemEnable(false) from OnActivate.
    pageHost()->SetItemEnable(true);
    if (gConnected != ConnNone) {
        // Sends DIAGENABLE with the text "00" rather than a DiagEnableValue, waits for the
        // exchange, and then forces the link idle.
        SendCommand(QStringLiteral("DIAGENABLE"), QStringLiteral("00"), true);
        WaitWhileBusy(2000);
        ForceLinkIdle();
        pageHost()->StatusStrip().SetToolbarEnabled(true);
    }
    // Unload: only globals from here on (the page may be gone).
    pageHost()->SetMenuItemEnabled(QStringLiteral("mnuToolTstOn"), false);
    pageHost()->SetMenuItemEnabled(QStringLiteral("mnuToolTstOff"), false);
    // Any log still open at this point is closed without an end line.
    for (int16_t* f : {&gMessagesLogFile, &gMsgMonitorLogFile}) {
        if (*f != 0) {
            CloseMonitorLog(*f);
            *f = 0;
        }
    }
}
