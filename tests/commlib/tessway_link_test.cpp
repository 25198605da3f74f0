// Tessway against the simulated scanner, on loopback TCP and on a pty: the
// frames on the wire, the callback codes and buffer contents, the reply timer.
#include "tessway_fixture.h"

#include <algorithm>
#include <sys/resource.h>

using namespace tt;

namespace {

qint64 cpuMs()
{
    rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1000;
}

QByteArray stxEtx(const QByteArray& inner)
{
    return QByteArray(1, '\x02') + inner + QByteArray(1, '\x03');
}

class TransportTest : public LinkFixture, public ::testing::WithParamInterface<Transport> {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        initLibrary();
        ASSERT_TRUE(open(GetParam()));
    }
};

INSTANTIATE_TEST_SUITE_P(Both, TransportTest, ::testing::Values(Transport::Tcp, Transport::Pty),
                         [](const auto& info) { return std::string(transportName(info.param)); });

// The frames the library writes, byte for byte.
TEST_P(TransportTest, FramesOnTheWire)
{
    const QByteArray p248(248, 'A');
    QByteArray x248 = "f800";
    {
        uint8_t x = 0;
        for (char c : QByteArray("f800") + p248)
            x ^= uint8_t(c);
        x248 = "f800" + p248 + QByteArray::number(x, 16).rightJustified(2, '0');
    }
    const struct {
        QByteArray payload;
        QByteArray wire;
    } cases[] = {
        {"DIAGENABLE=00", stxEtx("0d00DIAGENABLE=0063")},
        {"", stxEtx("000000")},
        {"DUMPALL=", stxEtx("0800DUMPALL=78")},
        {"REBOOT", stxEtx("0600REBOOT07")},
        {p248, stxEtx(x248)},
    };
    QByteArray expected;
    for (const auto& c : cases) {
        sim->clearLog();
        ASSERT_NE(send(c.payload), 0) << c.payload.constData();
        ASSERT_TRUE(waitRaw(c.wire.size()));
        pumpFor(20); // nothing more follows
        EXPECT_EQ(sim->rawReceived(), c.wire) << c.payload.left(20).constData();
        EXPECT_EQ(sim->wireLog(), QList<QByteArray>{c.payload});
    }
    EXPECT_EQ(cases[4].wire.size(), 256);
    EXPECT_EQ(sim->badFramesReceived(), 0);
}

// A payload of 249 bytes is refused and nothing is written.
TEST_P(TransportTest, OverlongPayloadRefused)
{
    const QByteArray p249(249, 'B');
    EXPECT_EQ(send(p249), 0);
    ASSERT_NE(send("SCANARMREV"), 0);
    ASSERT_TRUE(WaitUntil([&] { return sim->wireLog().size() == 1; }, 5000));
    EXPECT_EQ(sim->wireLog(), QList<QByteArray>{"SCANARMREV"});
    EXPECT_EQ(sim->rawReceived().size(), 10 + 8);
    EXPECT_TRUE(sim->rawReceived().startsWith("\x02" "0a00SCANARMREV"));
}

// ACK (code 1) then the reply frame (code n) with the buffer as given.
TEST_P(TransportTest, AckThenReply)
{
    sim->setParam("SCANARMREV", "42");
    ASSERT_NE(send("SCANARMREV="), 0);
    ASSERT_TRUE(WaitUntil([] { return gRec.calls.size() >= 2; }, 5000));
    pumpFor(20);
    ASSERT_EQ(gRec.codes(), (std::vector<int32_t>{1, 2 + 4 + 13 + 2}));
    EXPECT_EQ(gRec.calls[0].bytes, QByteArray("\x06\x00", 2));
    const QByteArray reply = ScannerSim::frame("SCANARMREV=42");
    EXPECT_EQ(gRec.calls[1].bytes, reply + QByteArray(1, '\0'));
    EXPECT_EQ(gRec.maxDepth, 1);
}

// The worked example of a received frame, sent by the scanner on its own.
TEST_P(TransportTest, UnsolicitedFrameInBuffer)
{
    const QByteArray wire = stxEtx("0600REBOOT07");
    EXPECT_EQ(ScannerSim::frame("REBOOT"), wire);
    sim->sendUnsolicited("REBOOT");
    ASSERT_TRUE(WaitUntil([] { return !gRec.calls.empty(); }, 5000));
    pumpFor(20);
    ASSERT_EQ(gRec.codes(), std::vector<int32_t>{14});
    EXPECT_EQ(gRec.calls[0].bytes, wire + QByteArray(1, '\0'));
    EXPECT_EQ(gBuffer[14], 0);
}

// A full dump: the ACK, the header and every line, in order.
TEST_P(TransportTest, DumpArrivesInOrder)
{
    sim->setParams({{"A", "1"}, {"B", ""}, {"SCANARMREV", "42"}});
    ASSERT_NE(send("DUMPALL="), 0);
    ASSERT_TRUE(WaitUntil([] { return gRec.calls.size() >= 5; }, 5000));
    pumpFor(20);
    ASSERT_EQ(gRec.calls.size(), 5u);
    EXPECT_EQ(gRec.calls[0].code, 1);
    const QByteArray lines[] = {"DUMPALL=3", "A=1", "B=", "SCANARMREV=42"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(gRec.calls[i + 1].bytes, ScannerSim::frame(lines[i]) + QByteArray(1, '\0')) << i;
}

// The reply timer: ACK or NAK stops it; without either exactly one code 0
// comes, with byte 0 of the buffer cleared; a second send replaces the first
// timer. The timer keeps the library's own length: on a loaded machine the
// simulator's acknowledge must still come inside it.
class ReplyTimerTest : public LinkFixture, public ::testing::WithParamInterface<Transport> {
protected:
    static constexpr int kTimeout = 2000;
    void SetUp() override
    {
        LinkFixture::SetUp();
        initLibrary(kTimeout);
        ASSERT_TRUE(open(GetParam()));
    }
};

INSTANTIATE_TEST_SUITE_P(Both, ReplyTimerTest, ::testing::Values(Transport::Tcp, Transport::Pty),
                         [](const auto& info) { return std::string(transportName(info.param)); });

TEST_P(ReplyTimerTest, AckAndNakStopTheTimer)
{
    for (int nak : {0, 1}) {
        gRec.reset();
        sim->faults().nakFirst = nak;
        sim->faults().unanswered = {"SCANARMREV"};
        ASSERT_NE(send("SCANARMREV="), 0);
        ASSERT_TRUE(WaitUntil([] { return !gRec.calls.empty(); }, 5000));
        pumpFor(kTimeout + 500);
        ASSERT_EQ(gRec.codes(), std::vector<int32_t>{1}) << "nak " << nak;
        EXPECT_EQ(gRec.calls[0].bytes, QByteArray(nak ? "\x15" : "\x06", 1) + QByteArray(1, '\0'));
    }
}

TEST_P(ReplyTimerTest, NoAckGivesOneTimeout)
{
    sim->faults().noAck = -1;
    gRec.reset();
    ASSERT_NE(send("SCANARMREV="), 0);
    ASSERT_TRUE(WaitUntil([] { return !gRec.calls.empty(); }, 5000));
    pumpFor(kTimeout + 500);
    ASSERT_EQ(gRec.codes(), std::vector<int32_t>{0});
    EXPECT_EQ(gRec.calls[0].bytes.at(0), '\0');
    EXPECT_GE(gRec.calls[0].atMs, kTimeout - 1);
}

TEST_P(ReplyTimerTest, TwoSendsLeaveOneTimer)
{
    sim->faults().noAck = -1;
    gRec.reset();
    ASSERT_NE(send("A="), 0);
    pumpFor(kTimeout / 4);
    const qint64 second = gRec.clock.elapsed();
    ASSERT_TRUE(gRec.calls.empty());
    ASSERT_NE(send("B="), 0);
    ASSERT_TRUE(WaitUntil([] { return !gRec.calls.empty(); }, 5000));
    pumpFor(kTimeout + 500);
    ASSERT_EQ(gRec.codes(), std::vector<int32_t>{0});
    EXPECT_GE(gRec.calls[0].atMs, second + kTimeout - 1);
}

// A callback that runs a nested event loop (a message box) gets no call
// inside it; what arrived meanwhile follows after it returns, in order, and
// no frame is lost.
TEST_P(ReplyTimerTest, NestedLoopInCallbackLosesNothing)
{
    sim->setMultiLineReply("DISPLOG", {"L1=a", "L2=b", "L3=c"});
    sim->setBaud(19200); // the lines trickle in while the callback waits
    bool nested = false;
    gRec.inside = [&](const Call& c) {
        if (c.code >= 2 && !nested) {
            nested = true; // first frame: the header
            WaitUntil([&] { return sim->framesSent() == 4; }, 5000);
            pumpFor(100); // the lines reach the library while the callback waits
        }
    };
    ASSERT_NE(send("DISPLOG"), 0);
    ASSERT_TRUE(WaitUntil([] { return gRec.calls.size() >= 5; }, 5000));
    pumpFor(kTimeout + 500);
    EXPECT_EQ(gRec.maxDepth, 1);
    ASSERT_EQ(gRec.calls.size(), 5u);
    const QByteArray lines[] = {"DISPLOG=3", "L1=a", "L2=b", "L3=c"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(gRec.calls[i + 1].bytes, ScannerSim::frame(lines[i]) + QByteArray(1, '\0')) << i;
}

// The scanner goes away: a dropped TCP peer, a pty whose other side closed.
// The library notices at once: one TESSWAY_LINK_CLOSED with byte 0 cleared,
// a running reply timer stopped, sends refused from then on; nothing spins.
TEST_P(ReplyTimerTest, DroppedLinkIsToldOnceAndClosesTheLink)
{
    sim->faults().unanswered = {"SCANARMREV"};
    ASSERT_NE(send("SCANARMREV="), 0);
    ASSERT_TRUE(WaitUntil([] { return !gRec.calls.empty(); }, 5000)); // the ACK; the reply never comes
    gRec.reset();
    sim->faults().noAck = -1;
    ASSERT_NE(send("SCANMODEL="), 0); // its reply timer runs when the link goes
    sim->dropLink();
    // Told by the close itself, not by the reply timer (whose code 0 would come first).
    ASSERT_TRUE(WaitUntil([] { return !gRec.calls.empty(); }, 5000));
    // A vanished device must not leave a notifier spinning.
    const qint64 cpu0 = cpuMs();
    pumpFor(kTimeout + 500);
    EXPECT_LT(cpuMs() - cpu0, 100);
    ASSERT_EQ(gRec.codes(), std::vector<int32_t>{TESSWAY_LINK_CLOSED}) << "told once, the reply timer stopped";
    EXPECT_EQ(gRec.calls[0].bytes.at(0), '\0');
    EXPECT_EQ(send("SCANARMREV="), 0);
    const uint8_t two[] = {'A', 'B'};
    EXPECT_EQ(Dll_SendString(two, 2), 0);
    EXPECT_EQ(Dll_CloseComPort(), GetParam() == Transport::Pty ? 1 : 0);
    Dll_CloseConnection();
    pumpFor(50);
    EXPECT_EQ(gRec.calls.size(), 1u) << "the caller's own close is not told";
}

// What the scanner sent before it went away is handed over first: the ACK,
// the dump's header and its first lines, then the close, once.
TEST_P(TransportTest, BytesBeforeTheCloseComeFirst)
{
    sim->setParams({{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}});
    sim->faults().dumpDropAfter = 2;
    ASSERT_NE(send("DUMPALL="), 0);
    ASSERT_TRUE(WaitUntil([] { return !gRec.calls.empty() && gRec.calls.back().code == TESSWAY_LINK_CLOSED; }, 1000));
    pumpFor(50);
    std::vector<int32_t> codes = gRec.codes();
    EXPECT_EQ(codes.back(), TESSWAY_LINK_CLOSED);
    codes.pop_back();
    const std::vector<int32_t> before = {1, 17, 11, 11};
    if (GetParam() == Transport::Tcp) {
        ASSERT_EQ(codes, before);
        EXPECT_EQ(gRec.calls[3].bytes, ScannerSim::frame("B=2") + QByteArray(1, '\0'));
    } else {
        // A pty's hang-up flushes what the far end wrote last and was not yet read.
        ASSERT_LE(codes.size(), before.size());
        EXPECT_TRUE(std::equal(codes.begin(), codes.end(), before.begin()));
    }
    EXPECT_EQ(gRec.maxDepth, 1);
}

// A connection opened again after a close works as the first did, and a
// close of the other transport while one link is active is nobody's news.
TEST_F(LinkFixture, ReopenAfterACloseAndCloseOfTheIdleTransport)
{
    initLibrary(); // the simulator's acknowledges come inside the library's own 2 s
    ScannerSim other;
    ASSERT_TRUE(other.openPty());
    qputenv("OVRIN_COM6", other.ptyPath().toLocal8Bit());
    ASSERT_NE(Dll_OpenComPort(5, 3, 0, 8, 0), 0);
    ASSERT_TRUE(openTcp()); // the link is TCP now; the COM port stays open
    sim->setParam("SCANARMREV", "42");
    gRec.reset();
    // Only the pty goes: the TCP link carries on, nothing is told.
    other.dropLink();
    pumpFor(200);
    EXPECT_TRUE(gRec.calls.empty());
    ASSERT_NE(send("SCANARMREV="), 0);
    ASSERT_TRUE(WaitUntil([] { return gRec.calls.size() >= 2; }, 5000));
    EXPECT_EQ(gRec.calls[1].bytes, ScannerSim::frame("SCANARMREV=42") + QByteArray(1, '\0'));

    // The TCP link drops and is made again.
    gRec.reset();
    sim->dropLink();
    ASSERT_TRUE(WaitUntil([] { return !gRec.calls.empty(); }, 5000));
    EXPECT_EQ(gRec.codes(), std::vector<int32_t>{TESSWAY_LINK_CLOSED});
    ASSERT_EQ(Dll_OpenConnection("127.0.0.1", sim->tcpPort(), 1000), 1);
    gRec.reset();
    ASSERT_NE(send("SCANARMREV="), 0);
    ASSERT_TRUE(WaitUntil([] { return gRec.calls.size() >= 2; }, 5000));
    EXPECT_EQ(gRec.codes(), (std::vector<int32_t>{1, 2 + 4 + 13 + 2}));
}

} // namespace
