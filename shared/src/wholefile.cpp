#include "ovrin/wholefile.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace ovrin {

namespace {

QString systemText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

bool fail(QSaveFile& file, WriteFailure& failure, QFileDevice::FileError code, const QString& why)
{
    failure.code = code == QFileDevice::NoError ? QFileDevice::WriteError : code;
    failure.why = why;
    // Never committed: the temporary file goes, the old file stays.
    file.cancelWriting();
    return false;
}

} // namespace

bool WriteAll(QFileDevice& file, const char* data, qint64 size)
{
    while (size > 0) {
        const qint64 n = file.write(data, size);
        if (n > 0) {
            data += n;
            size -= n;
            continue;
        }
        // A buffered write is refused when flushing the buffer falls short,
        // and Qt then names no cause: flushing the rest either gets the
        // system's text or makes room, and the write is tried again.
        QString why;
        if (file.bytesToWrite() == 0 || !FlushAll(file, why))
            return false;
    }
    return true;
}

bool FlushAll(QFileDevice& file, QString& why)
{
    // After a short write Qt keeps the rest and reports no cause; the next
    // attempt either takes the rest or fails with the system's text.
    qint64 left = file.bytesToWrite();
    while (!file.flush()) {
        const qint64 now = file.bytesToWrite();
        if (now == 0 || now >= left) {
            why = file.errorString();
            return false;
        }
        left = now;
    }
    return true;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, WriteFailure& failure)
{
    QSaveFile file(path);
    // Unbuffered: each write reaches the system at once, so every refusal is
    // seen where it happens and none is left for commit() to miss.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        failure.code = file.error();
        failure.why = file.errorString();
        return false;
    }
    if (!WriteAll(file, bytes.constData(), bytes.size()))
        return fail(file, failure, file.error(), file.errorString());
    QString why;
    if (!FlushAll(file, why))
        return fail(file, failure, file.error(), why);
    // A file system that takes a write and only refuses it when the data
    // goes to the disk says so here.
    if (::fsync(file.handle()) != 0 && errno != EINVAL)
        return fail(file, failure, QFileDevice::WriteError, systemText(errno));
    if (!file.commit()) {
        failure.code = file.error();
        failure.why = file.errorString();
        return false;
    }
    return true;
}

} // namespace ovrin
