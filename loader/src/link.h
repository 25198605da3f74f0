// The serial link below the boot-loader messages: the port, the receive
// assembler, the one-shot time-out timer and the send-and-wait pattern.
//
// Waits serve the event loop (received bytes, the timer, anything else the
// host has going) and never spin. Port failures end the running operation
// with LoaderError(uCommFailure); framing faults only drop the frame, so the
// waiting exchange times out and sends again.
#pragma once

#include "frame.h"
#include "port.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace caldrix {

class LoaderLink : public QObject
{
    Q_OBJECT
public:
    using PortFactory = std::function<std::unique_ptr<LoaderPort>()>;

    explicit LoaderLink(QObject* parent = nullptr);
    ~LoaderLink() override;

    // Tests put a recording port in place of the serial port.
    void setPortFactory(PortFactory factory);
    // Tests of units that stay silent shorten every protocol time-out by
    // this factor; 1 in service.
    void setTimeoutScale(double scale) { m_timeoutScale = scale; }

    // (Re)opens COM<comPort> at the given rate. Throws uCommFailure.
    void openPort(int comPort, qint32 baud = 19200);
    void closePort();
    bool isOpen() const;
    qint32 baudRate() const;
    int comPort() const { return m_comPort; }

    // Raw bytes outside any frame. Throws uCommFailure.
    void writeRaw(const QByteArray& bytes);
    // A whole frame (nothing when the frame is empty: a refused message).
    void sendFrame(const QByteArray& frame);
    // Serves the event loop until the port reports its output gone out.
    void waitTxDone();

    // The one-shot time-out timer.
    void stopTimer();
    void startTimer(int ms);
    bool takeTimeout();

    // Received frames not yet looked at, oldest first.
    std::optional<QByteArray> takeFrame();
    void clearReceived();
    bool ackSeen() const { return m_ackSeen; }

    // Waits for the next event and serves it. Throws on a port failure.
    void pump();
    // Serves what is pending without waiting.
    void pumpPending();

    // The send-and-wait pattern: sends the frame, waits up to `sends`
    // time-outs of timeoutMs, sending again after each but the last;
    // `accept` sees every received frame and returns true for the answer.
    bool exchange(const QByteArray& frame, int timeoutMs, int sends,
                  const std::function<bool(const QByteArray&)>& accept);
    // A boot command: sent once, answered by a lone ACK that arrives after
    // the send.
    bool exchangeAck(const QByteArray& frame, int timeoutMs);

    // The last framing fault of the receiver (empty if none yet).
    QString lastReceiveFault() const { return m_lastFault; }
    qint64 bytesSent() const { return m_bytesSent; }
    qint64 bytesReceived() const { return m_bytesReceived; }

private:
    void onReceived(const QByteArray& bytes);
    void throwIfFailed();
    LoaderPort* port();

    PortFactory m_factory;
    std::unique_ptr<LoaderPort> m_port;
    FrameAssembler m_assembler;
    QTimer m_timer;
    std::deque<QByteArray> m_frames;
    QString m_portFailure;
    QString m_lastFault;
    double m_timeoutScale = 1.0;
    int m_comPort = 1;
    bool m_timeout = false;
    bool m_txDone = true;
    bool m_ackSeen = false;
    qint64 m_bytesSent = 0;
    qint64 m_bytesReceived = 0;
};

} // namespace caldrix
