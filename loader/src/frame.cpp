/*
 * Builds outgoing boot-loader frames and reassembles incoming ones a byte at a time. A frame is
 * STX, a little-endian length, a type byte, the data, a little-endian CRC and ETX. FrameAssembler
 * waits for STX or a lone ACK, collects bytes up to the length field, then checks the end byte and
 * CRC; any fault resets it to idle and keeps a code for faultText.
 */
#include "frame.h"

#include "crc16.h"
#include "shift.h"

#include <caldrix/uerror.h>

namespace caldrix {

QByteArray buildFrame(std::uint8_t type, const QByteArray& data)
{
    const qsizetype n = data.size();
    if (n >= kMaxSendData)
        return QByteArray();
    // The length counts every byte before ETX: two data bytes give length 8 in a 9-byte frame.
    const std::uint32_t length = static_cast<std::uint32_t>(n + 6);
    QByteArray tx;
    tx.reserve(n + 7);
    tx.append(char(kStx));
    tx.append(char(length & 0xFF));
    tx.append(char(shiftR(length, 8) & 0xFF));
    tx.append(char(type));
    tx.append(data);
    // The CRC covers STX, both length bytes, the type and the data.
    const std::uint16_t crc = crcOfArray(tx, 4 + n);
    tx.append(char(crc & 0xFF));
    tx.append(char(shiftR(crc, 8) & 0xFF));
    tx.append(char(kEtx));
    return tx;
}

FrameAssembler::Result FrameAssembler::fault(int code)
{
    m_faultCode = code;
    m_count = 0;
    return Result::Fault;
}

QString FrameAssembler::faultText() const
{
    return errorText(m_faultCode);
}

FrameAssembler::Result FrameAssembler::feed(std::uint8_t c)
{
    if (m_count == 0) {
        if (c == kStx) {
            m_rx[0] = c;
            m_count = 1;
            return Result::None;
        }
        // While idle, every byte but STX and ACK is dropped.
        if (c == kAck)
            return Result::Ack;
        return Result::None;
    }
    if (m_count < 3) {
        m_rx[m_count++] = c;
        return Result::None;
    }
    // Checked again on each byte once the two length bytes are held.
    const int length = int(m_rx[1] | shiftL(m_rx[2], 8));
    if (length > kMaxLengthField)
        return fault(uMaxLenExceeded);
    if (length < m_count)
        return fault(uBadMsgSize);
    // With length 8 the eighth stored byte is the CRC's high byte, so this ninth byte must be ETX.
    if (length == m_count) {
        if (c != kEtx)
            return fault(uBadStopChar);
        // The CRC is the two bytes before the end byte and covers everything
        // in front of them.
        const std::uint16_t received = std::uint16_t(m_rx[m_count - 2] | shiftL(m_rx[m_count - 1], 8));
        if (crcOfArray(m_rx, length - 2) != received)
            return fault(uBadPacketCRC);
        // The end byte of a length 1041 to 1050 would land beyond the buffer.
        if (length >= kRxCapacity)
            return fault(uMaxLenExceeded);
        m_rx[length] = c;
        m_frame = QByteArray(reinterpret_cast<const char*>(m_rx), length + 1);
        m_count = 0;
        return Result::Frame;
    }
    // Guards the buffer when the length field lies beyond its capacity.
    if (m_count >= kRxCapacity)
        return fault(uMaxLenExceeded);
    m_rx[m_count++] = c;
    return Result::None;
}

} // namespace caldrix
