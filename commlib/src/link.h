// Inside Tessway: the one link object that holds all state of the library,
// its serial and TCP transports, the reply timer and the receive assembly.
//
// Everything runs on the thread that called Dll_InitDllObjs, from the
// caller's Qt event loop. Nothing here is visible outside the library.
#pragma once

#include "tessway/tessway.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSerialPort>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include <cstdint>
#include <vector>

namespace tessway {

enum LinkMode : uint8_t { LinkNone = 0, LinkTcp = 1, LinkSerial = 2 };

constexpr uint8_t STX = 0x02;
constexpr uint8_t ETX = 0x03;
constexpr uint8_t ACK = 0x06;
constexpr uint8_t NAK = 0x15;

constexpr int kMaxPayload = 248;        // longest payload of a frame we build
constexpr uint32_t kMinBufferSize = 257; // longest frame plus its NUL
constexpr int kDefaultReplyTimeoutMs = 2000;

class LinkApp;

// The COM port. Reading is event driven: readyRead hands the bytes to the
// link's receive assembly (LinkApp::deliver), which reads them in order.
class SerialLink : public QObject {
    Q_OBJECT
public:
    explicit SerialLink(LinkApp& app);
    ~SerialLink() override;

    // Indices as Dll_OpenComPort takes them; checked by the caller.
    bool open(const QString& device, int baudIndex, int parityIndex, int dataBits, int stopIndex);
    bool close();               // false when no port was open
    void write(const uint8_t* data, int length);
    QByteArray readAvailable(); // everything queued, never blocks
    bool isOpen() const { return m_open; }
    QString device() const { return m_device; }

private:
    void onError(QSerialPort::SerialPortError error);
    void drain();

    LinkApp& m_app;
    QSerialPort m_port;
    QString m_device;
    bool m_open = false; // open for the library, even after the device vanished
};

// The TCP client socket.
class LinkSocket : public QObject {
    Q_OBJECT
public:
    explicit LinkSocket(LinkApp& app);
    ~LinkSocket() override;

    uint8_t openConnection(const char* host, uint32_t port, int32_t timeoutMs);
    void closeConnection();
    void send(const uint8_t* data, int length);
    QByteArray readAvailable();

private:
    void abortOwn(); // a close of ours: never reported as the scanner's

    LinkApp& m_app;
    QTcpSocket m_socket;
    bool m_ownClose = false;
};

class LinkApp : public QObject {
    Q_OBJECT
public:
    static LinkApp& instance();
    static void shutdown(); // closes everything; called at unload

    uint8_t initObjects(ReceiveCallback callback, uint8_t* buffer, uint32_t size);
    bool ready() const { return m_socket && m_serial && !m_txBuffer.empty(); }

    LinkMode linkMode() const { return m_linkMode; }
    void setLinkMode(LinkMode mode) { m_linkMode = mode; }
    void resetRxIndex() { m_rxIndex = 0; }

    SerialLink* serial() const { return m_serial; }
    LinkSocket* socket() const { return m_socket; }
    uint8_t* txBuffer() { return m_txBuffer.data(); }
    int txSize() const { return int(m_txBuffer.size()); }
    int32_t bufferSize() const { return m_bufferSize; }

    bool startReplyTimer();
    void stopReplyTimer();

    // Reads whatever the transports hold and feeds it, byte by byte and in
    // order, to the receive assembly. Never re-entered: bytes that arrive
    // while the callback runs (even a callback that runs a nested event loop)
    // wait in the transports and are fed after the callback returns.
    void deliver();
    // While held (the blocking TCP connect) nothing is delivered and the
    // reply timer's expiry is kept; both follow from the event loop after
    // release.
    void hold() { ++m_holdDepth; }
    void release();
    // Drop bytes read but not yet fed (a transport was closed).
    void discardQueued() { m_rxQueue.clear(); m_rxPos = 0; }
    // The far end of a transport went away. When that transport carries the
    // active link, the link is closed and TESSWAY_LINK_CLOSED is reported
    // once, after the bytes that came before it have been fed.
    void transportLost(LinkMode mode);
    // The caller closed that transport (or, with LinkNone, opened a new
    // link): a close of it not yet reported is no longer told.
    void forgetLost(LinkMode mode)
    {
        if (mode == LinkNone || m_lostMode == mode)
            m_lostMode = LinkNone;
    }

    void onByteReceived(uint8_t b);
    static void showApiError(const char* api, const QString& systemText);

private:
    LinkApp();
    ~LinkApp() override;
    void onReplyTimeout();
    void afterRelease();
    void callback(int32_t code);
    void destroyObjects();

    QPointer<LinkSocket> m_socket;
    QPointer<SerialLink> m_serial;
    uint8_t* m_rxBuffer = nullptr;
    LinkMode m_linkMode = LinkNone;
    int32_t m_rxIndex = 0;
    int32_t m_bufferSize = 256;
    ReceiveCallback m_callback = nullptr;
    std::vector<uint8_t> m_txBuffer;

    QTimer m_replyTimer;
    int m_replyTimeoutMs = kDefaultReplyTimeoutMs;
    QTimer m_releaseTimer; // hands over what waited during a hold

    QByteArray m_rxQueue;
    qsizetype m_rxPos = 0;
    bool m_delivering = false;
    int m_holdDepth = 0;
    bool m_replyExpiredWhileHeld = false;
    LinkMode m_lostMode = LinkNone; // the transport whose close waits to be reported

    static LinkApp* s_instance;
};

} // namespace tessway
