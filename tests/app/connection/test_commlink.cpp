/*
 * Checks the receive side of the command link directly: hex-pair decoding, ParseRxFrame on frames
 * written into gRxBuf, and how CommCallback sets the acknowledge status or abandons an exchange.
 * The frame helper takes any header, so length digits that do not match the payload can be tried.
 * load zeroes the buffer before each case.
 */
#include "connection/commlink.h"
#include "model/globals.h"

#include <gtest/gtest.h>
#include <cstring>

namespace {
// Puts a frame STX, header digits, payload, checksum, ETX, NUL into gRxBuf.
QByteArray frame(const QByteArray& header, const QByteArray& payload, bool lowerHex = false)
{
    // The XOR checksum covers the header and the payload, not STX or ETX.
    uint8_t x = 0;
    for (char c : header + payload)
        x ^= uint8_t(c);
    QByteArray sum = QByteArray::number(x, 16).rightJustified(2, '0');
    sum = lowerHex ? sum.toLower() : sum.toUpper();
    return QByteArray("\x02") + header + payload + sum + QByteArray("\x03");
}

void load(const QByteArray& bytes)
{
    // Zeroing first leaves no byte of an earlier frame after the new one.
    std::memset(gRxBuf, 0, sizeof gRxBuf);
    std::memcpy(gRxBuf, bytes.constData(), size_t(bytes.size()));
}

bool parse(const QByteArray& bytes, QString& name, QString& value)
{
    load(bytes);
    return ParseRxFrame(name, value);
}
} // namespace

TEST(CommLink, HexPairToByteTable)
{
    EXPECT_EQ(HexPairToByte('0', '7'), 0x07);
    EXPECT_EQ(HexPairToByte('F', 'F'), 0xFF);
    EXPECT_EQ(HexPairToByte('A', '0'), 0xA0);
    EXPECT_EQ(HexPairToByte('a', 'f'), 0x00); // lower case counts as 0
    // A non-hex first character counts as 0, so 'G','1' gives 0x01.
    EXPECT_EQ(HexPairToByte('G', '1'), 0x01);
}

TEST(CommLink, ParseRxFrameAcceptsGoodFrames)
{
    QString name, value;
    // The literal frame from the scanner's documentation.
    ASSERT_TRUE(parse(QByteArray("\x02" "0600REBOOT07" "\x03"), name, value));
    EXPECT_EQ(name, "REBOOT");
    EXPECT_EQ(value, "");
    // An "=" among the checksum digits is not the payload's: the payload has
    // no "=", so it is all name.
    ASSERT_TRUE(parse(QByteArray("\x02" "0600REBOOT=7" "\x03"), name, value));
    EXPECT_EQ(name, "REBOOT");
    EXPECT_EQ(value, "");

    struct Case {
        QByteArray header, payload;
        const char* name;
        const char* value;
    } cases[] = {
        {"1100", "SCANARMREV=42", "SCANARMREV", "42"},
        {"9900", "SCANARMREV=42", "SCANARMREV", "42"}, // length digits not checked
        {"0900", "A=B=C", "A", "B=C"},
        {"0400", "=XYZ", "", "XYZ"},
        {"0000", "X", "X", ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(parse(frame(c.header, c.payload), name, value)) << c.payload.constData();
        EXPECT_EQ(name, QString::fromLatin1(c.name));
        EXPECT_EQ(value, QString::fromLatin1(c.value));
    }
    // Noise before the STX is skipped.
    ASSERT_TRUE(parse(QByteArray("zz") + frame("0300", "ABC"), name, value));
    EXPECT_EQ(name, "ABC");
}

TEST(CommLink, ParseRxFrameRejectsBadFrames)
{
    // The preset values show that a rejected frame also clears name and value.
    QString name = "old", value = "old";
    const QByteArray good = frame("1100", "SCANARMREV=42");
    QByteArray badSum = good;
    // Switches the second checksum digit between '0' and '1', so the sum no longer matches.
    badSum[badSum.size() - 2] = badSum[badSum.size() - 2] == '0' ? '1' : '0';

    const QByteArray bad[] = {
        badSum,
        QByteArray("0600REBOOT07\x03"),      // no STX
        QByteArray("\x02" "0600REBOOT07"),   // no ETX
        QByteArray("\x02" "06\x03"),         // too short
        QByteArray("\x02" "0600\x03" "AB"),  // ETX too close to STX
        QByteArray("\x02" "060A" "\x03" "\x03"),
    };
    for (const QByteArray& b : bad) {
        EXPECT_FALSE(parse(b, name, value)) << b.toHex().constData();
        EXPECT_TRUE(name.isEmpty());
        EXPECT_TRUE(value.isEmpty());
    }
}

TEST(CommLink, LowerCaseChecksumRejectedUpperCaseAccepted)
{
    // Find a payload whose checksum has a letter digit.
    QByteArray payload = "MSG0FORMAT=0";
    for (char c = 'A'; c <= 'Z'; ++c) {
        const QByteArray p = payload + c;
        // The payload is upper case, so the two frames differ only where the checksum has a letter
        // digit.
        if (frame("1300", p).toUpper() != frame("1300", p, true)) {
            payload = p;
            break;
        }
    }
    QString name, value;
    EXPECT_FALSE(parse(frame("1300", payload, true), name, value));
    EXPECT_TRUE(parse(frame("1300", payload, false), name, value));
}

TEST(CommLink, FramesOf256BytesOrMoreAreDropped)
{
    QString name, value;
    // 240 payload bytes make a 248-byte frame (STX, four header digits, two checksum digits, ETX),
    // and 250 bytes make 258.
    const QByteArray shortOk = frame("0000", QByteArray(240, 'A'));
    EXPECT_TRUE(parse(shortOk, name, value));
    const QByteArray tooLong = frame("0000", QByteArray(250, 'A'));
    ASSERT_GE(tooLong.size(), 256);
    EXPECT_FALSE(parse(tooLong, name, value));
}

TEST(CommLink, CallbackSetsAcknowledgeStatus)
{
    struct Case {
        int32_t code;
        uint8_t byte;
        int32_t status;
    } cases[] = {{0, 0, AckTimeout}, {1, 0x06, AckOk}, {1, 0x15, AckNak}, {1, 0x03, AckOther}, {1, 0x41, AckOther}};
    for (const Case& c : cases) {
        // The status is reset for each case, so the result comes from this callback alone.
        gAckStatus = AckPending;
        std::memset(gRxBuf, 0, 16);
        gRxBuf[0] = c.byte;
        CommCallback(c.code);
        EXPECT_EQ(gAckStatus, c.status) << c.code << " " << int(c.byte);
    }
}

TEST(CommLink, CallbackWithNulBeforeEtxAbandonsTheExchange)
{
    // The NUL sits at index 7, inside the frame and before its ETX.
    load(QByteArray("\x02" "0600RE") + QByteArray(1, '\0') + QByteArray("BOOT07\x03"));
    gLinkState = LinkCollecting;
    gPendingMultiCmd = QStringLiteral("DUMPALL");
    gAckStatus = AckPending;
    CommCallback(14);
    EXPECT_EQ(gLinkState, LinkIdle);
    EXPECT_TRUE(gPendingMultiCmd.isEmpty()); // no later reply is taken for the dump
    EXPECT_EQ(gAckStatus, AckPending);

    // Neither ETX nor NUL within 256 bytes: nothing happens.
    std::memset(gRxBuf, 'A', 300);
    gLinkState = LinkAwaitingReply;
    CommCallback(300);
    EXPECT_EQ(gLinkState, LinkAwaitingReply);
    // Restores idle and clears the buffer, so later tests start from an empty link.
    gLinkState = LinkIdle;
    std::memset(gRxBuf, 0, sizeof gRxBuf);
}

TEST(CommLink, InitFailsSilentlyWhenTheLibraryIsMissing)
{
    // A path that cannot exist, so loading the library must fail.
    SetCommLibPath("/nonexistent/dir/libTessway.so");
    EXPECT_FALSE(InitCommLink());
    EXPECT_FALSE(CommLinkLoaded());
    EXPECT_FALSE(gCommLib.loaded());
    CloseCommLink(); // harmless when nothing is loaded
    // Clears the path, so later tests do not inherit it.
    SetCommLibPath(QString());
}
