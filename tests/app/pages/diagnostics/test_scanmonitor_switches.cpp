// The scan monitor's switches: the DIAGENABLE values, the popup menus'
// items, the two log files byte for byte, leaving the page.
#include "diag_fixture.h"

#include "pages/diagnostics/frmscanmonitor.h"
#include "pages/diagnostics/monitordecode.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

using ScanMonitorSwitches = DiagPageTest<frmScanMonitor>;

// The blank before the number matches DiagEnableText(63), which gives " 63".
QString Diag(int v) { return QStringLiteral("DIAGENABLE= ") + QString::number(v); }

QString Items(frmScanMonitor* p, int menu)
{
    QString out;
    // Menu 1 is the first list's popup, and any other number the second's. Actions are read in the
    // order Clear, Start, Stop, Start logging, Stop logging, so "TFTTF" means Start and Stop
    // logging are disabled.
    const QList<QAction*> items = menu == 1 ? QList<QAction*>{p->mnuPopupClear, p->mnuPopupStart, p->mnuPopupStop,
                                                              p->mnuPopupStartLogging, p->mnuPopupStopLogging}
                                            : QList<QAction*>{p->mnuPopupClear2, p->mnuPopupStart2, p->mnuPopupStop2,
                                                              p->mnuPopupStartLogging2, p->mnuPopupStopLogging2};
    for (QAction* a : items)
        out += a->isEnabled() ? 'T' : 'F';
    return out;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened yields "<missing>". Byte comparisons then fail visibly instead
    // of matching an empty expectation.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(DiagEnableRule, ValueOfEachAction)
{
    using A = MonitorAction;
    struct Case {
        A action;
        int src;
        bool msg, mon;
        int index;
        int v;
    } cases[] = {
        {A::Activate, 3, false, false, 0, 63},     {A::Activate, 0, true, true, 0, 15},
        {A::MessagesStop, 1, true, true, 0, 22},   {A::MessagesStart, 1, false, true, 0, 31},
        {A::MessagesStart, 1, false, false, 0, 15}, {A::MessagesStop, 1, true, false, 0, 6},
        {A::MonitorStop, 2, true, true, 0, 15},    {A::MonitorStop, 2, false, true, 0, 6},
        {A::MonitorStart, 4, true, false, 0, 79},  {A::MonitorStart, 4, false, false, 0, 70},
        {A::PortChange, 0, true, true, 2, 47},     {A::PortChange, 0, false, true, 2, 32},
        {A::PortChange, 0, true, false, 2, 15},    {A::PortChange, 0, false, false, 2, 0},
    };
    // The values are checked as given. MonitorStart on source 4 gives 79 with messages on and 70
    // with them off. PortChange on index 2 gives 47, 32, 15 and 0 across the four on/off pairs.
    for (const Case& c : cases)
        EXPECT_EQ(DiagEnableValue(c.action, c.src, c.msg, c.mon, c.index), c.v) << int(c.action) << " " << c.src;
    EXPECT_EQ(DiagEnableText(63), " 63");
}

TEST_F(ScanMonitorSwitches, ActivationWithAConnectionSendsSourceAndResetsTheMenus)
{
    gMsgMonitorSource = 3;
    SetParam("SCANEXPAND", "0");
    // Show sends a port click with both lists off, Diag(0), and then activation on source 3. The
    // table gives 63 for Activate with source 3.
    Show();
    // The port click at load (both lists off), then the activation.
    EXPECT_EQ(Sent(), (QStringList{Diag(0), Diag(63)}));
    EXPECT_TRUE(gMessagesOn);
    EXPECT_TRUE(gMsgMonitorOn);
    EXPECT_TRUE(page->WhatMsgOpt[3]->isChecked());
    EXPECT_EQ(Items(page, 1), "TFTTF");
    EXPECT_EQ(Items(page, 2), "TFTTF");
    EXPECT_TRUE(host.calls.contains("SetMenuItemEnabled(mnuToolTstOn,1)"));
    EXPECT_TRUE(host.calls.contains("SetMenuItemEnabled(mnuToolTstOff,1)"));
    EXPECT_TRUE(host.calls.contains("SetItemEnable(0)"));
    // SCANEXPAND is not "1": Com Port #2 is not offered.
    EXPECT_FALSE(page->WhatMsgOpt[2]->isEnabled());
}

TEST_F(ScanMonitorSwitches, FirstOpeningWithoutAConnectionTriesOnceAndSaysSo)
{
    gConnected = ConnNone;
    SetParam("SCANEXPAND", "1");
    dialogs.answer(MsgResult::Ok);
    Show();
    EXPECT_EQ(dialogs.texts(), QStringList{"Not connected to Ovrin."});
    EXPECT_EQ(Sent(), QStringList{});
    EXPECT_FALSE(gMessagesOn);
    // Without a connection the activation sends nothing, so the menus keep their starting state
    // with all items enabled.
    EXPECT_EQ(Items(page, 1), "TTTTT"); // as at program start
    // SCANEXPAND is "1" here, so Com Port #2 is offered.
    EXPECT_TRUE(page->WhatMsgOpt[2]->isEnabled());
    EXPECT_FALSE(host.calls.contains("SetMenuItemEnabled(mnuToolTstOn,1)"));
    ASSERT_TRUE(Leave()); // nothing sent when left without a connection
    EXPECT_EQ(Sent(), QStringList{});
}

TEST_F(ScanMonitorSwitches, PopupMenusAndPortButtonsSendTheTableValues)
{
    gMsgMonitorSource = 1;
    Show();
    link->sent.clear();
    page->mnuPopupStop->trigger();    // codes off, monitor on source 1
    EXPECT_EQ(Items(page, 1), "TTFTF");
    page->mnuPopupStart->trigger();
    page->mnuPopupStop2->trigger();   // monitor off while codes run
    page->mnuPopupStop->trigger();    // both off
    EXPECT_FALSE(page->mnuPopupStop2->isEnabled());
    gMsgMonitorSource = 4;
    page->mnuPopupStart2->trigger();
    page->WhatMsgOpt[3]->click();     // monitor runs, codes stopped
    page->mnuPopupStart->trigger();
    page->WhatMsgOpt[3]->click();     // already selected: nothing
    // Traced through the table. Stop with both lists running gives 22. Start with only the monitor
    // running gives 31. Stop2 gives 15. Stop with only messages running gives 6. Start2 on source
    // 4 with messages off gives 70. The click on source 3 gives 48, and Start then gives 63. The
    // second click on an already chosen source sends nothing.
    EXPECT_EQ(Sent(), (QStringList{Diag(22), Diag(31), Diag(15), Diag(6), Diag(70), Diag(48), Diag(63)}));
    EXPECT_EQ(gMsgMonitorSource, 3);
    EXPECT_EQ(Items(page, 2), "TFTTF");
}

TEST_F(ScanMonitorSwitches, PortChangeEmptiesTheMonitorList)
{
    Show();
    page->UpdateParam("MONITOR", "x");
    page->UpdateParam("DIAGBARCODE", "y");
    page->WhatMsgOpt[1]->click();
    // A port change empties only the monitor list; the code list keeps its line.
    EXPECT_EQ(page->MsgMonitorList->count(), 0);
    EXPECT_EQ(page->RevText->count(), 1);
    EXPECT_EQ(Sent().last(), Diag(31));
}

TEST_F(ScanMonitorSwitches, LogFilesByteForByte)
{
    QTemporaryDir dir;
    const QString codes = dir.filePath("codes.log");
    const QString mon = dir.filePath("mon.log");
    gComPortIndex = 1;
    Show();
    link->sent.clear();

    dialogs.answer(MsgResult::Ok, codes);
    page->mnuPopupStartLogging->trigger();
    EXPECT_EQ(dialogs.shown().last().title, "Logging Message to disk");
    EXPECT_EQ(dialogs.shown().last().filter, "Log File (*.log)|*.log");
    // A nonzero file handle means the log is open. While it runs, only Stop logging is enabled
    // ("FFFFT").
    EXPECT_NE(gMessagesLogFile, 0);
    EXPECT_EQ(Items(page, 1), "FFFFT");
    EXPECT_EQ(Sent(), QStringList{Diag(15)}); // Start ran on the way

    // The monitor log is started after the connection is set to serial. So its header names a com
    // port, while the codes log, started before, names an address.
    gConnected = ConnSerial;
    dialogs.answer(MsgResult::Ok, mon);
    page->mnuPopupStartLogging2->trigger();
    page->UpdateParam("DIAGBARCODE", "0123456789");
    page->UpdateParam("MONITOR", "<STX>ABC");
    page->UpdateParam("DIAGLED", "5"); // no lamp data in a log
    // An empty DIAGBARCODE is written as an empty CR LF line, and the DIAGLED value is not written
    // at all. The background turns yellow while a list is being logged.
    page->UpdateParam("DIAGBARCODE", "");
    EXPECT_EQ(frmScanMonitor::ListBackColor(page->RevText), QColor(255, 255, 0));

    // The footer's time is 61 seconds after the header's.
    time.advance(61000);
    page->mnuPopupStopLogging->trigger();
    EXPECT_EQ(gMessagesLogFile, 0);
    EXPECT_EQ(frmScanMonitor::ListBackColor(page->RevText), QColor(255, 255, 255));
    // Stopping one log turns only that list white again; the monitor log keeps running.
    EXPECT_EQ(frmScanMonitor::ListBackColor(page->MsgMonitorList), QColor(255, 255, 0)); // the other log runs on
    EXPECT_EQ(Items(page, 1), "TFTTF");

    EXPECT_EQ(ReadAll(codes), QByteArray("Begin logging Ovrin message at IP address: 192.168.100.7 on 12/17/26 "
                                         "1:05:09 PM\r\n0123456789\r\n\r\nLogging ended on 12/17/26 1:06:10 PM\r\n"));

    // Leaving with a log open: one message, then its end line; "00" goes out.
    dialogs.answer(MsgResult::Ok);
    link->sent.clear();
    ASSERT_TRUE(Leave());
    EXPECT_EQ(dialogs.texts().last(), "Logging is stopped when you leave scan monitor form.");
    EXPECT_EQ(dialogs.shown().last().title, "Warning");
    // The leaving payload "00" has no blank before it, unlike the Diag values.
    EXPECT_EQ(Sent(), QStringList{"DIAGENABLE=00"});
    EXPECT_EQ(gMsgMonitorLogFile, 0);
    // gComPortIndex 1 is printed as port # 2.
    EXPECT_EQ(ReadAll(mon), QByteArray("Begin messege monitor logging com port # 2 on 12/17/26 1:05:09 PM\r\n"
                                       "<STX>ABC\r\nLogging ended on 12/17/26 1:06:10 PM\r\n"));
    EXPECT_TRUE(host.calls.contains("SetItemEnable(1)"));
    EXPECT_EQ(host.calls.last(), "SetMenuItemEnabled(mnuToolTstOff,0)");
}

TEST_F(ScanMonitorSwitches, LogHeadersByConnection)
{
    const QDateTime t(QDate(2026, 1, 5), QTime(9, 0, 0));
    // A port index of 1 prints as # 2. Dates come out as month/day/two-digit year, with a 12-hour
    // clock and AM/PM.
    EXPECT_EQ(MonitorLogHeader(true, false, "1.2.3.4", 1, t),
              "Begin logging Ovrin message connected on com port # 2 on 1/5/26 9:00:00 AM");
    EXPECT_EQ(MonitorLogHeader(false, true, "1.2.3.4", 0, t),
              "Begin messege monitor logging IP address: 1.2.3.4 on 1/5/26 9:00:00 AM");
}

TEST_F(ScanMonitorSwitches, StartLoggingCancelledOrFailingLeavesNoLog)
{
    Show();
    link->sent.clear();
    // Stopping the code list first puts menu 1 in the "TTFTF" state that cancelling is then shown
    // to keep.
    page->mnuPopupStop->trigger();
    link->sent.clear();
    dialogs.answer(MsgResult::Cancel); // cancelled: nothing changes, nothing sent
    page->mnuPopupStartLogging->trigger();
    EXPECT_EQ(Sent(), QStringList{});
    EXPECT_EQ(Items(page, 1), "TTFTF");

    // The millisecond stamp makes the missing folder's name unique, so the open is sure to fail.
    const QString bad = QStringLiteral("/nonexistent-dir-%1/x.log").arg(qint64(QDateTime::currentMSecsSinceEpoch()));
    dialogs.answer(MsgResult::Ok, bad);
    dialogs.answer(MsgResult::Ok);
    page->mnuPopupStartLogging->trigger();
    ASSERT_EQ(dialogs.shown().size(), 3); // cancelled dialog, dialog, error
    EXPECT_TRUE(dialogs.texts().last().endsWith(" while trying to open " + bad + " for writing."))
        << dialogs.texts().last().toStdString();
    EXPECT_EQ(dialogs.shown().last().title, "Error");
    EXPECT_EQ(gMessagesLogFile, 0);
    EXPECT_FALSE(gMessagesOn);         // the list's flag as before
    EXPECT_EQ(Sent(), QStringList{});  // and nothing sent
    // After the failure Start is enabled again, because the list was stopped, and Stop logging
    // stays disabled.
    EXPECT_EQ(Items(page, 1), "TTTTF");
    EXPECT_FALSE(QFile::exists(bad));
}

// The log file opens but its first line cannot be written (a full disk):
// the user is told, no log runs, the list goes on showing what arrives, and
// the next log started works.
TEST_F(ScanMonitorSwitches, ALogWhoseFirstWriteFailsIsToldAndLeavesMonitoringAsItWas)
{
    // /dev/full can be opened, but every write to it fails for lack of space. Where it is absent,
    // the test is skipped.
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    QTemporaryDir dir;
    Show();
    struct Case {
        const char* name;
        int menu;
        QAction* start;
        QAction* stop;
        QListWidget* list;
        const char* cmd;
        int16_t* file;
    } cases[] = {
        {"messages", 1, page->mnuPopupStartLogging, page->mnuPopupStopLogging, page->RevText, "DIAGBARCODE",
         &gMessagesLogFile},
        {"monitor", 2, page->mnuPopupStartLogging2, page->mnuPopupStopLogging2, page->MsgMonitorList, "MONITOR",
         &gMsgMonitorLogFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The on/off flags are saved per case, so each failed start can be shown to leave them as
        // they were.
        const bool messagesOn = gMessagesOn;
        const bool monitorOn = gMsgMonitorOn;
        dialogs.clear();
        link->sent.clear();
        dialogs.answer(MsgResult::Ok, "/dev/full");
        dialogs.answer(MsgResult::Ok);
        c.start->trigger();
        ASSERT_EQ(dialogs.shown().size(), 2) << dialogs.texts().join('|').toStdString();
        // Unlike the failed open, the write failure's text begins with "Write error".
        EXPECT_EQ(dialogs.shown()[1].text, "Write error while trying to open /dev/full for writing.");
        EXPECT_EQ(dialogs.shown()[1].title, "Error");
        EXPECT_EQ(dialogs.shown()[1].icon, MsgIcon::Critical);
        EXPECT_EQ(*c.file, 0);
        EXPECT_EQ(Sent(), QStringList{}); // the list is not started on the way
        EXPECT_EQ(gMessagesOn, messagesOn);
        EXPECT_EQ(gMsgMonitorOn, monitorOn);
        EXPECT_EQ(Items(page, c.menu), "TTTTF");

        // What arrives is still shown, and the list is not marked as logged.
        const int before = c.list->count();
        page->UpdateParam(c.cmd, "after the failed log");
        EXPECT_EQ(c.list->count(), before + 1);
        // A white background shows that the failed log did not mark the list as logged.
        EXPECT_EQ(frmScanMonitor::ListBackColor(c.list), QColor(255, 255, 255));

        // A log on a good file starts as usual.
        const QString good = dir.filePath(QString(c.name) + ".log");
        dialogs.answer(MsgResult::Ok, good);
        c.start->trigger();
        EXPECT_NE(*c.file, 0);
        page->UpdateParam(c.cmd, "logged");
        c.stop->trigger();
        EXPECT_EQ(*c.file, 0);
        const QByteArray text = ReadAll(good);
        EXPECT_TRUE(text.startsWith("Begin ")) << text.toStdString();
        // The good log holds its header, the one logged line, and the footer written when logging
        // stops.
        EXPECT_TRUE(text.contains("\r\nlogged\r\nLogging ended on ")) << text.toStdString();
    }
}

TEST_F(ScanMonitorSwitches, PageDestroyedInsideTheLeavingWaitNeverCrashes)
{
    QTemporaryDir dir;
    Show();
    dialogs.answer(MsgResult::Ok, dir.filePath("a.log"));
    page->mnuPopupStartLogging->trigger();
    // The scanner's answer to "00" arrives only after a page switch deleted the page.
    link->onSend = [this](const QString& payload) {
        if (payload == "DIAGENABLE=00")
            Post([this] { delete page.data(); });
        link->answer(payload);
    };
    dialogs.answer(MsgResult::Ok);
    // Leave still returns true, closes the open log with its footer and disables the test menu
    // item, even though the page is gone.
    EXPECT_TRUE(Leave());
    EXPECT_TRUE(page.isNull());
    EXPECT_EQ(gLinkState, LinkIdle);
    EXPECT_EQ(gMessagesLogFile, 0);
    EXPECT_EQ(host.calls.last(), "SetMenuItemEnabled(mnuToolTstOff,0)");
    EXPECT_TRUE(ReadAll(dir.filePath("a.log")).contains("Logging ended on "));
}

TEST_F(ScanMonitorSwitches, PageDestroyedInsideTheActivationExchangeNeverCrashes)
{
    // The hook is installed before Show because the activation exchange runs inside Show. Diag(15)
    // is the activation payload here.
    link->onSend = [this](const QString& payload) {
        if (payload == Diag(15))
            Post([this] { delete page.data(); });
        link->answer(payload);
    };
    Show();
    EXPECT_TRUE(page.isNull());
    EXPECT_EQ(gLinkState, LinkIdle);
}

} // namespace
