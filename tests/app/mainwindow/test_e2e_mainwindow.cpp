// The retrieve and the save through the real main window (its timers, status
// strip, RefreshAll and pages), the real libTessway.so and the simulated
// scanner over loopback TCP.
#include "connection/commlink.h"
#include "e2e_fixture.h"
#include "mainwindow/frmmdimain.h"
#include "model/globals.h"
#include "mainwindow/paramcompare.h"
#include "connection/retrieve.h"
#include "connection/save.h"
#include "scanner_sim.h"
#include "scripted_dialogs.h"
#include "common/settingsstore.h"
#include "common/timesource.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

class MainWindowEndToEnd : public ::testing::Test {
protected:
    void start(double scale = 1.0)
    {
        ASSERT_TRUE(dir.isValid());
        // Only a scale other than 1.0 installs a scaled clock, and it is installed before the
        // window is built; the dump time-out test passes 0.01.
        if (scale != 1.0) {
            scaled = std::make_unique<ScaledTimeSource>(scale);
            setTimeSource(scaled.get());
        }
        ASSERT_TRUE(PrepareProgramDir(dir, "DUMPALL=2\r\nSCANARMREV=42\r\nSCANOPTIONS=1\r\n"));
        qunsetenv("TESSWAY_REPLY_TIMEOUT_MS"); // the library's own 2-s acknowledge wait
        // The window loads the program folder just written, whose three lines give the count of 3
        // checked below.
        win = std::make_unique<frmMDIMain>();
        ASSERT_EQ(gParams.Count, 3);

        ovrinsim::ParamList p = {{"SCANARMREV", "42"}, {"SCANOPTIONS", "1"}};
        // SCANARMREV and SCANOPTIONS plus PARAM2 to PARAM998 give the simulator 2 + 997 = 999
        // parameters, each valued by its own number.
        for (int i = 2; i < 999; ++i)
            p.append({QStringLiteral("PARAM%1").arg(i), QString::number(i)});
        sim.setParams(p);
        // Port 0 lets the system pick a free port, which tcpPort() reads back for the connection.
        ASSERT_TRUE(sim.listenTcp(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        ASSERT_EQ(gCommLib.OpenConnection("127.0.0.1", sim.tcpPort(), 1000), 1);
        gConnected = ConnNetwork;
    }
    void TearDown() override
    {
        // The window goes first and its deferred deletions are flushed before the globals return
        // to no connection and an idle link, so the next test starts from the same state.
        win.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gConnected = ConnNone;
        gLinkState = LinkIdle;
        setTimeSource(nullptr);
        ForgetProgramDir();
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    ScannerSim sim;
    std::unique_ptr<ScaledTimeSource> scaled;
    std::unique_ptr<frmMDIMain> win;
};

TEST_F(MainWindowEndToEnd, RetrieveAndSave999)
{
    start();
    ASSERT_TRUE(RetrieveAllFromScanner());
    ASSERT_EQ(gParams.Count, 1000);
    EXPECT_EQ(gParams.Names[999], QStringLiteral("PARAM998"));
    EXPECT_TRUE(gOptTracking); // RefreshAll ran on the new set
    EXPECT_EQ(gLinkState, LinkIdle);
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // The override makes the scanner echo 70 for PARAM7, so the comparison box lists just that row
    // with the echoed and the sent value, while the working set keeps 7.
    sim.setEchoOverride(QStringLiteral("PARAM7"), QStringLiteral("70"));
    CompareBoxCloser compare;
    sim.clearLog();
    SaveParamsToScanner(gParams);
    compare.stop();
    EXPECT_EQ(compare.rows, (QList<QStringList>{{"1", "PARAM7", "70", "7"}}));
    // The wire log holds 1000 lines and its last one is SAVEHEAD.
    EXPECT_EQ(sim.wireLogText().size(), 1000);
    EXPECT_EQ(sim.wireLogText().last(), QStringLiteral("SAVEHEAD"));
    EXPECT_EQ(gScannerParams.Count, 1000);
    EXPECT_EQ(GetParamValue("PARAM7", gParams), QStringLiteral("7"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(MainWindowEndToEnd, SaveheadRebootLeavesTheTreeOnConnectAndThePageAsItWas)
{
    start();
    ASSERT_TRUE(RetrieveAllFromScanner());
    const QStringList keys = win->TreeKeys();
    ASSERT_GE(keys.size(), 2);
    ASSERT_EQ(keys.first(), QStringLiteral("Connect"));
    win->SelectTreeKey(keys[1]);
    ASSERT_EQ(win->SelectedTreeKey(), keys[1]);
    const QString page = win->CurrentPageName();

    // A REBOOT reply to SAVEHEAD raises one Reconnect box and drops the connection; the tree goes
    // back to Connect, yet the page shown before stays.
    sim.setCommandReply(QStringLiteral("SAVEHEAD"), QStringLiteral("REBOOT"));
    SaveParamsToScanner(gParams);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Reconnect"));
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_EQ(win->SelectedTreeKey(), QStringLiteral("Connect"));
    EXPECT_EQ(win->CurrentPageName(), page);
}

TEST_F(MainWindowEndToEnd, DumpTimeOutReportedByTheClockTick)
{
    start(0.01);
    // With time at 0.01 scale and the dump cut after 10 entries, the retrieve still returns true
    // and leaves the set as it was; the error appears only from a later clock tick, hence the
    // wait.
    sim.faults().dumpCutAfter = 10;
    const ParamSet before = gParams;
    EXPECT_TRUE(RetrieveAllFromScanner());
    EXPECT_EQ(gParams.Count, before.Count);
    EXPECT_EQ(gParams.Names[1], before.Names[1]);
    WaitUntil([&] { return !dialogs.shown().isEmpty(); });
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral(
                                   "Found error(s) while receiving parameters (Bad format/checksum/invalid length and etc.).")});
}

} // namespace
