// The simulated scanner's byte channels: a TCP client connection or the
// master side of a pty, each with an output queue that can be paced at a
// baud rate (a pty ignores the rate set on its slave).
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QSocketNotifier;
class QTcpSocket;

namespace ovrinsim {

class Channel : public QObject {
    Q_OBJECT
public:
    explicit Channel(QObject* parent = nullptr);
    void setBaud(int baud) { m_baud = baud; }
    void send(const QByteArray& bytes);
    // Closes once everything queued has gone out.
    void closeAfterFlush();
    virtual void closeNow() = 0;
    virtual bool isOpen() const = 0;

signals:
    void received(const QByteArray& bytes);
    void closed();

protected:
    // Writes what it can without blocking; returns the count taken.
    virtual qint64 writeSome(const char* data, qint64 size) = 0;
    virtual void wantWrite(bool on) { Q_UNUSED(on); }
    void pump(); // moves queued output to the device (paced when a baud is set)

private:
    QByteArray m_out;
    int m_baud = 0;
    QTimer m_paceTimer;
    QElapsedTimer m_paceClock;
    qint64 m_pacedBytes = 0;
    bool m_closeWhenEmpty = false;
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
    QString slavePath() const { return m_slavePath; }
    void closeNow() override;
    bool isOpen() const override { return m_master >= 0; }

protected:
    qint64 writeSome(const char* data, qint64 size) override;
    void wantWrite(bool on) override;

private:
    void onReadable();
    int m_master = -1;
    int m_slave = -1; // held so the master never sees a hang-up between clients
    QString m_slavePath;
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
};

} // namespace ovrinsim
