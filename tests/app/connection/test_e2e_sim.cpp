// End to end: the program's exchange, retrieve and save through the real
// libTessway.so (bound by the program's own loader) against the simulated
// scanner, over loopback TCP and over a pty.
#include "connection/commlink.h"
#include "connection/connectflow.h"
#include "connection/exchangeclock.h"
#include "e2e_fixture.h"
#include "connection/exchange.h"
#include "fake_services.h"
#include "model/globals.h"
#include "mainwindow/paramcompare.h"
#include "connection/retrieve.h"
#include "connection/save.h"
#include "scanner_sim.h"
#include "connection/scannercommands.h"
#include "scripted_dialogs.h"
#include "common/timesource.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

enum class Transport { Tcp, Pty };

ovrinsim::ParamList ManyParams(int n)
{
    ovrinsim::ParamList p;
    p.append({QStringLiteral("SCANARMREV"), QStringLiteral("42")});
    for (int i = 1; i < n; ++i)
        p.append({QStringLiteral("PARAM%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("value %1").arg(i)});
    return p;
}

class SimEndToEnd : public ::testing::TestWithParam<Transport> {
protected:
    // scale < 1: the exchange's long timers run faster by that factor (the
    // waits for the simulator's answers keep their floor). libReplyMs: the
    // library's wait for an acknowledge (its own 2 s unless a test of a
    // silent scanner shortens it).
    void start(double scale = 1.0, int libReplyMs = 2000)
    {
        if (scale != 1.0) {
            scaled = std::make_unique<ScaledTimeSource>(scale);
            setTimeSource(scaled.get());
        }
        exchange = std::make_unique<ExchangeClock>();
        FollowLinkClosed();
        services = std::make_unique<FakeMainServices>();
        qputenv("TESSWAY_REPLY_TIMEOUT_MS", QByteArray::number(libReplyMs));
        SetCommLibPath(TesswayLibPath());
        ASSERT_TRUE(QFileInfo::exists(TesswayLibPath())) << TesswayLibPath().toStdString();
        ASSERT_TRUE(InitCommLink());
        sim.setParams(ManyParams(20));
        if (GetParam() == Transport::Tcp)
            ASSERT_TRUE(sim.listenTcp(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        else
            ASSERT_TRUE(sim.openPty());
        reopen();
        gFwRev42 = true;
        ClearParamSet(gParams);
        ClearParamSet(gScannerParams);
    }
    // Opens the program's link to the simulator (again).
    void reopen()
    {
        if (GetParam() == Transport::Tcp) {
            ASSERT_EQ(gCommLib.OpenConnection("127.0.0.1", sim.tcpPort(), 1000), 1);
            gConnected = ConnNetwork;
            ASSERT_TRUE(WaitUntil([&] { return sim.tcpClientConnected(); }));
        } else {
            qputenv("OVRIN_COM16", sim.ptyPath().toLocal8Bit());
            ASSERT_NE(gCommLib.OpenComPort(15, 3, 0, 8, 0), 0);
            gConnected = ConnSerial;
        }
    }
    // The program's timers stand still until the test advances them: what
    // ends meanwhile ended before any of the program's time-outs fired.
    void startOnManualClock(int libReplyMs = 2000)
    {
        setTimeSource(&manual);
        start(1.0, libReplyMs);
    }
    void TearDown() override
    {
        CloseCommLink();
        gConnected = ConnNone;
        gLinkState = LinkIdle;
        services.reset();
        exchange.reset();
        setTimeSource(nullptr);
    }

    ScannerSim sim;
    ScriptedDialogs dialogs;
    std::unique_ptr<ScaledTimeSource> scaled;
    ManualTimeSource manual;
    std::unique_ptr<ExchangeClock> exchange;
    std::unique_ptr<FakeMainServices> services;
};

TEST_P(SimEndToEnd, RetrieveOf999Parameters)
{
    start();
    sim.setParams(ManyParams(999));
    ASSERT_TRUE(RetrieveAllFromScanner());
    ASSERT_EQ(gParams.Count, 1000);
    EXPECT_EQ(gParams.Values[0], QStringLiteral("999"));
    const auto p = sim.params();
    for (int i = 0; i < 999; ++i) {
        ASSERT_EQ(gParams.Names[i + 1], p[i].first);
        ASSERT_EQ(gParams.Values[i + 1], p[i].second);
    }
    EXPECT_FALSE(IsAnyChangeOfParam());
    EXPECT_TRUE(gFwRev42);
    EXPECT_EQ(gLinkState, LinkIdle);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(sim.wireLogText(), QStringList{"DUMPALL="});
}

TEST_P(SimEndToEnd, SaveWithOneDifferingEcho)
{
    start();
    ASSERT_TRUE(RetrieveAllFromScanner());
    gParams.Values[2] = QStringLiteral("changed");
    gParams.Values[5] = QStringLiteral("");
    sim.setEchoOverride(gParams.Names[5], QStringLiteral("0"));
    sim.clearLog();

    CompareBoxCloser compare;
    const ParamSet before = gParams;
    SaveParamsToScanner(gParams);
    compare.stop();

    EXPECT_EQ(compare.rows, (QList<QStringList>{{"1", gParams.Names[5], "0", ""}}));
    const QStringList wire = sim.wireLogText();
    ASSERT_EQ(wire.size(), 21);
    EXPECT_EQ(wire[1], gParams.Names[2] + "=changed");
    EXPECT_EQ(wire[4], gParams.Names[5] + "=");
    EXPECT_EQ(wire.last(), QStringLiteral("SAVEHEAD"));
    EXPECT_EQ(sim.param(gParams.Names[2]), QStringLiteral("changed"));
    for (int i = 0; i < before.Count; ++i)
        ASSERT_EQ(gParams.Values[i], before.Values[i]);
    EXPECT_EQ(gScannerParams.Count, 21);
    EXPECT_EQ(gScannerParams.Values[5], QStringLiteral("0"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_P(SimEndToEnd, SaveAnsweredWithReboot)
{
    start();
    ASSERT_TRUE(RetrieveAllFromScanner());
    sim.setCommandReply(QStringLiteral("SAVEHEAD"), QStringLiteral("REBOOT"));
    SaveParamsToScanner(gParams);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("Your parameter changes required the Ovrin to be rebooted")));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Reconnect"));
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_EQ(gCommLib.SendPkg("X", 1, 0), 0) << "the link is closed";
    EXPECT_EQ(gScannerParams.Count, 21);
}

TEST_P(SimEndToEnd, NakThenAck)
{
    start();
    sim.faults().nakFirst = 1;
    EXPECT_TRUE(SendCommand(QStringLiteral("DIAGENABLE"), QStringLiteral("00"), true));
    EXPECT_EQ(sim.wireLogText(), (QStringList{"DIAGENABLE=00", "DIAGENABLE=00"}));
    EXPECT_EQ(sim.naksSent(), 1);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_P(SimEndToEnd, NoAckAtAll)
{
    // Each send is ended by the library's own reply timer: the program's
    // 3-s acknowledge wait stands still on the manual clock.
    startOnManualClock(300);
    sim.faults().noAck = -1;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(SendCommand(QStringLiteral("SCANMODEL"), QString(), true));
    EXPECT_GE(t.elapsed(), 2 * 300 - 20);
    EXPECT_EQ(sim.wireLogText(), (QStringList{"SCANMODEL=", "SCANMODEL="}));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No reply received from the Ovrin.")});
    EXPECT_EQ(gLinkState, LinkIdle);
}

TEST_P(SimEndToEnd, ReplyOfAnotherName)
{
    start();
    sim.faults().replyName.insert(QStringLiteral("SCANMODEL"), QStringLiteral("SCANNAME"));
    EXPECT_FALSE(SendCommand(QStringLiteral("SCANMODEL"), QString(), true));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(gLinkState, LinkIdle);
    // The link is usable again at once.
    EXPECT_TRUE(SendCommand(QStringLiteral("SCANARMREV"), QString(), true));
}

TEST_P(SimEndToEnd, DumpTimeOut)
{
    start(0.01); // the 30-s dump timer runs in 3 s (its floor)
    gParams.Names[0] = QStringLiteral("KEEP");
    gParams.Count = 1;
    sim.faults().dumpCutAfter = 5;
    EXPECT_TRUE(RetrieveAllFromScanner());
    EXPECT_EQ(gParams.Names[0], QStringLiteral("KEEP"));
    EXPECT_EQ(gParams.Count, 1);
    EXPECT_EQ(gLinkState, LinkIdle);
    EXPECT_TRUE(WaitUntil([&] { return services->dumpReports == 1 && !dialogs.shown().isEmpty(); }));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral(
                                   "Found error(s) while receiving parameters (Bad format/checksum/invalid length and etc.).")});
}

TEST_P(SimEndToEnd, NonNumericDumpHeader)
{
    start(0.01);
    sim.faults().nonNumericHeader = true;
    EXPECT_TRUE(RetrieveAllFromScanner());
    EXPECT_EQ(gParams.Count, 0);
    EXPECT_TRUE(WaitUntil([&] { return !dialogs.shown().isEmpty(); }));
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("CurCnt = ")));
    EXPECT_EQ(gLinkState, LinkIdle);
}

TEST_P(SimEndToEnd, SaveStopsAtTheThirdFailureOfOneEntry)
{
    start(0.01); // 15-s reply waits of 3 s (their floor)
    ASSERT_TRUE(RetrieveAllFromScanner());
    const QString stuck = gParams.Names[3];
    sim.faults().unanswered.insert(stuck.toUpper());
    sim.clearLog();
    SaveParamsToScanner(gParams);
    const QStringList wire = sim.wireLogText();
    ASSERT_EQ(wire.size(), 5);
    EXPECT_EQ(wire.mid(2), (QStringList(3, stuck + "=" + gParams.Values[3])));
    EXPECT_FALSE(wire.contains(QStringLiteral("SAVEHEAD")));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("No response from Ovrin for parameter ") + stuck + "."));
    EXPECT_EQ(gScannerParams.Count, 3);
    EXPECT_EQ(gScannerParams.Values[0], QStringLiteral("20"));
}

// The scanner goes away: between two commands, while a reply is awaited,
// in the middle of a dump. The program notices the close itself (no time-out
// runs out: the program's clock stands still): the link counts as closed, a
// waiting exchange ends with the one message for a missing reply, and
// nothing of a cut dump is taken.
TEST_P(SimEndToEnd, DroppedLinkIsNoticedAtOnce)
{
    struct Case {
        const char* what;
        std::function<void()> fault;
        std::function<bool()> act; // the exchange, false when it failed
        QStringList boxes;
    };
    const QString noReply = QStringLiteral("No reply received from the Ovrin.");
    const Case cases[] = {
        {"between commands", [&] { sim.dropLink(); },
         [&] { return !WaitUntil([] { return gConnected == ConnNone; }); }, {}},
        {"awaiting a reply", [&] { sim.faults().dropOn.insert(QStringLiteral("SCANMODEL")); },
         [&] { return SendCommand(QStringLiteral("SCANMODEL"), QString(), true); }, {noReply}},
        {"in the middle of a dump", [&] { sim.faults().dumpDropAfter = 50; },
         [&] { return RetrieveAllFromScanner(); }, {noReply}},
    };
    startOnManualClock();
    sim.setParams(ManyParams(200));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (gConnected == ConnNone) { // made again after the case before
            ASSERT_TRUE(GetParam() == Transport::Tcp || sim.openPty());
            reopen();
        }
        gParams.Names[0] = QStringLiteral("KEEP");
        gParams.Count = 1;
        dialogs.clear();
        c.fault();
        EXPECT_FALSE(c.act());
        EXPECT_EQ(dialogs.texts(), c.boxes);
        EXPECT_EQ(gConnected, ConnNone);
        EXPECT_EQ(gLinkState, LinkIdle);
        EXPECT_EQ(gParams.Count, 1);
        EXPECT_EQ(gParams.Names[0], QStringLiteral("KEEP"));
        EXPECT_FALSE(exchange->DumpTimer->isActive());
        EXPECT_FALSE(services->busy);
        EXPECT_EQ(gCommLib.SendPkg("X", 1, 0), 0) << "the link is closed";
        // The next command is told at once that there is no connection.
        dialogs.clear();
        EXPECT_FALSE(SendCommand(QStringLiteral("SCANARMREV"), QString(), true));
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Not connected to Ovrin.")});
        sim.faults() = SimFaults();
    }
    // Nothing more is told later (no dump time-out, no second message): every
    // timer has run, and what they posted is delivered.
    dialogs.clear();
    manual.advance(60000);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_P(SimEndToEnd, UnsolicitedFramesWhileIdle)
{
    start();
    sim.sendUnsolicited("DIAGLED=1");
    // Handled (and dropped) once the library put it into the receive buffer.
    ASSERT_TRUE(WaitUntil([] { return QByteArray(reinterpret_cast<const char*>(gRxBuf), 32).contains("DIAGLED=1"); }));
    services->scanMonitorShown = true;
    sim.sendUnsolicited("DIAGREADSTAT=5");
    EXPECT_TRUE(WaitUntil([&] { return !services->monitor.isEmpty(); }));
    EXPECT_EQ(services->monitor, QStringList{"DIAGREADSTAT=5"});
    // A garbled frame and one with a lower-case checksum are dropped.
    sim.sendRaw(QByteArray("\x02zz\x03", 4));
    sim.faults().lowerCaseChecksum = -1;
    sim.sendUnsolicited("DIAGLED=9");
    sim.faults().lowerCaseChecksum = 0;
    sim.sendUnsolicited("DIAGLED=2");
    EXPECT_TRUE(WaitUntil([&] { return services->monitor.size() == 2; }));
    EXPECT_EQ(services->monitor.last(), QStringLiteral("DIAGLED=2"));
}

INSTANTIATE_TEST_SUITE_P(Transports, SimEndToEnd, ::testing::Values(Transport::Tcp, Transport::Pty),
                         [](const auto& info) { return info.param == Transport::Tcp ? "Tcp" : "Pty"; });

} // namespace
