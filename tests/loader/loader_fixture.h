// Shared helpers of the loader tests: image builders, a recording port,
// and a fixture with a simulated unit on a pty reachable as COM<kTestPort>.
#pragma once

#include "boot_unit.h"
#include "crc16.h"
#include "event_wait.h"
#include "ferrovin.h"
#include "port.h"
#include "protocol.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace loadertest {

inline constexpr int kTestPort = 57;

inline QByteArray randomBytes(qsizetype n, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray b(n, 0);
    for (auto& c : b)
        c = char(gen.generate() & 0xFF);
    return b;
}

// A new-layout image: random content, code bytes at 144, layout CRC at 992.
inline QByteArray newImage(int blocks, quint32 seed = 1)
{
    QByteArray b = randomBytes(qsizetype(blocks) * 1024, seed);
    for (int i = 0; i < 16; ++i)
        b[144 + i] = char(0xA0 + i);
    ovrinsim::BootUnit::stampLayoutCrc(b);
    return b;
}

// An old-layout image: "KV7215", CRC of bytes 20.. at 16, identity at 20.
inline QByteArray oldImage(int blocks, quint32 seed = 2)
{
    QByteArray b = randomBytes(qsizetype(blocks) * 1024, seed);
    b.replace(0, 6, "KV7215");
    b[20] = 0x78;
    b[21] = 0x56;
    b[22] = 0x34;
    b[23] = 0x12;
    const quint16 crc = caldrix::crcOfArray(reinterpret_cast<const std::uint8_t*>(b.constData()) + 20, b.size() - 20);
    b[16] = char(crc & 0xFF);
    b[17] = char(crc >> 8);
    // A file that happens to match the new layout's CRC too would load as new.
    if (caldrix::crcOfArray(QByteArray(b).replace(992, 2, QByteArray(2, 0))) == quint16(quint8(b[992]) | quint8(b[993]) << 8))
        b[500] = char(b[500] ^ 1);
    return b;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The serial port, logging every write with the rate set at that moment.
class RecordingPort : public caldrix::SerialLoaderPort
{
public:
    struct Write
    {
        qint32 baud;
        QByteArray bytes;
        qint64 atNs;  // on `clock`
    };
    QList<Write> writes;
    QList<qint32> opens;
    QElapsedTimer clock;

    RecordingPort() { clock.start(); }

    bool open(const QString& path, qint32 baud) override
    {
        opens.append(baud);
        return SerialLoaderPort::open(path, baud);
    }
    bool write(const QByteArray& bytes) override
    {
        writes.append({baudRate(), bytes, clock.nsecsElapsed()});
        return SerialLoaderPort::write(bytes);
    }
};

// The events of a Ferrovin, in the order raised.
struct EventLog
{
    QStringList events;
    void attach(caldrix::Ferrovin& f)
    {
        QObject::connect(&f, &caldrix::Ferrovin::TaskStarted, [this] { events << "TaskStarted"; });
        QObject::connect(&f, &caldrix::Ferrovin::TaskComplete, [this] { events << "TaskComplete"; });
        QObject::connect(&f, &caldrix::Ferrovin::Progress, [this](int p) { events << QString("Progress %1").arg(p); });
        QObject::connect(&f, &caldrix::Ferrovin::UploadProgress, [this](int p) { events << QString("UploadProgress %1").arg(p); });
        QObject::connect(&f, &caldrix::Ferrovin::DownloadProgress, [this](int p) { events << QString("DownloadProgress %1").arg(p); });
    }
};

// A simulated unit on a pty, the control pointed at it, a temp folder.
class UnitFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(newUnit());
        ASSERT_TRUE(dir.isValid());
        control = std::make_unique<caldrix::Ferrovin>();
        control->link().setPortFactory([this] {
            auto p = std::make_unique<RecordingPort>();
            port = p.get();
            return p;
        });
        control->setProperty("CommPortNumber", kTestPort);
        control->setProperty("Baud", "115200");
        log.attach(*control);
    }

    void TearDown() override
    {
        control.reset();
        unit.reset();
    }

    // A fresh simulated unit on the test port, in place of the one before.
    void newUnit()
    {
        unit.reset();
        unit = std::make_unique<ovrinsim::BootUnit>();
        QString why;
        ASSERT_TRUE(unit->open(&why)) << why.toStdString();
        pointTestPortAt(unit->devicePath());
    }

    // The device the control's COM port maps to.
    static void pointTestPortAt(const QString& device)
    {
        qputenv(("OVRIN_COM" + QByteArray::number(kTestPort)).constData(), device.toLocal8Bit());
    }

    // Silent units cost whole time-outs: shorten them for such tests.
    void shortenTimeouts(double scale = 0.02) { control->link().setTimeoutScale(scale); }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Writes the image and points the control at it.
    void useImage(const QByteArray& image, const QString& name = "image.img")
    {
        ASSERT_TRUE(writeFile(path(name), image));
        control->setProperty("FileNamePath", path(name));
    }

    // Frames the control wrote, in order.
    QList<QByteArray> framesWritten() const
    {
        QList<QByteArray> frames;
        QByteArray all;
        for (const auto& w : port->writes)
            all += w.bytes;
        caldrix::FrameAssembler a;
        for (char c : all) {
            if (a.feed(std::uint8_t(c)) == caldrix::FrameAssembler::Result::Frame)
                frames << a.frame();
        }
        return frames;
    }

    // What the control wrote, in order, as "reboot", "wake" or "type NN"
    // with the rate set at the time; runs of the same entry shown once.
    QStringList writeSequence() const
    {
        QStringList seen;
        for (const auto& w : port->writes) {
            QString what;
            if (w.bytes == caldrix::kRebootText)
                what = "reboot";
            else if (w.bytes == caldrix::kWakeBytes)
                what = "wake";
            else if (w.bytes.size() > 3 && w.bytes[0] == 0x02)
                what = QString("type %1").arg(quint8(w.bytes[3]), 2, 16, QChar('0'));
            else
                what = "other";
            what += QString(" @%1").arg(w.baud);
            if (seen.isEmpty() || seen.last() != what)
                seen << what;
        }
        return seen;
    }

    int framesOfType(quint8 type) const
    {
        int n = 0;
        for (const auto& f : framesWritten())
            n += quint8(f.at(3)) == type;
        return n;
    }

    std::string error() const
    {
        return QString("%1 %2").arg(control->errorNumber()).arg(control->errorDescription()).toStdString();
    }

    QTemporaryDir dir;
    std::unique_ptr<ovrinsim::BootUnit> unit;
    std::unique_ptr<caldrix::Ferrovin> control;
    RecordingPort* port = nullptr;
    EventLog log;
};

} // namespace loadertest
