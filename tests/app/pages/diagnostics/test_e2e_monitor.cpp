// End to end: the scan monitor and the log viewer in the real main window,
// through the real libTessway.so, against the simulated scanner sending its
// diagnostic frames over loopback TCP while the monitor is switched on.
#include "connection/commlink.h"
#include "e2e_fixture.h"
#include "common/flashled.h"
#include "common/settingsstore.h"
#include "mainwindow/frmmdimain.h"
#include "model/globals.h"
#include "pages/diagnostics/frmlogviewer.h"
#include "pages/diagnostics/frmscanmonitor.h"
#include "scanner_sim.h"
#include "scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

class MonitorEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(PrepareProgramDir(dir, "DUMPALL=2\r\nSCANARMREV=42\r\nSCANEXPAND=1\r\n"));
        qunsetenv("TESSWAY_REPLY_TIMEOUT_MS"); // the library's own 2-s acknowledge wait
        gMessagesOn = false;
        gMsgMonitorOn = false;
        win = std::make_unique<frmMDIMain>();
        sim.setDiagInterval(20);
        ASSERT_TRUE(sim.listenTcp(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        ASSERT_EQ(gCommLib.OpenConnection("127.0.0.1", sim.tcpPort(), 1000), 1);
        gConnected = ConnNetwork;
        gCurrentIp = QStringLiteral("127.0.0.1");
        ASSERT_TRUE(WaitUntil([&] { return sim.tcpClientConnected(); }));
    }
    void TearDown() override
    {
        win.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CloseCommLink();
        gConnected = ConnNone;
        gLinkState = LinkIdle;
        ForgetProgramDir();
    }
    void Click(const QString& key)
    {
        win->SelectTreeKey(key);
        win->treOptions_NodeClick(key);
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    ScannerSim sim;
    std::unique_ptr<frmMDIMain> win;
};

TEST_F(MonitorEndToEnd, DiagnosticsFolderOpensTheMonitorWhichShowsLogsAndSwitchesOff)
{
    Click("Diagnostics"); // the folder page passes on to its first child
    auto* mon = qobject_cast<frmScanMonitor*>(win->CurrentPage());
    ASSERT_NE(mon, nullptr);
    EXPECT_EQ(win->SelectedTreeKey(), "ScannerMonitor");
    EXPECT_TRUE(win->Item("mnuToolTstOn")->isEnabled());
    EXPECT_FALSE(win->Item("mnuLoadParamFromScanner")->isEnabled());
    EXPECT_TRUE(mon->WhatMsgOpt[2]->isEnabled()); // SCANEXPAND is "1"

    // Codes, lamps and statistics arrive while the monitor is on.
    ASSERT_TRUE(WaitUntil([&] { return mon->RevText->count() >= 5 && !mon->ScanTrigTxt->text().isEmpty(); }));
    EXPECT_EQ(mon->ScanTrigTxt->text(), " 3");
    EXPECT_EQ(mon->MsgMonitorList->count(), 0); // source "None"

    // The port's messages once a port is chosen.
    mon->WhatMsgOpt[1]->click();
    ASSERT_TRUE(WaitUntil([&] { return mon->MsgMonitorList->count() >= 3; }));
    EXPECT_TRUE(mon->MsgMonitorList->item(0)->text().startsWith("PORT1 MSG "));

    // The codes logged to a file while they arrive.
    const QString path = dir.filePath("codes.log");
    dialogs.answer(MsgResult::Ok, path);
    mon->mnuPopupStartLogging->trigger();
    ASSERT_NE(gMessagesLogFile, 0);
    const int before = mon->RevText->count();
    ASSERT_TRUE(WaitUntil([&] { return mon->RevText->count() >= before + 10; }));

    // Leaving: the message, the end line, "00" and the stream stops.
    dialogs.answer(MsgResult::Ok);
    Click("LogViewer");
    EXPECT_EQ(win->CurrentPageName(), "frmLogViewer");
    EXPECT_TRUE(dialogs.texts().contains("Logging is stopped when you leave scan monitor form."));
    EXPECT_FALSE(win->Item("mnuToolTstOn")->isEnabled());
    // A clock tick inside the leaving exchange still saw the monitor; the next one enables them.
    EXPECT_TRUE(WaitUntil([&] { return win->Item("mnuLoadParamFromScanner")->isEnabled(); }));
    EXPECT_FALSE(sim.diagStreaming());
    const QStringList wire = sim.wireLogText();
    EXPECT_EQ(wire.first(), "DIAGENABLE= 0");
    EXPECT_TRUE(wire.contains("DIAGENABLE= 15"));
    EXPECT_TRUE(wire.contains("DIAGENABLE= 31"));
    EXPECT_EQ(wire.last(), "DIAGENABLE=00");

    // The file: header, a run of codes exactly as sent, the end line.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_EQ(lines.takeLast(), QByteArray());
    ASSERT_GE(lines.size(), 12);
    EXPECT_TRUE(lines.first().startsWith("Begin logging Ovrin message at IP address: 127.0.0.1 on "));
    EXPECT_TRUE(lines.last().startsWith("Logging ended on "));
    for (const QByteArray& l : lines)
        EXPECT_TRUE(l.endsWith('\r'));
    const QStringList sent = sim.diagBarcodesSent();
    const int first = int(sent.indexOf(QString::fromLatin1(lines[1].chopped(1))));
    ASSERT_GE(first, 0);
    for (int i = 1; i < lines.size() - 1; ++i)
        EXPECT_EQ(QString::fromLatin1(lines[i].chopped(1)), sent.value(first + i - 1)) << i;

    // The log viewer lists a multi-line reply.
    sim.setMultiLineReply("DISPMSGLOG", {"BOOT=ok", "ERR"});
    auto* viewer = qobject_cast<frmLogViewer*>(win->CurrentPage());
    ASSERT_NE(viewer, nullptr);
    viewer->MsgLogBtn->click();
    EXPECT_EQ(viewer->Lines(), (QStringList{"DISPMSGLOG=2", "BOOT=ok", "ERR"}));
    // Tools > Save LogView to File saves it.
    const QString saved = dir.filePath("view.log");
    dialogs.answer(MsgResult::Ok, saved);
    win->Item("mnuToolSaveLogView")->trigger();
    QFile v(saved);
    ASSERT_TRUE(v.open(QIODevice::ReadOnly));
    EXPECT_EQ(v.readAll(), QByteArray("DISPMSGLOG=2\r\nBOOT=ok\r\nERR\r\n"));
}

} // namespace

namespace {

// Each button of the log viewer, and a typed DISP command, against the
// simulated scanner's own answers: every one lists what the scanner sent.
TEST_F(MonitorEndToEnd, EveryLogViewerButtonListsTheSimulatorsReply)
{
    Click("LogViewer");
    auto* viewer = qobject_cast<frmLogViewer*>(win->CurrentPage());
    ASSERT_NE(viewer, nullptr);
    struct Case {
        QPushButton* button;
        const char* typed;
        QStringList lines;
    } cases[] = {
        {viewer->ReadRateBtn, nullptr,
         {"DISPREADRATE=4", "Triggers=2000", "Good reads=1950", "No reads=50", "Read rate=97.5 %"}},
        {viewer->SymCntBtn, nullptr,
         {"DISPCOUNTS=5", "Power ups=12", "Triggers=2000", "Good reads=1950", "No reads=50", "Multiple reads=3"}},
        {viewer->MsgLogBtn, nullptr,
         {"DISPMSGLOG=3", "0001 POWER UP", "0002 NETWORK LINK UP", "0003 PARAMETERS SAVED"}},
        {viewer->SendBtn, "disp enet",
         {"DISPENET=4", "IP address=192.168.1.100", "Subnet mask=255.255.255.0", "Gateway=0.0.0.0", "Link=UP"}},
        {viewer->SendBtn, "disp what", {"DISPWHAT=1", "No such display: WHAT"}},
        {viewer->ClearBtn, nullptr, {"CLEARALL=OK"}},
        // Cleared: the counters are back to 0 and the message log starts anew.
        {viewer->SymCntBtn, nullptr,
         {"DISPCOUNTS=5", "Power ups=0", "Triggers=0", "Good reads=0", "No reads=0", "Multiple reads=0"}},
        {viewer->MsgLogBtn, nullptr, {"DISPMSGLOG=1", "0001 LOG CLEARED"}},
    };
    for (const Case& c : cases) {
        if (c.typed)
            viewer->SendTxt->setText(QString::fromLatin1(c.typed));
        c.button->click();
        EXPECT_EQ(viewer->Lines(), c.lines) << c.button->objectName().toStdString();
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

// Enter in the command box sends what the box holds, as the Send button does:
// one send per Enter, the simulator's reply listed; on an empty box it sends
// nothing and the list stays.
TEST_F(MonitorEndToEnd, EnterInTheCommandBoxSendsAsTheSendButtonDoes)
{
    Click("LogViewer");
    auto* viewer = qobject_cast<frmLogViewer*>(win->CurrentPage());
    ASSERT_NE(viewer, nullptr);
    const QStringList enet = {"DISPENET=4", "IP address=192.168.1.100", "Subnet mask=255.255.255.0",
                              "Gateway=0.0.0.0", "Link=UP"};
    const auto sends = [this] { return sim.wireLogText().filter(QRegularExpression("^DISP")); };
    sim.clearLog();

    QTest::keyClicks(viewer->SendTxt, "DISP ENET");
    QTest::keyClick(viewer->SendTxt, Qt::Key_Return);
    EXPECT_EQ(sends(), QStringList{"DISPENET="});
    EXPECT_EQ(viewer->SendTxt->text(), "DISPENET");
    EXPECT_EQ(viewer->Lines(), enet);

    // The keypad's Enter too; the box's text is sent again.
    QTest::keyClick(viewer->SendTxt, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(sends(), (QStringList{"DISPENET=", "DISPENET="}));
    EXPECT_EQ(viewer->Lines(), enet);

    viewer->SendTxt->clear();
    QTest::keyClick(viewer->SendTxt, Qt::Key_Return);
    EXPECT_EQ(sends().size(), 2);
    EXPECT_EQ(viewer->Lines(), enet);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

} // namespace
