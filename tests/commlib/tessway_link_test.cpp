// Tessway against the simulated scanner, on loopback TCP and on a pty: the
// frames on the wire, the callback codes and buffer contents, the reply timer.
#include "tessway_fixture.h"

using namespace tt;

namespace {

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
    ASSERT_TRUE(waitFor([&] { return sim->wireLog().size() == 1; }));
    EXPECT_EQ(sim->wireLog(), QList<QByteArray>{"SCANARMREV"});
    EXPECT_EQ(sim->rawReceived().size(), 10 + 8);
    EXPECT_TRUE(sim->rawReceived().startsWith("\x02" "0a00SCANARMREV"));
}

// ACK (code 1) then the reply frame (code n) with the buffer as given.
TEST_P(TransportTest, AckThenReply)
{
    sim->setParam("SCANARMREV", "42");
    ASSERT_NE(send("SCANARMREV="), 0);
    ASSERT_TRUE(waitFor([] { return gRec.calls.size() >= 2; }));
    pumpFor(20);
    ASSERT_EQ(gRec.codes(), (std::vector<int32_t>{1, 2 + 4 + 13 + 2}));
    EXPECT_EQ(gRec.calls[0].bytes, QByteArray("\x06\x00", 2));
    const QByteArray reply = ScannerSim::frame("SCANARMREV=42");
    EXPECT_EQ(gRec.calls[1].bytes, reply + QByteArray(1, '\0'));
    EXPECT_EQ(gRec.maxDepth, 1);
}

} // namespace
