#include "link.h"

#include "loadererror.h"

#include "ovrin/comport_rule.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace caldrix {

// Drives the serial port for the boot-loader messages: received bytes go through the assembler
// into a queue of frames or an ACK flag, and each wait serves the Qt event loop until the one-shot
// timer, a frame, an ACK or a port failure ends it. The port is made lazily by the factory; its
// signals set m_txDone and the first failure text, which throwIfFailed() turns into uCommFailure
// around every pump. exchange() and exchangeAck() clear what was received, send, start the timer
// and then pump, and callers that step through a protocol use the same pieces directly.
LoaderLink::LoaderLink(QObject* parent)
    : QObject(parent)
{
    m_factory = [] { return std::make_unique<SerialLoaderPort>(); };
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    // The time-out only raises a flag; takeTimeout() reads and clears it.
    connect(&m_timer, &QTimer::timeout, this, [this] { m_timeout = true; });
}

LoaderLink::~LoaderLink()
{
    closePort();
}

void LoaderLink::setPortFactory(PortFactory factory)
{
    closePort();
    // Dropping the port makes the next port() call build one from the new factory.
    m_port.reset();
    m_factory = std::move(factory);
}

LoaderPort* LoaderLink::port()
{
    if (!m_port) {
        m_port = m_factory();
        connect(m_port.get(), &LoaderPort::received, this, &LoaderLink::onReceived);
        connect(m_port.get(), &LoaderPort::sent, this, [this] { m_txDone = true; });
        connect(m_port.get(), &LoaderPort::failed, this, [this](const QString& description) {
            // Only the first failure is kept until openPort() clears it, so later failures do not
            // replace the cause.
            if (m_portFailure.isEmpty())
                m_portFailure = description.isEmpty() ? QStringLiteral("The serial port failed.") : description;
        });
    }
    return m_port.get();
}

void LoaderLink::openPort(int comPort, qint32 baud)
{
    m_comPort = comPort;
    LoaderPort* p = port();
    p->close();
    m_portFailure.clear();
    // Without this, a partial frame from before the reopen would take the first bytes received at
    // the new rate.
    m_assembler.reset();
    m_txDone = true;
    if (!p->open(ovrin::comPortDevicePath(comPort), baud))
        throw LoaderError::of(uCommFailure, p->errorString());
}

void LoaderLink::closePort()
{
    if (m_port)
        m_port->close();
    m_timer.stop();
}

bool LoaderLink::isOpen() const
{
    return m_port && m_port->isOpen();
}

qint32 LoaderLink::baudRate() const
{
    return m_port ? m_port->baudRate() : 19200;
}

void LoaderLink::throwIfFailed()
{
    if (!m_portFailure.isEmpty())
        throw LoaderError::of(uCommFailure, m_portFailure);
}

void LoaderLink::writeRaw(const QByteArray& bytes)
{
    throwIfFailed();
    LoaderPort* p = port();
    m_txDone = false;
    if (!p->write(bytes))
        throw LoaderError::of(uCommFailure, p->errorString());
    m_bytesSent += bytes.size();
    // With nothing left queued right after the write, output counts as handed over without waiting
    // for the sent signal.
    if (p->bytesToWrite() == 0)
        m_txDone = true;
}

void LoaderLink::sendFrame(const QByteArray& frame)
{
    if (frame.isEmpty())
        return;  // a message too long to send: the exchange times out
    writeRaw(frame);
}

void LoaderLink::waitTxDone()
{
    // Done once the port has taken everything and its driver has put it on
    // the line: only then may the speed change.
    auto done = [this] { return m_txDone && (!m_port || m_port->bytesInDriver() == 0); };
    if (done())
        return;
    // A port that never reports its output gone out must not hang the task.
    bool stuck = false;
    QTimer guard;
    guard.setSingleShot(true);
    guard.setTimerType(Qt::PreciseTimer);
    connect(&guard, &QTimer::timeout, this, [&stuck] { stuck = true; });
    guard.start(5000);
    // The driver tells nothing when its queue runs empty: look again every
    // millisecond while it still holds bytes.
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    // The 1 ms tick keeps WaitForMoreEvents returning, so done() is checked again while only the
    // driver queue holds bytes; the guard ends the loop after 5 s.
    tick.start(1);
    while (!done() && !stuck)
        pump();
    if (!done())
        throw LoaderError::of(uCommFailure, QStringLiteral("The serial port did not finish sending."));
}

void LoaderLink::stopTimer()
{
    m_timer.stop();
    m_timeout = false;
}

void LoaderLink::startTimer(int ms)
{
    // The scaled time never drops below 1 ms: 500 ms at scale 0.001 gives 1.
    m_timer.start(qMax(1, int(ms * m_timeoutScale)));
}

bool LoaderLink::takeTimeout()
{
    const bool t = m_timeout;
    m_timeout = false;
    return t;
}

std::optional<QByteArray> LoaderLink::takeFrame()
{
    if (m_frames.empty())
        return std::nullopt;
    QByteArray f = std::move(m_frames.front());
    m_frames.pop_front();
    return f;
}

void LoaderLink::clearReceived()
{
    m_frames.clear();
    m_ackSeen = false;
}

void LoaderLink::onReceived(const QByteArray& bytes)
{
    m_bytesReceived += bytes.size();
    for (char ch : bytes) {
        switch (m_assembler.feed(std::uint8_t(ch))) {
        case FrameAssembler::Result::Frame:
            m_frames.push_back(m_assembler.frame());
            break;
        case FrameAssembler::Result::Ack:
            m_ackSeen = true;
            break;
        case FrameAssembler::Result::Fault:
            m_lastFault = m_assembler.faultText();
            break;
        case FrameAssembler::Result::None:
            break;
        }
    }
}

void LoaderLink::pump()
{
    throwIfFailed();
    // Checking again after the events ends the wait as soon as a failure was reported while they
    // ran.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    throwIfFailed();
}

void LoaderLink::pumpPending()
{
    throwIfFailed();
    QCoreApplication::processEvents();
    throwIfFailed();
}

bool LoaderLink::exchange(const QByteArray& frame, int timeoutMs, int sends,
                          const std::function<bool(const QByteArray&)>& accept)
{
    stopTimer();
    clearReceived();  // whatever came before this request answers nothing
    sendFrame(frame);
    startTimer(timeoutMs);
    int timeouts = 0;
    for (;;) {
        pump();
        // With sends = 2, the first time-out sends again and the second sends nothing and ends the
        // loop, but frames already queued are still offered to accept first.
        if (takeTimeout() && ++timeouts < sends) {
            sendFrame(frame);
            startTimer(timeoutMs);
        }
        while (auto f = takeFrame()) {
            if (accept(*f))
                return true;
        }
        if (timeouts >= sends)
            return false;
    }
}

bool LoaderLink::exchangeAck(const QByteArray& frame, int timeoutMs)
{
    stopTimer();
    clearReceived();  // an ACK from before the command confirms nothing
    sendFrame(frame);
    startTimer(timeoutMs);
    for (;;) {
        pump();
        // The ACK is checked before the time-out, so one that arrived in the same pump still
        // counts.
        if (m_ackSeen)
            return true;
        if (takeTimeout())
            return false;
    }
}

} // namespace caldrix
