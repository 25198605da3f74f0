// The receive assembly: bytes fed one by one (the simulator paces them so
// each arrives on its own) and the callbacks they give.
#include "tessway_fixture.h"

using namespace tt;

namespace {

const QByteArray kStx(1, '\x02'), kEtx(1, '\x03'), kAck(1, '\x06'), kNak(1, '\x15'), kNul(1, '\0');
const QByteArray kReboot = kStx + "0600REBOOT07" + kEtx;

struct Row {
    const char* what;
    QByteArray input;
    std::vector<std::pair<int32_t, QByteArray>> calls; // code, bytes seen (n + NUL, or bytes 0 and 1)
};

class AssemblyTest : public LinkFixture, public ::testing::WithParamInterface<Transport> {};

INSTANTIATE_TEST_SUITE_P(Both, AssemblyTest, ::testing::Values(Transport::Tcp, Transport::Pty),
                         [](const auto& info) { return std::string(transportName(info.param)); });

TEST_P(AssemblyTest, ByteByByte)
{
    // Every row leaves the receive index at 0 (it ends with an ETX).
    const Row rows[] = {
        {"worked frame", kReboot, {{14, kReboot + kNul}}},
        {"garbage before STX is dropped", "zq#~9" + kReboot, {{14, kReboot + kNul}}},
        {"ETX right after a frame", kReboot + kEtx, {{14, kReboot + kNul}, {1, kEtx + kNul}}},
        {"lone ETX", kEtx, {{1, kEtx + kNul}}},
        {"ACK, then a byte at index 1", kAck + "x" + kEtx, {{1, kAck + kNul}, {3, kAck + "x" + kEtx + kNul}}},
        {"NAK", kNak + kEtx, {{1, kNak + kNul}, {2, kNak + kEtx + kNul}}},
        {"ACK inside a frame ends it", kStx + "06" + kAck + "00REBOOT07" + kEtx,
         {{1, kAck + kNul}, {12, kAck + "00REBOOT07" + kEtx + kNul}}},
        {"bytes without STX", "ab" + kEtx, {{3, "ab" + kEtx + kNul}}},
        {"two frames", kReboot + kReboot, {{14, kReboot + kNul}, {14, kReboot + kNul}}},
        {"STX restarts a frame", kStx + "0600RE" + kReboot, {{14, kReboot + kNul}}},
    };
    initLibrary();
    ASSERT_TRUE(open(GetParam()));
    sim->setBaud(9600); // about one byte per millisecond, each on its own
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        gRec.reset();
        sim->sendRaw(row.input);
        ASSERT_TRUE(WaitUntil([&] { return gRec.calls.size() >= row.calls.size(); }, 5000));
        pumpFor(5);
        ASSERT_EQ(gRec.calls.size(), row.calls.size());
        for (size_t i = 0; i < row.calls.size(); ++i) {
            EXPECT_EQ(gRec.calls[i].code, row.calls[i].first) << i;
            EXPECT_EQ(gRec.calls[i].bytes, row.calls[i].second) << i;
        }
    }
}

// The largest frames: the index wraps at the size given to the library, and
// an ETX at the last index writes its NUL one past it, never further.
TEST_P(AssemblyTest, LongestFrameAndWrap)
{
    initLibrary();
    ASSERT_TRUE(open(GetParam()));

    // STX and 32765 bytes fill indices 0..32765; the ETX lands at 32766.
    sim->sendRaw(kStx + QByteArray(kSize - 2, 'a') + kEtx);
    ASSERT_TRUE(WaitUntil([] { return !gRec.calls.empty(); }, 10000));
    ASSERT_EQ(gRec.codes(), std::vector<int32_t>{int32_t(kSize)});
    EXPECT_EQ(gBuffer[0], 0x02);
    EXPECT_EQ(gBuffer[kSize - 1], 0x03);
    EXPECT_EQ(gBuffer[kSize], 0);

    // One byte more wraps the index to 0: the frame's start is overwritten.
    gRec.reset();
    sim->sendRaw(kStx + QByteArray(kSize - 1, 'a') + "b" + kEtx);
    ASSERT_TRUE(WaitUntil([] { return !gRec.calls.empty(); }, 10000));
    ASSERT_EQ(gRec.codes(), std::vector<int32_t>{2});
    EXPECT_EQ(gRec.calls[0].bytes, "b" + kEtx + kNul);

    // A long run without any delimiter reports nothing and harms nothing.
    gRec.reset();
    sim->sendRaw(QByteArray(3 * kSize + 5, 'z'));
    pumpFor(100);
    EXPECT_TRUE(gRec.calls.empty());
    sim->sendRaw(kReboot);
    ASSERT_TRUE(WaitUntil([] { return !gRec.calls.empty(); }, 5000));
    EXPECT_EQ(gRec.calls[0].bytes, kReboot + kNul);
}

} // namespace
