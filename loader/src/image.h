// Firmware image files and the image buffer.
//
// An image is a flat file of 1024-byte blocks in one of two layouts:
//   new: CRC-16 of the whole file, with bytes 992 and 993 taken as 0, stored
//        at 992 (LE); the firmware's 16-byte code at 144.
//   old: "KV7215" at 0; CRC-16 of bytes 20 to the end stored at 16 (LE);
//        32-bit identity at 20.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace caldrix {

inline constexpr int kBlockSize = 1024;
// Block numbers travel in at most 16 bits: nothing larger can be burnt or read.
inline constexpr qint64 kMaxImageBytes = qint64(65536) * kBlockSize;

class FirmwareImage
{
public:
    // Loads and verifies the file; sets newFormat. Throws LoaderError:
    // uEmptyFile, uBadFileSize, uCRCFailure, or the file's own failure.
    void load(const QString& path);
    // Checks the loaded bytes against both layouts; sets newFormat on
    // success, throws uCRCFailure otherwise.
    void verify();
    // Writes the buffer to path through a temporary file that replaces the
    // target only once it is complete. Throws the file's failure.
    void save(const QString& path) const;

    // CRC-16 of bytes [start, end) of the buffer.
    std::uint16_t blockCrc(qint64 start, qint64 end) const;
    // The new layout's CRC over bytes [0, end), bytes 992 and 993 taken as 0.
    std::uint16_t layoutCrc(qint64 end) const;

    // Fills the buffer with `size` bytes of `fill` (extraction).
    void resetBuffer(qint64 size, char fill);

    QByteArray bytes;       // the image buffer
    qint64 fileSize = 0x40000;
    int blocks = 256;
    qint64 imageSize = 0x40000;
    int newFormat = 0;
};

} // namespace caldrix
