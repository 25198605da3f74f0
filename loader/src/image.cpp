/*
 * Reads a firmware file into the buffer, checks its size and which of the two layouts its stored
 * CRC matches, writes the buffer back out, and computes the CRCs the protocol compares with the
 * unit. load() fills bytes and fileSize before verify() reads them, and the CRC helpers clamp
 * their ranges to the buffer, so they also work on a buffer filled by resetBuffer().
 */
#include "image.h"

#include "crc16.h"
#include "loadererror.h"
#include "shift.h"

#include "ovrin/wholefile.h"

#include <QFile>

namespace caldrix {

namespace {

LoaderError fileError(const QFileDevice& file)
{
    // A failure the control does not define keeps its own number.
    return LoaderError{std::int32_t(file.error()), file.errorString()};
}

} // namespace

std::uint16_t FirmwareImage::blockCrc(qint64 start, qint64 end) const
{
    // Both ends are clamped into the buffer and end is kept at or after start: on a 2048-byte
    // buffer, (3000, 5000) becomes the empty range (2048, 2048).
    start = qBound<qint64>(0, start, bytes.size());
    end = qBound<qint64>(start, end, bytes.size());
    return crcOfArray(reinterpret_cast<const std::uint8_t*>(bytes.constData()) + start, end - start);
}

std::uint16_t FirmwareImage::layoutCrc(qint64 end) const
{
    end = qBound<qint64>(0, end, bytes.size());
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    std::uint16_t crc = 0;
    for (qint64 i = 0; i < end; ++i)
        crc = crcUpdate((i == 992 || i == 993) ? 0 : p[i], crc);
    return crc;
}

void FirmwareImage::resetBuffer(qint64 size, char fill)
{
    bytes = QByteArray(size, fill);
}

void FirmwareImage::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fileError(file);
    const qint64 length = file.size();
    if (length == 0) {
        fileSize = 0;
        bytes.clear();
        throw LoaderError::of(uEmptyFile);
    }
    if (length > kMaxImageBytes)
        throw LoaderError{std::int32_t(QFileDevice::ResourceError),
                          QStringLiteral("File is too large for a firmware image.")};
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError || data.size() != length)
        throw fileError(file);
    // The buffer and fileSize are kept even when the size check below fails.
    bytes = std::move(data);
    fileSize = length;
    if (length % kBlockSize != 0)
        throw LoaderError::of(uBadFileSize);
    blocks = int(length / kBlockSize);
    verify();
}

void FirmwareImage::verify()
{
    const auto at = [this](qint64 i) { return std::uint32_t(std::uint8_t(bytes.at(i))); };
    // The new layout is tried first; it needs bytes 992 and 993 to exist, so files under 994 bytes
    // go straight to the old layout.
    if (fileSize >= 994 && bytes.size() >= fileSize) {
        const std::uint16_t stored = std::uint16_t(at(992) | shiftL(at(993), 8));
        if (layoutCrc(fileSize) == stored) {
            newFormat = 1;
            return;
        }
    }
    if (fileSize < 20 || !bytes.startsWith("KV7215"))
        throw LoaderError::of(uCRCFailure);
    const std::uint16_t stored = std::uint16_t(at(16) | shiftL(at(17), 8));
    if (blockCrc(20, fileSize) != stored)
        throw LoaderError::of(uCRCFailure);
    newFormat = 0;
}

void FirmwareImage::save(const QString& path) const
{
    // Whole or not at all: a full disk leaves the old file as it was.
    ovrin::WriteFailure failure;
    if (!ovrin::WriteWholeFile(path, bytes, failure))
        throw LoaderError{std::int32_t(failure.code), failure.why};
}

} // namespace caldrix
