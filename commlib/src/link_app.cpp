// The link object: reply timer, receive assembly, load and unload.
#include "link.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

namespace tessway {

LinkApp* LinkApp::s_instance = nullptr;

namespace {

// Closes the transports when the caller's application object goes away
// before the library is unloaded (the objects need the event dispatcher).
void cleanupAtAppExit()
{
    LinkApp::shutdown();
}

bool s_postRoutineAdded = false;

// At unload: close what is still open. When the library goes away while the
// application object still lives (unloaded by name), the post routine must
// not outlive the code it points into.
struct Unloader {
    ~Unloader()
    {
        if (s_postRoutineAdded && QCoreApplication::instance())
            qRemovePostRoutine(cleanupAtAppExit);
        LinkApp::shutdown();
    }
} s_unloader;

} // namespace

LinkApp::LinkApp()
{
    m_replyTimer.setSingleShot(true);
    m_replyTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_replyTimer, &QTimer::timeout, this, &LinkApp::onReplyTimeout);
    m_releaseTimer.setSingleShot(true);
    connect(&m_releaseTimer, &QTimer::timeout, this, &LinkApp::afterRelease);
}

LinkApp::~LinkApp()
{
    destroyObjects();
}

LinkApp& LinkApp::instance()
{
    if (!s_instance) {
        s_instance = new LinkApp;
        if (QCoreApplication::instance() && !s_postRoutineAdded) {
            qAddPostRoutine(cleanupAtAppExit);
            s_postRoutineAdded = true;
        }
    }
    return *s_instance;
}

void LinkApp::shutdown()
{
    LinkApp* app = s_instance;
    if (!app)
        return;
    app->m_replyTimer.stop();
    if (app->m_socket)
        app->m_socket->closeConnection();
    if (app->m_serial)
        app->m_serial->close();
    s_instance = nullptr;
    // Qt objects can only be torn down while the application object lives;
    // at process exit after it is gone the memory is simply left behind.
    if (QCoreApplication::instance())
        delete app;
}

void LinkApp::destroyObjects()
{
    delete m_socket.data();
    delete m_serial.data();
    m_socket = nullptr;
    m_serial = nullptr;
    m_txBuffer.clear();
    m_txBuffer.shrink_to_fit();
}

uint8_t LinkApp::initObjects(ReceiveCallback cb, uint8_t* buffer, uint32_t size)
{
    // The transmit buffer must hold the longest frame and its NUL; a smaller
    // size would let a frame run past its end. The buffer must be real too.
    if (size < kMinBufferSize || size > uint32_t(INT32_MAX - 1) || !buffer)
        return 0;
    // Replacing the objects from inside the receive assembly would pull them
    // from under it.
    if (m_delivering)
        return 0;

    // A second call starts afresh: whatever was open is closed first.
    m_replyTimer.stop();
    if (m_socket)
        m_socket->closeConnection();
    if (m_serial)
        m_serial->close();
    discardQueued();
    m_replyExpiredWhileHeld = false;
    m_lostMode = LinkNone;
    m_linkMode = LinkNone;

    m_rxBuffer = buffer;
    m_bufferSize = int32_t(size);
    m_callback = cb;
    m_rxIndex = 0;

    m_replyTimeoutMs = kDefaultReplyTimeoutMs;
    bool ok = false;
    const int envMs = qEnvironmentVariableIntValue("TESSWAY_REPLY_TIMEOUT_MS", &ok);
    if (ok && envMs > 0)
        m_replyTimeoutMs = envMs;

    destroyObjects();
    m_socket = new LinkSocket(*this);
    m_serial = new SerialLink(*this);
    // Nothing longer than the longest frame and its NUL is ever written to
    // the transmit buffer, so a large receive size costs no more than that.
    m_txBuffer.assign(kMinBufferSize, 0);
    return (cb && ready()) ? 1 : 0;
}

bool LinkApp::startReplyTimer()
{
    m_replyExpiredWhileHeld = false;
    m_replyTimer.start(m_replyTimeoutMs); // restarts: at most one runs
    return m_replyTimer.isActive();
}

void LinkApp::stopReplyTimer()
{
    m_replyTimer.stop();
    m_replyExpiredWhileHeld = false;
}

void LinkApp::onReplyTimeout()
{
    if (m_holdDepth > 0) {
        m_replyExpiredWhileHeld = true;
        return;
    }
    if (m_rxBuffer)
        m_rxBuffer[0] = 0;
    callback(0);
}

void LinkApp::callback(int32_t code)
{
    if (m_callback)
        m_callback(code);
}

void LinkApp::release()
{
    if (m_holdDepth > 0)
        --m_holdDepth;
    if (m_holdDepth > 0)
        return;
    // What waited during the hold follows from the caller's event loop, not
    // from inside the call that held it.
    if (QCoreApplication::instance())
        m_releaseTimer.start(0);
}

void LinkApp::afterRelease()
{
    if (m_holdDepth > 0)
        return;
    deliver();
    if (m_replyExpiredWhileHeld && m_holdDepth == 0) {
        m_replyExpiredWhileHeld = false;
        onReplyTimeout();
    }
}

void LinkApp::deliver()
{
    if (m_delivering || m_holdDepth > 0)
        return; // the running loop (or the release) picks the bytes up
    m_delivering = true;
    bool drained = false;
    for (;;) {
        if (m_holdDepth > 0)
            break;
        if (m_rxPos >= m_rxQueue.size()) {
            m_rxQueue.clear();
            m_rxPos = 0;
            if (m_serial)
                m_rxQueue += m_serial->readAvailable();
            if (m_socket)
                m_rxQueue += m_socket->readAvailable();
            if (m_rxQueue.isEmpty()) {
                drained = true;
                break;
            }
        }
        onByteReceived(uint8_t(m_rxQueue.at(m_rxPos++)));
    }
    m_delivering = false;
    // A close is told after everything that came before it.
    if (drained && m_lostMode != LinkNone) {
        m_lostMode = LinkNone;
        if (m_rxBuffer)
            m_rxBuffer[0] = 0;
        callback(TESSWAY_LINK_CLOSED);
    }
}

void LinkApp::transportLost(LinkMode mode)
{
    if (m_linkMode != mode)
        return; // not the link's transport: nothing the caller waits on
    m_linkMode = LinkNone;
    stopReplyTimer();
    m_lostMode = mode;
    deliver(); // or the delivery already running (or the release) reports it
}

void LinkApp::onByteReceived(uint8_t b)
{
    uint8_t* buf = m_rxBuffer;
    if (!buf)
        return;
    switch (b) {
    case STX:
        buf[0] = STX;
        m_rxIndex = 1;
        break;
    case ETX: {
        const int32_t i = m_rxIndex;
        buf[i] = ETX;
        buf[i + 1] = 0; // the buffer holds size + 1 bytes
        callback(i + 1);
        m_rxIndex = 0;
        return;
    }
    case ACK:
    case NAK:
        stopReplyTimer();
        buf[0] = b;
        buf[1] = 0;
        m_rxIndex = 0;
        callback(1);
        m_rxIndex = 1;
        break;
    default:
        buf[m_rxIndex] = b;
        ++m_rxIndex;
        break;
    }
    if (m_rxIndex >= m_bufferSize)
        m_rxIndex = 0;
}

void LinkApp::showApiError(const char* api, const QString& systemText)
{
    QString text = QString::asprintf("WARNING:  %s Failed with the following error: \n", api)
                   + systemText + QStringLiteral("\n\n");
    text.truncate(199); // the message never grows past its 200-character buffer
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox(QMessageBox::Critical, QStringLiteral("Application Error"), text, QMessageBox::Ok).exec();
    else
        qWarning("%s", qPrintable(text));
}

} // namespace tessway
