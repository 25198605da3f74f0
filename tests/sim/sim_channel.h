// The simulated scanner's byte channels: a TCP client connection or the
// master side of a pty, each able to model a serial line at a baud rate (a
// pty ignores the rate set on its slave).
//
// The line model (baud > 0, 10 bits a byte, full duplex):
// - Each direction keeps the time its line is free again. A byte starts as
//   soon as its line is free (the first byte of a burst at once) and takes
//   10 bit times; the next starts when it is over. No gap is added anywhere.
// - A byte is handed over when its transmission ENDS, as a receiving UART
//   has it: output is written to the device, input is given to the
//   simulator (received()) at the end of each byte's 10 bit times. A reply
//   of n bytes sent at t is therefore complete at the peer at t + n byte
//   times, and a frame written by the peer at t reaches the simulator at
//   t + n byte times, or later when the line is still busy.
// - The waits are absolute deadlines on CLOCK_MONOTONIC through a timerfd
//   watched by the event loop (a QTimer counts whole milliseconds, 6 byte
//   times at 57600 baud). A wake hands over every byte that is due by then;
//   being woken late never shifts the schedule of later bytes.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>

class QSocketNotifier;
class QTcpSocket;

namespace ovrinsim {

// A pty pair: the slave in raw mode, the master non-blocking, both
// close-on-exec. The holder keeps the slave open so the master never sees a
// hang-up while a client closes and reopens the port.
struct PtyPair {
    int master = -1;
    int slave = -1;
    QString slavePath;
};
bool openRawPty(PtyPair* pair, QString* error = nullptr);
// Everything a non-blocking descriptor holds now.
QByteArray readAvailable(int fd);

class Channel : public QObject {
    Q_OBJECT
public:
    explicit Channel(QObject* parent = nullptr);
    ~Channel() override;
    // 0: no line model, bytes go through as fast as the device takes them.
    void setBaud(int baud);
    void send(const QByteArray& bytes);
    // Closes once everything queued has gone out.
    void closeAfterFlush();
    virtual void closeNow() = 0;
    virtual bool isOpen() const = 0;
    // Modelled line only: the time from the last byte of output being
    // written to the next bytes of the peer being read, summed (the peer's
    // own reaction time, its device included).
    qint64 peerGapNanos() const { return m_peerGapNs; }
    void clearPeerGap() { m_peerGapNs = 0; }

signals:
    void received(const QByteArray& bytes);
    void written(qint64 count); // bytes the device took
    void closed();

protected:
    // Writes what it can without blocking; returns the count taken.
    virtual qint64 writeSome(const char* data, qint64 size) = 0;
    virtual void wantWrite(bool on) { Q_UNUSED(on); }
    void pump(); // writes the bytes that are due to the device
    void deliver(const QByteArray& bytes); // bytes read from the device
    void dropQueues();

private:
    // Bytes of one burst on one direction of the line: the first ends at
    // firstEndNs, each further one byteNs later.
    struct Run {
        qint64 firstEndNs;
        qint64 count;
        qint64 byteNs;
    };
    struct Line {
        QByteArray bytes; // not yet over
        std::deque<Run> runs;
        qint64 freeAtNs = 0;
        void add(const QByteArray& b, qint64 nowNs, qint64 byteNs);
        qsizetype takeDue(qint64 nowNs); // count of leading bytes over by now
        qint64 nextNs() const { return runs.empty() ? -1 : runs.front().firstEndNs; }
    };
    void onLineTimer();
    void advance();
    void arm();

    int m_baud = 0;
    Line m_tx, m_rx;
    QByteArray m_ready; // over on the line, not yet taken by the device
    int m_timerFd = -1;
    QSocketNotifier* m_timerNotifier = nullptr;
    QTimer m_fallbackTimer; // when no timerfd can be had
    bool m_closeWhenEmpty = false;
    qint64 m_lastOutNs = -1; // when the output last ran empty (modelled line)
    qint64 m_peerGapNs = 0;
};

class TcpChannel : public Channel {
    Q_OBJECT
public:
    TcpChannel(QTcpSocket* socket, QObject* parent = nullptr);
    ~TcpChannel() override;
    void closeNow() override;
    bool isOpen() const override;

protected:
    qint64 writeSome(const char* data, qint64 size) override;

private:
    QPointer<QTcpSocket> m_socket;
};

class PtyChannel : public Channel {
    Q_OBJECT
public:
    explicit PtyChannel(QObject* parent = nullptr);
    ~PtyChannel() override;
    bool open();
    QString slavePath() const { return m_pty.slavePath; }
    void closeNow() override;
    bool isOpen() const override { return m_pty.master >= 0; }
    // Whether another process has the slave open: a serial link is open.
    bool clientAttached() const;

protected:
    qint64 writeSome(const char* data, qint64 size) override;
    void wantWrite(bool on) override;

private:
    void onReadable();
    PtyPair m_pty;
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
};

} // namespace ovrinsim
