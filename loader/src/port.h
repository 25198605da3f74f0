// The serial port the loader talks through, behind a small interface so
// tests can put a recording port in its place.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSerialPort;

namespace caldrix {

class LoaderPort : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~LoaderPort() override = default;

    // Opens the device at the given rate, 8 data bits, no parity, 1 stop bit.
    virtual bool open(const QString& devicePath, qint32 baud) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual bool setBaudRate(qint32 baud) = 0;
    virtual qint32 baudRate() const = 0;
    // Queues the bytes and hands them to the device at once; false when the
    // port refused them.
    virtual bool write(const QByteArray& bytes) = 0;
    // Bytes accepted by write() that have not yet reached the device.
    virtual qint64 bytesToWrite() const = 0;
    // Bytes the device driver holds that have not yet left on the line.
    virtual qint64 bytesInDriver() const { return 0; }
    virtual QString errorString() const = 0;

signals:
    void received(const QByteArray& bytes);
    // Everything written so far has gone out to the device.
    void sent();
    // The port failed (the device vanished, a read or write error).
    void failed(const QString& description);
};

// The real port: QSerialPort.
class SerialLoaderPort : public LoaderPort
{
    Q_OBJECT
public:
    explicit SerialLoaderPort(QObject* parent = nullptr);
    ~SerialLoaderPort() override;

    bool open(const QString& devicePath, qint32 baud) override;
    void close() override;
    bool isOpen() const override;
    bool setBaudRate(qint32 baud) override;
    qint32 baudRate() const override;
    bool write(const QByteArray& bytes) override;
    qint64 bytesToWrite() const override;
    qint64 bytesInDriver() const override;
    QString errorString() const override;

private:
    QSerialPort* m_port;
    QString m_error;
};

} // namespace caldrix
