// The TCP transport: one client connection with a connect time-out.
#include "link.h"

#include <QHostAddress>

namespace tessway {

LinkSocket::LinkSocket(LinkApp& app)
    : m_app(app)
{
    connect(&m_socket, &QTcpSocket::readyRead, this, [this] { m_app.deliver(); });
    // The scanner closed or reset the connection (a read of 0 bytes, or an
    // error on the socket): the link is closed and the caller is told, after
    // the bytes that came before.
    connect(&m_socket, &QTcpSocket::disconnected, this, [this] {
        if (!m_ownClose)
            m_app.transportLost(LinkTcp);
    });
}

LinkSocket::~LinkSocket()
{
    abortOwn();
}

void LinkSocket::abortOwn()
{
    m_ownClose = true;
    m_socket.abort();
    m_ownClose = false;
    m_app.forgetLost(LinkTcp);
}

// Connects within the time-out (at least 1000 ms). The connect blocks: no
// event of the caller (input, its timers, its sockets, posted calls) is
// dispatched until it returns, and the library itself reports nothing
// meanwhile; what waited follows from the caller's loop afterwards. A refused
// connection ends the wait at once.
uint8_t LinkSocket::openConnection(const char* host, uint32_t port, int32_t timeoutMs)
{
    if (m_socket.state() != QAbstractSocket::UnconnectedState) {
        abortOwn();
        m_app.discardQueued();
        if (m_app.linkMode() == LinkTcp)
            m_app.setLinkMode(LinkNone);
    }
    if (!host || !*host || port == 0 || port > 65535)
        return 0;
    if (timeoutMs < 1000)
        timeoutMs = 1000;

    m_app.hold();
    m_socket.connectToHost(QString::fromLocal8Bit(host), quint16(port));
    if (m_socket.state() != QAbstractSocket::ConnectedState
        && m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.waitForConnected(timeoutMs);

    uint8_t result = 0;
    if (m_socket.state() == QAbstractSocket::ConnectedState) {
        m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_app.forgetLost(LinkNone); // a new link: an older close is no longer news
        m_app.setLinkMode(LinkTcp);
        result = 1;
    } else {
        abortOwn();
    }
    m_app.release();
    return result;
}

void LinkSocket::closeConnection()
{
    abortOwn();
    m_app.discardQueued();
    // Only the active TCP link is cleared; a COM port opened after the
    // connection stays usable.
    if (m_app.linkMode() == LinkTcp)
        m_app.setLinkMode(LinkNone);
}

void LinkSocket::send(const uint8_t* data, int length)
{
    if (length <= 0 || m_socket.state() != QAbstractSocket::ConnectedState)
        return;
    m_socket.write(reinterpret_cast<const char*>(data), length);
    m_socket.flush();
}

QByteArray LinkSocket::readAvailable()
{
    if (m_socket.bytesAvailable() <= 0)
        return {};
    return m_socket.readAll();
}

} // namespace tessway
