/*
 * Computes the CRC-16 with polynomial 0x1021 from a start of 0 through a 256-entry table.
 * crcTableEntry derives one entry bit by bit, crcTable fills the whole table on first use, and
 * crcUpdate folds one byte into the running value that crcOfArray carries along the buffer.
 */
#include "crc16.h"

#include "shift.h"

#include <array>

namespace caldrix {

// Feeds the index in as the top byte and runs eight polynomial steps; index 1 yields 0x1021, the
// polynomial itself.
std::uint16_t crcTableEntry(int index)
{
    std::uint32_t d = shiftL(static_cast<std::uint32_t>(index), 8) & 0xFFFF;
    std::uint32_t c = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if ((d ^ c) & 0x8000)
            c = (shiftL(c, 1) ^ 0x1021) & 0xFFFF;
        else
            c = shiftL(c, 1) & 0xFFFF;
        d = shiftL(d, 1) & 0xFFFF;
    }
    return static_cast<std::uint16_t>(c);
}

namespace {

const std::array<std::uint16_t, 256>& crcTable()
{
    // A function-local static, so the 256 entries are computed once, on the first CRC, and reused
    // afterwards.
    static const std::array<std::uint16_t, 256> table = [] {
        std::array<std::uint16_t, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = crcTableEntry(i);
        return t;
    }();
    return table;
}

} // namespace

std::uint16_t crcUpdate(std::uint8_t b, std::uint16_t crc)
{
    const auto& table = crcTable();
    // Indexes by the CRC's high byte XOR the new byte; from crc 0 with byte 1 the result is
    // table[1], 0x1021.
    return static_cast<std::uint16_t>(
        (table[(shiftR(crc, 8) & 0xFF) ^ b] ^ shiftL(crc, 8)) & 0xFFFF);
}

std::uint16_t crcOfArray(const std::uint8_t* data, qsizetype n)
{
    std::uint16_t crc = 0;
    for (qsizetype i = 0; i < n; ++i)
        crc = crcUpdate(data[i], crc);
    return crc;
}

} // namespace caldrix
