// The two 32-bit shifts of the boot-loader arithmetic. Right shifts only
// ever see non-negative values; left shifts wrap in 32 bits.
#pragma once

#include <cstdint>

namespace caldrix {

inline std::uint32_t shiftL(std::uint32_t value, int count)
{
    return count >= 32 ? 0u : value << count;
}

inline std::uint32_t shiftR(std::uint32_t value, int count)
{
    return count >= 32 ? 0u : value >> count;
}

} // namespace caldrix
