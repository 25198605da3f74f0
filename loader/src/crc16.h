// CRC-16/XMODEM (polynomial 0x1021, initial value 0, no reflection, no final
// XOR), table driven. Every CRC of the boot-loader link and of the image
// files is this one.
#pragma once

#include <QByteArray>
#include <cstdint>

namespace caldrix {

// One table entry, computed bit by bit.
std::uint16_t crcTableEntry(int index);

// One table step: the running CRC after byte b.
std::uint16_t crcUpdate(std::uint8_t b, std::uint16_t crc);

// CRC (start 0) of the first n bytes of data; 0 when n < 1.
std::uint16_t crcOfArray(const std::uint8_t* data, qsizetype n);

inline std::uint16_t crcOfArray(const QByteArray& data, qsizetype n)
{
    return crcOfArray(reinterpret_cast<const std::uint8_t*>(data.constData()), qMin(n, data.size()));
}

inline std::uint16_t crcOfArray(const QByteArray& data)
{
    return crcOfArray(data, data.size());
}

} // namespace caldrix
