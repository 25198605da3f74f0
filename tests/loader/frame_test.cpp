// The frame, its CRC and the receive assembler.
#include "loader_fixture.h"

#include "crc16.h"
#include "frame.h"
#include "protocol.h"

using caldrix::FrameAssembler;
using Result = FrameAssembler::Result;

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// Feeds bytes; returns the results that are not None, as text.
QStringList feedAll(FrameAssembler& a, const QByteArray& bytes)
{
    QStringList out;
    for (char c : bytes) {
        switch (a.feed(std::uint8_t(c))) {
        case Result::Frame: out << "frame:" + QString::fromLatin1(a.frame().toHex()); break;
        case Result::Ack: out << "ack"; break;
        case Result::Fault: out << "fault:" + a.faultText(); break;
        case Result::None: break;
        }
    }
    return out;
}

} // namespace

TEST(LoaderCrc, PublishedCheckValueTableAndEmptyRange)
{
    EXPECT_EQ(caldrix::crcOfArray(QByteArray("123456789")), 0x31C3);
    EXPECT_EQ(caldrix::crcOfArray(QByteArray()), 0);
    EXPECT_EQ(caldrix::crcOfArray(QByteArray("123456789"), 0), 0);
    EXPECT_EQ(caldrix::crcTableEntry(0), 0x0000);
    EXPECT_EQ(caldrix::crcTableEntry(1), 0x1021);
    EXPECT_EQ(caldrix::crcTableEntry(255), 0x1EF0);
    // The table-driven CRC agrees with the simulator's bit-by-bit one.
    const QByteArray data = loadertest::randomBytes(5000, 7);
    EXPECT_EQ(caldrix::crcOfArray(data), ovrinsim::BootUnit::crc16(data.constData(), data.size()));
}

TEST(LoaderFrame, BuildsTheFramesOfTheProtocol)
{
    // HELLO, the worked example: no data, seven bytes.
    EXPECT_EQ(caldrix::buildFrame(0x01), hex("020600" "01" "e94f" "03"));

    // SWITCH BAUD RATE to 115200 carries 00 C2 01.
    const QByteArray sw = caldrix::buildFrame(0x06, hex("00c201"));
    ASSERT_EQ(sw.size(), 10);
    EXPECT_EQ(sw.mid(0, 4), hex("02090006"));
    EXPECT_EQ(sw.mid(4, 3), hex("00c201"));
    EXPECT_EQ(sw.back(), '\x03');
    const quint16 crc = caldrix::crcOfArray(sw, 7);
    EXPECT_EQ(quint8(sw[7]), crc & 0xFF);
    EXPECT_EQ(quint8(sw[8]), crc >> 8);

    // The largest frame in use: a block with a 2-byte number.
    EXPECT_EQ(caldrix::buildFrame(0x31, QByteArray(1026, 'x')).size(), 1033);
    EXPECT_EQ(caldrix::buildFrame(0x31, QByteArray(1040, 'x')).size(), 1047);
    // N of 1041 or more is refused.
    EXPECT_TRUE(caldrix::buildFrame(0x31, QByteArray(1041, 'x')).isEmpty());
}

TEST(LoaderAssembler, TakesFramesByTheirLengthAlone)
{
    FrameAssembler a;
    // Data holding STX, ETX and ACK bytes; noise before the start byte.
    const QByteArray f = caldrix::buildFrame(0x13, hex("02030603"));
    EXPECT_EQ(feedAll(a, hex("0011ff") + f),
              QStringList{"frame:" + QString::fromLatin1(f.toHex())});
    EXPECT_EQ(a.frame().at(3), '\x13');

    // A lone ACK between frames; an ACK inside a frame is data.
    EXPECT_EQ(feedAll(a, hex("06")), QStringList{"ack"});
    EXPECT_TRUE(a.idle());
    const QByteArray g = caldrix::buildFrame(0x20, hex("0606"));
    EXPECT_EQ(feedAll(a, g), QStringList{"frame:" + QString::fromLatin1(g.toHex())});
}

TEST(LoaderAssembler, FaultsDropTheFrameAndTheNextStartByteBeginsAnew)
{
    const QByteArray good = caldrix::buildFrame(0x02);
    const QString goodText = "frame:" + QString::fromLatin1(good.toHex());
    QByteArray badStop = good;
    badStop[badStop.size() - 1] = 0x04;
    QByteArray badCrc = good;
    badCrc[4] = char(badCrc[4] ^ 1);

    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString fault;
    };
    const Case cases[] = {
        {"length 1051", hex("021b0400"), "Message exceeded maximum length."},
        {"length 2", hex("02020000"), "Message is over specified size."},
        {"bad stop", badStop, "Bad stop character."},
        {"bad CRC", badCrc, "Packet CRC not verified."},
        // Lengths 1041 to 1050 would run past the receive buffer.
        {"length 1045", hex("021504") + QByteArray(1040, 'x'), "Message exceeded maximum length."},
        // A whole, well-formed frame one byte longer than the buffer holds.
        {"length 1041", caldrix::buildFrame(0x35, QByteArray(1035, 'y')), "Message exceeded maximum length."},
    };
    for (const Case& c : cases) {
        FrameAssembler a;
        const QStringList got = feedAll(a, c.bytes);
        ASSERT_EQ(got.size(), 1) << c.name;
        EXPECT_EQ(got.first(), "fault:" + c.fault) << c.name;
        EXPECT_TRUE(a.idle()) << c.name;
        EXPECT_EQ(feedAll(a, good), QStringList{goodText}) << c.name;
    }
    // The largest frame the buffer holds (L = 1040) is taken whole.
    {
        FrameAssembler a;
        const QByteArray largest = caldrix::buildFrame(0x35, QByteArray(1034, 'y'));
        ASSERT_EQ(largest.size(), 1041);
        EXPECT_EQ(feedAll(a, largest), QStringList{"frame:" + QString::fromLatin1(largest.toHex())});
    }
    // The length faults come at the fourth byte.
    FrameAssembler a;
    EXPECT_TRUE(feedAll(a, hex("021b04")).isEmpty());
    EXPECT_EQ(feedAll(a, hex("00")).size(), 1);
}

TEST(LoaderAssembler, SurvivesGarbageAndFramesSplitAnywhere)
{
    // Frames cut into pieces of every size arrive whole.
    QByteArray stream;
    QStringList expected;
    for (int i = 0; i < 20; ++i) {
        const QByteArray f = caldrix::buildFrame(std::uint8_t(0x30 + i), loadertest::randomBytes(i * 53, i));
        stream += f;
        expected << "frame:" + QString::fromLatin1(f.toHex());
    }
    FrameAssembler a;
    QStringList got;
    for (qsizetype at = 0, piece = 1; at < stream.size(); at += piece, piece = piece % 17 + 1)
        got += feedAll(a, stream.mid(at, piece));
    EXPECT_EQ(got, expected);

    // Random garbage never crashes; once it has passed (at most one
    // maximum length of bytes later), frames are taken again.
    for (quint32 seed = 1; seed <= 50; ++seed) {
        FrameAssembler b;
        feedAll(b, loadertest::randomBytes(3000, seed));
        feedAll(b, QByteArray(1100, '\0'));
        const QByteArray f = caldrix::buildFrame(0x25);
        EXPECT_EQ(feedAll(b, f), QStringList{"frame:" + QString::fromLatin1(f.toHex())}) << seed;
    }
}
