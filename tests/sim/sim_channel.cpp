/*
 * Moves bytes between the simulator and a device, a TCP socket or a pty master, and can pace each
 * direction as a serial line. send() queues output on m_tx and deliver() queues device input on
 * m_rx. advance() then moves the bytes whose end time has passed: output into m_ready, which
 * pump() writes through the subclass's writeSome(), and input out through received(). arm() keeps
 * one absolute deadline, the earliest pending byte end in either direction, on a timerfd, or on a
 * QTimer when no timerfd could be made. With baud 0 both lines are bypassed: output goes straight
 * to m_ready and input is emitted at once.
 */
#include "sim_channel.h"
#include <QDir>
#include <QFile>

#include <QSocketNotifier>
#include <QTcpSocket>

#include <cerrno>
#include <cstring>
#include <climits>
#include <ctime>
#include <fcntl.h>
#include <pty.h>
#include <sys/timerfd.h>
#include <termios.h>
#include <unistd.h>

#include <vector>

namespace ovrinsim {

namespace {

// Nanoseconds on CLOCK_MONOTONIC, the clock the timerfd is made on, so times from here serve
// directly as its absolute deadlines.
qint64 monotonicNs()
{
    timespec ts {};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

} // namespace

namespace {
// Whether a serial-port lock file names this pty ("/dev/pts/7" is locked as
// "LCK..pts_7"). A pty's number is free again once its master closes, while
// a program that held the slave open may not have closed its port yet; its
// lock would refuse the port of a new pty of that number.
bool LockedByAPort(const char* path)
{
    QString name = QString::fromLocal8Bit(path);
    if (name.startsWith(QLatin1String("/dev/")))
        name = name.mid(5);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    // Only whether a lock file exists in one of the four folders is checked; its content is not
    // read.
    for (const char* dir : {"/var/lock", "/run/lock", "/tmp", "/var/tmp"})
        if (QFile::exists(QString::fromLatin1(dir) + QStringLiteral("/LCK..") + name))
            return true;
    return false;
}
} // namespace

bool openRawPty(PtyPair* pair, QString* error)
{
    char name[256] = {};
    int master = -1, slave = -1;
    // A pty whose number a port lock still names is held open, so that the
    // next one gets another number, and let go once a free one is found.
    std::vector<int> heldAside;
    // Each pty found locked stays open in heldAside so that openpty cannot hand out its number
    // again. After 64 descriptors, that is 32 pairs, the locked pty is taken anyway.
    for (;;) {
        // On failure every pty held aside is closed before returning.
        if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
            if (error)
                *error = QString::fromLocal8Bit(std::strerror(errno));
            for (int fd : heldAside)
                ::close(fd);
            return false;
        }
        if (!LockedByAPort(name) || heldAside.size() >= 64)
            break;
        heldAside.push_back(master);
        heldAside.push_back(slave);
    }
    // The held pairs are released only once the loop has ended on a pair; that pair's master and
    // slave stay open.
    for (int fd : heldAside)
        ::close(fd);
    termios tio {};
    // Raw mode on the slave passes bytes unchanged, with no echo, line editing or newline
    // translation. If the attributes cannot be read, the pty keeps its defaults.
    if (::tcgetattr(slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    pair->master = master;
    pair->slave = slave;
    pair->slavePath = QString::fromLocal8Bit(name);
    return true;
}

QByteArray readAvailable(int fd)
{
    QByteArray got;
    char buf[4096];
    // Reads until the descriptor has nothing left. A full buffer does not end the loop and an
    // interrupted read is retried, while end of file, EAGAIN or any other error ends it with what
    // was gathered so far, possibly nothing.
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            got.append(buf, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // EAGAIN, or EIO while no slave is open (the holder's slave fd prevents that)
    }
    return got;
}

// ---------------------------------------------------------------- line model

void Channel::Line::add(const QByteArray& b, qint64 nowNs, qint64 byteNs)
{
    // A burst starts at now or when the line is free, whichever is later. Example with byteNs 100:
    // freeAtNs 500, nowNs 300 and 3 bytes give a run whose first byte ends at 600, and the line is
    // free again at 800.
    const qint64 start = qMax(nowNs, freeAtNs);
    bytes += b;
    runs.push_back({start + byteNs, b.size(), byteNs});
    freeAtNs = start + b.size() * byteNs;
}

qsizetype Channel::Line::takeDue(qint64 nowNs)
{
    qsizetype due = 0;
    // Counts whole bytes only, front run first. A run with bytes still to come stops the loop,
    // since later runs start after it ends. Example: firstEndNs 1000, byteNs 100, count 5 and
    // nowNs 1250 give k = min(5, 250/100 + 1) = 3, leaving 2 bytes with firstEndNs 1300.
    while (!runs.empty()) {
        Run& r = runs.front();
        if (nowNs < r.firstEndNs)
            break;
        const qint64 k = qMin(r.count, (nowNs - r.firstEndNs) / r.byteNs + 1);
        due += k;
        r.count -= k;
        r.firstEndNs += k * r.byteNs;
        if (r.count > 0)
            break;
        runs.pop_front();
    }
    return due;
}

Channel::Channel(QObject* parent)
    : QObject(parent)
{
    // If timerfd_create fails, m_timerFd stays negative, no notifier is made, and arm() uses
    // m_fallbackTimer instead.
    m_timerFd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_timerFd >= 0) {
        m_timerNotifier = new QSocketNotifier(m_timerFd, QSocketNotifier::Read, this);
        connect(m_timerNotifier, &QSocketNotifier::activated, this, &Channel::onLineTimer);
    }
    // Single shot: arm() starts it afresh for each deadline, rounded up to whole milliseconds.
    m_fallbackTimer.setSingleShot(true);
    m_fallbackTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_fallbackTimer, &QTimer::timeout, this, &Channel::advance);
}

Channel::~Channel()
{
    // The notifier is deleted before its descriptor is closed.
    delete m_timerNotifier;
    if (m_timerFd >= 0)
        ::close(m_timerFd);
}

void Channel::setBaud(int baud)
{
    // Negative rates count as 0. Only a switch from a modelled line to 0 flushes. Between two
    // nonzero rates, runs already queued keep the byte time they were added with.
    baud = qMax(0, baud);
    if (baud == 0 && m_baud > 0) {
        // Off: whatever is still on the line goes through at once.
        m_ready += m_tx.bytes;
        const QByteArray in = m_rx.bytes;
        m_tx = Line();
        m_rx = Line();
        m_baud = 0;
        arm();
        pump();
        if (!in.isEmpty())
            emit received(in);
        return;
    }
    m_baud = baud;
}

void Channel::send(const QByteArray& bytes)
{
    // Nothing is queued on a closed channel, and an empty send does nothing.
    if (!isOpen() || bytes.isEmpty())
        return;
    if (m_baud <= 0) {
        m_ready += bytes;
        pump();
        return;
    }
    // One byte takes 10 bit times: at 9600 baud, 10'000'000'000 / 9600 gives 1'041'666 ns a byte.
    m_tx.add(bytes, monotonicNs(), 10'000'000'000LL / m_baud);
    // Calling advance() right away also arms the timer for the new run's first byte.
    advance();
}

void Channel::deliver(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    if (m_baud <= 0) {
        emit received(bytes);
        return;
    }
    const qint64 now = monotonicNs();
    // The peer gap counts only when output ran empty (m_lastOutNs set by pump()) and nothing is
    // pending in either direction. m_lastOutNs is cleared afterwards, so only the first input
    // after each stretch of output adds to the sum.
    if (m_lastOutNs >= 0 && m_ready.isEmpty() && m_tx.bytes.isEmpty() && m_rx.bytes.isEmpty())
        m_peerGapNs += now - m_lastOutNs;
    m_lastOutNs = -1;
    m_rx.add(bytes, now, 10'000'000'000LL / m_baud);
    advance();
}

void Channel::onLineTimer()
{
    // Reading the expiration count clears the timerfd's readable state; left unread, the notifier
    // would fire again at once.
    quint64 expirations = 0;
    [[maybe_unused]] const ssize_t n = ::read(m_timerFd, &expirations, sizeof expirations);
    advance();
}

// Hands over every byte whose transmission is over by now, both ways, and
// waits for the next one.
void Channel::advance()
{
    const qint64 now = monotonicNs();
    // Output that is due joins m_ready and is written before any input is emitted.
    if (const qsizetype k = m_tx.takeDue(now)) {
        m_ready += m_tx.bytes.left(k);
        m_tx.bytes.remove(0, k);
        pump();
    }
    if (const qsizetype k = m_rx.takeDue(now)) {
        const QByteArray in = m_rx.bytes.left(k);
        m_rx.bytes.remove(0, k);
        // The timer is armed before received() runs, because a handler may send or close. The
        // second arm() covers a handler that changed the queues, and the case where no input was
        // due.
        arm();
        emit received(in); // may send, or close the channel
    }
    arm();
}

void Channel::arm()
{
    // The earlier of the two front deadlines, or -1 when neither direction has a run.
    qint64 next = m_tx.nextNs();
    const qint64 rx = m_rx.nextNs();
    if (next < 0 || (rx >= 0 && rx < next))
        next = rx;
    if (m_timerFd >= 0) {
        itimerspec spec {};
        // With TFD_TIMER_ABSTIME the deadline is the monotonic time itself. The all-zero spec left
        // for next < 0 disarms the timer.
        if (next >= 0) {
            spec.it_value.tv_sec = next / 1000000000;
            spec.it_value.tv_nsec = next % 1000000000;
            if (spec.it_value.tv_sec == 0 && spec.it_value.tv_nsec == 0)
                spec.it_value.tv_nsec = 1; // all zero would disarm
        }
        ::timerfd_settime(m_timerFd, TFD_TIMER_ABSTIME, &spec, nullptr);
        return;
    }
    if (next < 0) {
        m_fallbackTimer.stop();
        return;
    }
    // The fallback counts from now in milliseconds, rounded up: 1'500'000 ns left becomes 2 ms,
    // and a deadline already passed gives 0.
    const qint64 waitNs = qMax<qint64>(0, next - monotonicNs());
    m_fallbackTimer.start(int((waitNs + 999'999) / 1'000'000));
}

void Channel::dropQueues()
{
    m_ready.clear();
    m_tx = Line();
    m_rx = Line();
    arm();
}

void Channel::closeAfterFlush()
{
    m_closeWhenEmpty = true;
    // While anything is still to go out, pump() closes the channel later, once m_ready and the tx
    // line have both emptied.
    if (m_ready.isEmpty() && m_tx.bytes.isEmpty())
        closeNow();
}

void Channel::pump()
{
    // A closed channel discards what is ready instead of writing it.
    if (!isOpen()) {
        m_ready.clear();
        return;
    }
    while (!m_ready.isEmpty()) {
        const qint64 allowed = m_ready.size();
        const qint64 n = writeSome(m_ready.constData(), allowed);
        // A negative count is a device error, so the queue is dropped and the channel closed.
        if (n < 0) {
            m_ready.clear();
            closeNow();
            return;
        }
        m_ready.remove(0, n);
        if (n > 0)
            emit written(n);
        // On a short count the rest stays in m_ready, and wantWrite(true) asks for pump() to be
        // called again.
        if (n < allowed) {
            wantWrite(true); // the device is full: go on when it can take more
            return;
        }
    }
    // Everything ready has been written. The write watch is dropped, the time is noted for the
    // peer gap when the modelled output line is empty too, and a pending closeAfterFlush() is
    // carried out.
    wantWrite(false);
    if (m_baud > 0 && m_tx.bytes.isEmpty())
        m_lastOutNs = monotonicNs();
    if (m_closeWhenEmpty && m_tx.bytes.isEmpty())
        closeNow();
}

// ---------------------------------------------------------------- TCP

TcpChannel::TcpChannel(QTcpSocket* socket, QObject* parent)
    : Channel(parent)
    , m_socket(socket)
{
    // Parented to this channel, the socket is deleted with it. m_socket is a QPointer, so it reads
    // null if the socket is deleted earlier.
    socket->setParent(this);
    // LowDelayOption turns off Nagle's algorithm, so small frames go out at once instead of being
    // held for coalescing.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::readyRead, this, [this] {
        if (m_socket)
            deliver(m_socket->readAll());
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
    // The socket's signals are cut before abort(), so its disconnected signal cannot emit closed()
    // a second time. closed() is emitted here only when the socket was connected.
    const bool wasOpen = m_socket->state() == QAbstractSocket::ConnectedState;
    dropQueues();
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
    // flush() pushes the socket's buffer out now instead of at a later turn of the event loop.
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
    if (!openRawPty(&m_pty))
        return false;
    m_readNotifier = new QSocketNotifier(m_pty.master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &PtyChannel::onReadable);
    m_writeNotifier = new QSocketNotifier(m_pty.master, QSocketNotifier::Write, this);
    // The write notifier starts disabled. pump() enables it through wantWrite() only while the
    // master is full, and when it fires, pump() resumes.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, [this] { pump(); });
    return true;
}

void PtyChannel::onReadable()
{
    deliver(readAvailable(m_pty.master));
}

qint64 PtyChannel::writeSome(const char* data, qint64 size)
{
    for (;;) {
        // An interrupted write is retried. A full master returns 0, so pump() waits for the write
        // notifier; any other error returns -1, and pump() closes the channel.
        const ssize_t n = ::write(m_pty.master, data, size_t(size));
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

bool PtyChannel::clientAttached() const
{
    if (m_pty.slavePath.isEmpty())
        return false;
    // A descriptor under /proc/<pid>/fd that links to the slave's path, other
    // than the one this channel holds itself (the client may be a port opened
    // in this very process).
    const QByteArray slave = QFile::encodeName(m_pty.slavePath);
    const QString self = QString::number(::getpid());
    const QString own = QString::number(m_pty.slave);
    const QDir proc(QStringLiteral("/proc"));
    // Each numeric entry of /proc is a process whose fd folder holds one link per open descriptor.
    // A folder that cannot be listed gives no entries and is passed over.
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid.front() < QLatin1Char('0') || pid.front() > QLatin1Char('9'))
            continue;
        const QString fdDir = QStringLiteral("/proc/") + pid + QStringLiteral("/fd");
        for (const QString& fd : QDir(fdDir).entryList(QDir::System | QDir::NoDotAndDotDot)) {
            if (pid == self && fd == own)
                continue;
            char target[PATH_MAX];
            const QByteArray link = QFile::encodeName(fdDir + QLatin1Char('/') + fd);
            // readlink() does not terminate the target, so only its n bytes are compared.
            const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
            if (n > 0 && QByteArray(target, int(n)) == slave)
                return true;
        }
    }
    return false;
}

void PtyChannel::closeNow()
{
    // A closed channel has master -1, so a second call, the destructor's included, does nothing.
    if (m_pty.master < 0)
        return;
    // Queues and notifiers go before the descriptors are closed, and closed() is emitted once for
    // each pty that was open.
    dropQueues();
    delete m_readNotifier;
    delete m_writeNotifier;
    m_readNotifier = m_writeNotifier = nullptr;
    ::close(m_pty.master);
    ::close(m_pty.slave);
    m_pty.master = m_pty.slave = -1;
    emit closed();
}

} // namespace ovrinsim
