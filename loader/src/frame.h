// The boot-loader message frame and the receive assembler.
//
//   STX | length L (16-bit LE, = N + 6) | type | N data bytes | CRC (LE) | ETX
//
// The CRC covers start, length, type and data. Data bytes are sent as they
// are: only the length field says where a frame ends.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace caldrix {

inline constexpr std::uint8_t kStx = 0x02;
inline constexpr std::uint8_t kEtx = 0x03;
inline constexpr std::uint8_t kAck = 0x06;

// The sender refuses N of kMaxSendData or more; the receiver refuses a length
// field above kMaxLengthField and holds at most kRxCapacity bytes.
inline constexpr int kMaxSendData = 1041;
inline constexpr int kMaxLengthField = 1050;
inline constexpr int kRxCapacity = 1041;

// The whole frame for a message; empty (nothing to send) when data holds
// kMaxSendData bytes or more.
QByteArray buildFrame(std::uint8_t type, const QByteArray& data = QByteArray());

// Rebuilds frames from single received bytes.
class FrameAssembler
{
public:
    enum class Result {
        None,   // byte taken (or dropped between frames); nothing complete
        Ack,    // a lone ACK byte between frames
        Frame,  // a complete frame with a good CRC: see frame()
        Fault,  // the partial frame was discarded: see faultCode()/faultText()
    };

    Result feed(std::uint8_t c);
    void reset() { m_count = 0; }

    // The last complete frame, bytes 0 to L (type at 3, data from 4).
    const QByteArray& frame() const { return m_frame; }
    int faultCode() const { return m_faultCode; }
    QString faultText() const;
    bool idle() const { return m_count == 0; }

private:
    Result fault(int code);

    std::uint8_t m_rx[kRxCapacity] = {};
    int m_count = 0;
    int m_faultCode = 0;
    QByteArray m_frame;
};

} // namespace caldrix
