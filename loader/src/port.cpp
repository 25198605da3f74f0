#include "port.h"

#include <QSerialPort>

#include <sys/ioctl.h>

namespace caldrix {

// Adapts QSerialPort to the loader's port interface: the constructor turns its readyRead,
// bytesWritten and errorOccurred signals into received, sent and failed, and each method passes
// through to the QSerialPort while keeping its own last error text for errorString(). The
// QSerialPort is a Qt child of this object and is deleted with it.
SerialLoaderPort::SerialLoaderPort(QObject* parent)
    : LoaderPort(parent), m_port(new QSerialPort(this))
{
    connect(m_port, &QSerialPort::readyRead, this, [this] {
        const QByteArray bytes = m_port->readAll();
        if (!bytes.isEmpty())
            emit received(bytes);
    });
    connect(m_port, &QSerialPort::bytesWritten, this, [this](qint64) {
        if (m_port->bytesToWrite() == 0)
            emit sent();
    });
    connect(m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        switch (error) {
        case QSerialPort::ResourceError:
        case QSerialPort::ReadError:
        case QSerialPort::WriteError:
            // Errors raised while the port is closed emit nothing.
            if (m_port->isOpen()) {
                m_error = m_port->errorString();
                emit failed(m_error);
            }
            break;
        default:
            // Line errors and the rest: the frame check and the time-outs
            // deal with what they spoil.
            break;
        }
    });
}

SerialLoaderPort::~SerialLoaderPort() = default;

bool SerialLoaderPort::open(const QString& devicePath, qint32 baud)
{
    if (m_port->isOpen())
        m_port->close();
    m_port->setPortName(devicePath);
    m_port->setBaudRate(baud);
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setStopBits(QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port->open(QIODevice::ReadWrite)) {
        m_error = m_port->errorString();
        // The text is kept in m_error before the port's error state is cleared, so the next open
        // starts without a stale error.
        m_port->clearError();
        return false;
    }
    m_error.clear();
    return true;
}

void SerialLoaderPort::close()
{
    if (m_port->isOpen())
        m_port->close();
    m_port->clearError();
}

bool SerialLoaderPort::isOpen() const
{
    return m_port->isOpen();
}

bool SerialLoaderPort::setBaudRate(qint32 baud)
{
    if (!m_port->setBaudRate(baud)) {
        m_error = m_port->errorString();
        return false;
    }
    return true;
}

qint32 SerialLoaderPort::baudRate() const
{
    return m_port->baudRate();
}

bool SerialLoaderPort::write(const QByteArray& bytes)
{
    if (!m_port->isOpen()) {
        m_error = QStringLiteral("The serial port is not open.");
        return false;
    }
    // A partial write counts as refused.
    if (m_port->write(bytes) != bytes.size()) {
        m_error = m_port->errorString();
        return false;
    }
    // Hand the bytes to the device now, so a close that follows cannot
    // lose them.
    m_port->flush();
    return true;
}

qint64 SerialLoaderPort::bytesToWrite() const
{
    return m_port->bytesToWrite();
}

qint64 SerialLoaderPort::bytesInDriver() const
{
    int pending = 0;
    // TIOCOUTQ reports the bytes still in the driver's output queue; a closed port or a failed
    // call counts as empty.
    if (!m_port->isOpen() || ::ioctl(int(m_port->handle()), TIOCOUTQ, &pending) != 0)
        return 0;
    return pending;
}

QString SerialLoaderPort::errorString() const
{
    return m_error;
}

} // namespace caldrix
