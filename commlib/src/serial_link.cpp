// The serial transport: one COM port with fixed line settings.
#include "link.h"

#include <QElapsedTimer>

#include <cerrno>

namespace tessway {

namespace {

constexpr qint32 kBaudRates[] = {9600, 19200, 38400, 57600, 115200};
constexpr QSerialPort::Parity kParities[] = {QSerialPort::NoParity, QSerialPort::EvenParity,
                                             QSerialPort::OddParity};
constexpr QSerialPort::StopBits kStopBits[] = {QSerialPort::OneStop, QSerialPort::TwoStop};

// Upper bound of a drain: the wire time of what is queued at the slowest
// rate plus a second. A device that keeps its output queued (or has gone)
// cannot hold the program longer than that.
int drainBoundMs(qint64 queued, qint32 baud)
{
    if (baud <= 0)
        baud = 9600;
    return int(qMin<qint64>(queued * 10 * 1000 / baud, 30000)) + 1000;
}

} // namespace

SerialLink::SerialLink(LinkApp& app)
    : m_app(app)
{
    m_app.resetRxIndex();
    connect(&m_port, &QSerialPort::readyRead, this, [this] { m_app.deliver(); });
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialLink::onError);
}

SerialLink::~SerialLink()
{
    if (m_port.isOpen())
        m_port.close();
}

void SerialLink::onError(QSerialPort::SerialPortError error)
{
    // The device vanished (adapter pulled, pty hung up): stop listening to a
    // handle that only reports errors, or its notifier would spin. The port
    // stays open for the library until Dll_CloseComPort, but the link is
    // closed: the caller is told once, after what was read before the failure.
    if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError) {
        if (m_port.isOpen()) {
            // Keep what was read before the failure.
            m_app.deliver();
            m_port.close();
            m_app.transportLost(LinkSerial);
        }
    }
}

bool SerialLink::open(const QString& device, int baudIndex, int parityIndex, int dataBits, int stopIndex)
{
    if (m_port.isOpen())
        m_port.close(); // reopened at once, without a drain
    m_open = false;
    m_device.clear();

    m_port.setPortName(device);
    if (!m_port.open(QIODevice::ReadWrite)) {
        // Only a serial link that was active is cleared: a TCP connection
        // made meanwhile keeps working.
        if (m_app.linkMode() == LinkSerial)
            m_app.setLinkMode(LinkNone);
        return false;
    }

    bool lineOk = m_port.setBaudRate(kBaudRates[baudIndex]);
    const bool bitsOk = dataBits >= 5 && dataBits <= 8;
    lineOk = bitsOk && m_port.setDataBits(QSerialPort::DataBits(dataBits)) && lineOk;
    lineOk = m_port.setParity(kParities[parityIndex]) && lineOk;
    lineOk = m_port.setStopBits(kStopBits[stopIndex]) && lineOk;
    lineOk = m_port.setFlowControl(QSerialPort::NoFlowControl) && lineOk;
    // The box runs the caller's loop; the port is read only once the open
    // is complete (readAvailable), and what came before is purged below.
    if (!lineOk)
        LinkApp::showApiError("SetCommState()", bitsOk ? m_port.errorString() : qt_error_string(EINVAL));
    // Modem lines on; a device without them (a pty) does not fail the open.
    m_port.setDataTerminalReady(true);
    m_port.setRequestToSend(true);
    m_port.clearError();
    m_port.clear(QSerialPort::AllDirections);

    m_app.resetRxIndex();
    m_app.discardQueued();
    m_device = device;
    m_open = true;
    m_app.forgetLost(LinkNone); // a new link: an older close is no longer news
    m_app.setLinkMode(LinkSerial);
    return true;
}

void SerialLink::drain()
{
    if (!m_port.isOpen())
        return;
    // Waiting for the output also reads what comes in meanwhile and
    // announces it at once; the link is held so that those bytes reach the
    // callback from the caller's event loop after the call, never from
    // inside a send or a close.
    m_app.hold();
    QElapsedTimer clock;
    clock.start();
    const int bound = drainBoundMs(m_port.bytesToWrite(), m_port.baudRate());
    while (m_port.isOpen() && m_port.bytesToWrite() > 0) {
        const int left = bound - int(clock.elapsed());
        if (left <= 0 || !m_port.waitForBytesWritten(left))
            break;
    }
    m_app.release();
}

bool SerialLink::close()
{
    if (!m_open)
        return false;
    drain();
    if (m_port.isOpen())
        m_port.close();
    m_open = false;
    m_device.clear();
    m_app.discardQueued();
    m_app.forgetLost(LinkSerial);
    // Only the active serial link is cleared; a TCP connection opened after
    // the port stays usable.
    if (m_app.linkMode() == LinkSerial)
        m_app.setLinkMode(LinkNone);
    return true;
}

void SerialLink::write(const uint8_t* data, int length)
{
    if (!m_open || m_app.linkMode() == LinkNone)
        return;
    uint8_t* tx = m_app.txBuffer();
    if (length > m_app.txSize())
        length = m_app.txSize();
    // Copied as text: the copy stops at the first NUL, the rest are NULs.
    // A frame already in the transmit buffer is copied onto itself.
    if (data != tx) {
        int i = 0;
        for (; i < length && data[i]; ++i)
            tx[i] = data[i];
        for (; i < length; ++i)
            tx[i] = 0;
    }
    if (m_port.isOpen() && length > 0)
        m_port.write(reinterpret_cast<const char*>(tx), length);
    // Every send, an empty one too, discards a partly received frame.
    m_app.resetRxIndex();
    drain();
}

QByteArray SerialLink::readAvailable()
{
    if (!m_open || !m_port.isOpen() || m_port.bytesAvailable() <= 0)
        return {};
    return m_port.readAll();
}

} // namespace tessway
