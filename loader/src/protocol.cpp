/*
 * Carries out the boot-loader's steps on the link and the image: the handshake and rate switch,
 * boot commands, queries of sizes, codes and CRCs, and block messages. Each query builds a frame
 * and runs the link's send-and-wait with an accept function that checks the reply type and data
 * length, then reads little-endian fields from data offset 4. What is learned from the unit stays
 * in maxBlocks, blkMode and blkFieldExtra until resetLearned(). Flash size and format results go
 * into the image, whose buffer the block messages later read or fill.
 */
#include "protocol.h"

#include "crc16.h"
#include "shift.h"

#include <cstring>

namespace caldrix {

namespace {

// Data length of a received frame (its length field less the 6 frame bytes).
qsizetype dataLength(const QByteArray& f)
{
    // A frame holds bytes 0 to L, so its size is L + 1 and N = L - 6 = size - 7; a frame of 11
    // bytes carries 4 data bytes.
    return f.size() - 7;
}

std::uint32_t byteAt(const QByteArray& f, qsizetype i)
{
    return std::uint32_t(std::uint8_t(f.at(i)));
}

std::uint32_t le16(const QByteArray& f, qsizetype i)
{
    return byteAt(f, i) | shiftL(byteAt(f, i + 1), 8);
}

std::uint32_t le32(const QByteArray& f, qsizetype i)
{
    return byteAt(f, i) | shiftL(byteAt(f, i + 1), 8) | shiftL(byteAt(f, i + 2), 16) | shiftL(byteAt(f, i + 3), 24);
}

std::uint8_t typeOf(const QByteArray& f)
{
    return std::uint8_t(f.at(3));
}

} // namespace

void BootProtocol::resetLearned()
{
    maxBlocks = 0;
    blkMode = 0;
    blkFieldExtra = 0;
}

int BootProtocol::handshake()
{
    m_link.stopTimer();
    int replies = 0;
    int timeouts = 0;

    // The reboot text goes at the current rate and the wake bytes at 57600, each fully sent before
    // the port is reopened at another rate.
    m_link.writeRaw(kRebootText);
    m_link.waitTxDone();
    const qint32 rate = m_link.baudRate();
    m_link.openPort(m_link.comPort(), 57600);
    m_link.writeRaw(kWakeBytes);
    m_link.waitTxDone();
    m_link.openPort(m_link.comPort(), rate);

    const QByteArray hello = buildFrame(msg::Hello);
    m_link.clearReceived();
    m_link.sendFrame(hello);
    m_link.startTimer(500);
    // Hello goes out again after each 500 ms time-out, up to 40 time-outs, until three replies of
    // the hello types arrive; frames of other types are skipped.
    while (timeouts < 40 && replies < 3) {
        m_link.pump();
        if (m_link.takeTimeout()) {
            if (++timeouts < 40) {
                m_link.sendFrame(hello);
                m_link.startTimer(500);
            }
        }
        while (replies < 3) {
            const auto f = m_link.takeFrame();
            if (!f)
                break;
            const std::uint8_t type = typeOf(*f);
            if (type != msg::HelloNewImageRam && type != msg::HelloNewImageMaxBlocks && type != msg::HelloOldImage)
                continue;
            // Each reply but the third is answered with another hello and sets the format from its
            // type; the count of replies is returned, 0 when none came.
            if (++replies < 3) {
                m_link.sendFrame(hello);
                m_image.newFormat = type == msg::HelloOldImage ? 0 : 1;
                if (type == msg::HelloNewImageMaxBlocks)
                    maxBlocks = 1;
            }
        }
    }
    return replies;
}

int BootProtocol::switchBaudRate(qint32 rate)
{
    m_link.stopTimer();
    const std::uint32_t r = std::uint32_t(rate);
    QByteArray data;
    // The rate goes as 3 bytes, low first: 115200 (0x01C200) is sent as 0x00, 0xC2, 0x01.
    data.append(char(r & 0xFF));
    data.append(char(shiftR(r, 8) & 0xFF));
    data.append(char(shiftR(r, 16) & 0xFF));
    const QByteArray request = buildFrame(msg::SwitchBaudRate, data);
    m_link.sendFrame(request);
    m_link.waitTxDone();
    m_link.closePort();
    // Two attempts: after a failed handshake at the new rate, the request is sent again at 19200
    // and the handshake retried; a second failure returns 0.
    for (int attempt = 0;; ++attempt) {
        m_link.openPort(m_link.comPort(), rate);
        if (const int result = handshake())
            return result;
        if (attempt == 1)
            return 0;  // the port stays open at the new rate
        m_link.openPort(m_link.comPort(), 19200);
        m_link.sendFrame(request);
        m_link.waitTxDone();
        m_link.closePort();
    }
}

bool BootProtocol::bootRam()
{
    return m_link.exchangeAck(buildFrame(msg::BootYourRam), 2500);
}

bool BootProtocol::bootFlash()
{
    return m_link.exchangeAck(buildFrame(msg::BootYourFlash), 3500);
}

bool BootProtocol::getMaxBlocks()
{
    const std::optional<std::uint32_t> count = numberQuery(msg::SendMaxBlocks, msg::HereIsMaxBlocks, 500);
    if (!count)
        return false;
    maxBlocks = *count;
    // A storage of no blocks could never take a window: the step fails.
    return maxBlocks > 0;
}

bool BootProtocol::getFlashSize()
{
    const std::optional<std::uint32_t> size = numberQuery(msg::SendFlashSize, msg::HereIsFlashSize, 1000);
    if (!size)
        return false;
    // The buffer and the block loop need whole blocks that a 16-bit block
    // number can reach; any other size fails the step.
    if (*size == 0 || *size % kBlockSize != 0 || *size > kMaxImageBytes)
        return false;
    m_image.imageSize = *size;
    m_image.blocks = int(*size / kBlockSize);
    m_image.resetBuffer(*size, char(0xFF));
    return true;
}

std::optional<std::uint32_t> BootProtocol::numberQuery(std::uint8_t request, std::uint8_t reply, int timeoutMs)
{
    std::optional<std::uint32_t> result;
    m_link.exchange(buildFrame(request), timeoutMs, 2, [&](const QByteArray& f) {
        if (typeOf(f) != reply || dataLength(f) < 4)
            return false;
        // The number is the first 4 data bytes, little-endian; no matching reply within both sends
        // leaves result empty.
        result = le32(f, 4);
        return true;
    });
    return result;
}

std::optional<BootProtocol::CrcPair> BootProtocol::crcQuery(std::uint8_t request, std::uint8_t reply,
                                                            int timeoutMs, std::uint16_t pc)
{
    std::optional<CrcPair> result;
    m_link.exchange(buildFrame(request), timeoutMs, 2, [&](const QByteArray& f) {
        if (typeOf(f) != reply || dataLength(f) < 2)
            return false;
        result = CrcPair{pc, std::uint16_t(le16(f, 4))};
        return true;
    });
    return result;
}

std::optional<BootProtocol::CrcPair> BootProtocol::chunkStorageCrc(int firstBlock, int endBlock)
{
    // The range starts one block before the window for every window but
    // the first; the unit counts the same way.
    const qint64 start = firstBlock == 0 ? 0 : qint64(firstBlock) * kBlockSize - kBlockSize;
    const std::uint16_t pc = m_image.blockCrc(start, qint64(endBlock) * kBlockSize);
    return crcQuery(msg::WhatIsStorageCrc, msg::HereIsStorageCrc, 500, pc);
}

std::optional<BootProtocol::CrcPair> BootProtocol::compareStorageCrc()
{
    return crcQuery(msg::WhatIsStorageCrc, msg::HereIsStorageCrc, 30000, m_image.blockCrc(0, m_image.fileSize));
}

std::optional<BootProtocol::CrcPair> BootProtocol::compareFlashCrc()
{
    // The new layout's CRC takes its two stored bytes as zeros, so each layout uses its own
    // calculation over imageSize bytes.
    const std::uint16_t pc = m_image.newFormat == 1 ? m_image.layoutCrc(m_image.imageSize)
                                                    : m_image.blockCrc(0, m_image.imageSize);
    return crcQuery(msg::WhatIsFlashCrc, msg::HereIsFlashCrc, 3000, pc);
}

bool BootProtocol::burnFlash()
{
    return m_link.exchange(buildFrame(msg::BurnFlashWithStorage), 30000, 2, [](const QByteArray& f) {
        return typeOf(f) == msg::HereIsFlashCrc;
    });
}

bool BootProtocol::verifyCodeNew()
{
    bool confirmed = false;
    const QByteArray mine = m_image.bytes.mid(144, 16);
    m_link.exchange(buildFrame(msg::WhatsYourCode), 5000, 2, [&](const QByteArray& f) {
        // A unit with no code counts as confirmed.
        if (typeOf(f) == msg::IHaveNoCode) {
            confirmed = true;
            return true;
        }
        if (typeOf(f) != msg::ThisIsMyCode || dataLength(f) < 16)
            return false;
        // The code is compared byte for byte; a differing code counts as
        // no answer.
        if (mine.size() != 16 || f.mid(4, 16) != mine)
            return false;
        confirmed = true;
        return true;
    });
    return confirmed;
}

bool BootProtocol::verifyCodeOld()
{
    bool confirmed = false;
    m_link.exchange(buildFrame(msg::WhatsYourCode), 5000, 2, [&](const QByteArray& f) {
        if (typeOf(f) == msg::IHaveNoCode) {
            confirmed = true;
            return true;
        }
        if (typeOf(f) != msg::ThisIsMyCode || dataLength(f) < 6)
            return false;
        // An image too short to hold its identity ends the exchange unconfirmed.
        if (m_image.bytes.size() < 24)
            return true;
        const QByteArray& img = m_image.bytes;
        // The unit's 32-bit identity must match image bytes 20 to 23, and its 16-bit value the
        // stored CRC at 16.
        confirmed = le32(f, 4) == le32(img, 20) && le16(f, 8) == le16(img, 16);
        return true;
    });
    return confirmed;
}

bool BootProtocol::blockMessage(Op op, int block)
{
    static constexpr std::uint8_t commands[4][2] = {
        {msg::StoreBlock1, msg::StoreBlock2},
        {msg::SendBlockCrc1, msg::SendBlockCrc2},
        {msg::SendFlashBlockCrc1, msg::SendFlashBlockCrc2},
        {msg::SendCodeBlock1, msg::SendCodeBlock2},
    };
    static constexpr std::uint8_t replies[4][2] = {
        {msg::HereIsBlockCrc1, msg::HereIsBlockCrc2},
        {msg::HereIsBlockCrc1, msg::HereIsBlockCrc2},
        {msg::HereIsFlashBlockCrc1, msg::HereIsFlashBlockCrc2},
        {msg::HereIsCodeBlock1, msg::HereIsCodeBlock2},
    };
    const int index = int(op);
    const int timeoutMs = (op == Op::Store || op == Op::Check) ? 500 : 2000;
    const qint64 start = qint64(block) * kBlockSize;

    m_link.stopTimer();
    // blkMode is the block number form, 0 for one byte and 1 for two. A form that got an answer
    // stays for the next call; after both forms failed, the search starts again at one byte.
    if (blkMode >= 2)
        blkMode = 0;
    while (blkMode < 2) {
        m_link.pumpPending();
        // A block number the 1-byte form cannot hold is never sent in it:
        // cut to 8 bits it would name another block.
        if (blkMode == 0 && block > 0xFF) {
            blkMode = 1;
            continue;
        }
        const int extra = blkMode;
        QByteArray data;
        // Block 300 (0x12C) skips the one-byte form and is sent as 0x2C, 0x01, followed for a
        // store by the block's 1024 bytes.
        data.append(char(block & 0xFF));
        if (extra)
            data.append(char(shiftR(std::uint32_t(block), 8) & 0xFF));
        if (op == Op::Store)
            data.append(m_image.bytes.mid(start, kBlockSize));
        blkFieldExtra = extra;
        const std::uint16_t blockCrc = op == Op::Fetch ? 0 : m_image.blockCrc(start, start + kBlockSize);
        const std::uint8_t reply = replies[index][blkMode];

        // result stays -1 when no reply in this form was accepted, which moves on to the next
        // form; 1 means a match or a copied block, 0 a mismatch or a block that does not fit the
        // buffer.
        int result = -1;
        m_link.exchange(buildFrame(commands[index][blkMode], data), timeoutMs, 2, [&](const QByteArray& f) {
            if (typeOf(f) != reply || f.size() < 6 + extra)
                return false;
            if (byteAt(f, 4) != std::uint32_t(block & 0xFF))
                return false;
            if (extra && byteAt(f, 5) != shiftR(std::uint32_t(block), 8))
                return false;
            if (op == Op::Fetch) {
                // Exactly one block must follow the block number.
                if (dataLength(f) != 1 + extra + kBlockSize)
                    return false;
                if (start + kBlockSize > m_image.bytes.size()) {
                    result = 0;
                    return true;
                }
                // Block data follows the type at 3 and the block number at 4 (and 5 in the
                // two-byte form).
                std::memcpy(m_image.bytes.data() + start, f.constData() + 5 + extra, kBlockSize);
                result = 1;
                return true;
            }
            if (dataLength(f) < 1 + extra + 2)
                return false;
            // The unit's block CRC follows the block number and is compared with the image's CRC
            // of the same 1024 bytes.
            result = le16(f, 5 + extra) == blockCrc ? 1 : 0;
            return true;
        });
        if (result >= 0)
            return result == 1;
        ++blkMode;
    }
    return false;
}

} // namespace caldrix
