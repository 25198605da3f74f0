#include "sim_channel.h"

#include <QSocketNotifier>
#include <QTcpSocket>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace ovrinsim {

Channel::Channel(QObject* parent)
    : QObject(parent)
{
    m_paceTimer.setSingleShot(true);
    m_paceTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_paceTimer, &QTimer::timeout, this, &Channel::pump);
}

void Channel::send(const QByteArray& bytes)
{
    if (!isOpen())
        return;
    m_out += bytes;
    if (m_baud > 0 && !m_paceClock.isValid()) {
        m_paceClock.start();
        m_pacedBytes = 0;
    }
    if (!m_paceTimer.isActive())
        pump();
}

void Channel::closeAfterFlush()
{
    m_closeWhenEmpty = true;
    if (m_out.isEmpty())
        closeNow();
}

void Channel::pump()
{
    if (!isOpen()) {
        m_out.clear();
        return;
    }
    while (!m_out.isEmpty()) {
        qint64 allowed = m_out.size();
        if (m_baud > 0) {
            if (!m_paceClock.isValid()) {
                m_paceClock.start();
                m_pacedBytes = 0;
            }
            const qint64 elapsed = m_paceClock.nsecsElapsed();
            // elapsed * baud / 10 bits per byte: the bytes on the wire by now.
            const qint64 onWire = qint64(double(elapsed) * m_baud / 10.0 / 1e9);
            const qint64 credit = onWire - m_pacedBytes;
            if (credit <= 0) {
                const double dueNs = double(m_pacedBytes + 1) * 10.0 * 1e9 / m_baud;
                const int waitMs = qMax(1, int((dueNs - double(elapsed)) / 1e6 + 0.999));
                m_paceTimer.start(waitMs);
                return;
            }
            allowed = qMin(allowed, credit);
        }
        const qint64 n = writeSome(m_out.constData(), allowed);
        if (n < 0) {
            m_out.clear();
            closeNow();
            return;
        }
        m_out.remove(0, n);
        m_pacedBytes += n;
        if (n < allowed) {
            wantWrite(true); // the device is full: go on when it can take more
            return;
        }
    }
    wantWrite(false);
    m_paceClock.invalidate();
    m_pacedBytes = 0;
    if (m_closeWhenEmpty)
        closeNow();
}

// ---------------------------------------------------------------- TCP

TcpChannel::TcpChannel(QTcpSocket* socket, QObject* parent)
    : Channel(parent)
    , m_socket(socket)
{
    socket->setParent(this);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::readyRead, this, [this] {
        if (m_socket)
            emit received(m_socket->readAll());
    });
    connect(socket, &QTcpSocket::disconnected, this, [this] { emit closed(); });
}

TcpChannel::~TcpChannel()
{
    if (m_socket)
        m_socket->abort();
}

void TcpChannel::closeNow()
{
    if (!m_socket)
        return;
    const bool wasOpen = m_socket->state() == QAbstractSocket::ConnectedState;
    m_socket->disconnect(this);
    m_socket->abort();
    if (wasOpen)
        emit closed();
}

bool TcpChannel::isOpen() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

qint64 TcpChannel::writeSome(const char* data, qint64 size)
{
    const qint64 n = m_socket->write(data, size);
    m_socket->flush();
    return n;
}

// ---------------------------------------------------------------- pty

PtyChannel::PtyChannel(QObject* parent)
    : Channel(parent)
{
}

PtyChannel::~PtyChannel()
{
    closeNow();
}

bool PtyChannel::open()
{
    char name[256] = {};
    int master = -1, slave = -1;
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0)
        return false;
    termios tio {};
    if (::tcgetattr(slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    m_master = master;
    m_slave = slave;
    m_slavePath = QString::fromLocal8Bit(name);
    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &PtyChannel::onReadable);
    m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, [this] { pump(); });
    return true;
}

void PtyChannel::onReadable()
{
    QByteArray got;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n > 0) {
            got.append(buf, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // EAGAIN, or EIO while no slave is open (our own slave fd prevents that)
    }
    if (!got.isEmpty())
        emit received(got);
}

qint64 PtyChannel::writeSome(const char* data, qint64 size)
{
    for (;;) {
        const ssize_t n = ::write(m_master, data, size_t(size));
        if (n >= 0)
            return n;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        return -1;
    }
}

void PtyChannel::wantWrite(bool on)
{
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(on);
}

void PtyChannel::closeNow()
{
    if (m_master < 0)
        return;
    delete m_readNotifier;
    delete m_writeNotifier;
    m_readNotifier = m_writeNotifier = nullptr;
    ::close(m_master);
    ::close(m_slave);
    m_master = m_slave = -1;
    emit closed();
}

} // namespace ovrinsim
