// Error codes of the firmware loader control Ferrovin.
//
// Every error the control reports carries the source "Ferrovin". Its own
// errors are numbered on the object-error base of automation components:
// the error number is kObjectErrorBase + code (0x80040000 + 513 for
// uEmptyFile), stored in a signed 32-bit field, so a host sees it as a
// negative number (-2147220991 for uEmptyFile). Failures the control does
// not define itself (a file that cannot be read, for one) keep the number
// of that failure and its description.
#pragma once

#include <QString>
#include <cstdint>

namespace caldrix {

inline constexpr std::uint32_t kObjectErrorBase = 0x80040000u;

enum uError : int {
    uEmptyFile = 513,
    uBadFileSize = 514,
    uCRCFailure = 515,
    uTaskFailed = 516,
    uCommFailure = 517,
    uRamSizeFailure = 518,
    uMaxLenExceeded = 519,
    uBadMsgSize = 520,
    uBadPacketCRC = 521,
    uBadStopChar = 522,
    uBurnFailed = 523,
    uBootLoadFailed = 524,
    uExtractFailed = 525,
    uCommPortError = 526,
};

// The error number a host sees for one of the codes above.
inline constexpr std::int32_t errorNumber(int code)
{
    return static_cast<std::int32_t>(kObjectErrorBase + static_cast<std::uint32_t>(code));
}

// The fixed text of a code; empty for uCommFailure (it carries the text of
// the underlying failure) and for uTaskFailed (never raised).
inline QString errorText(int code)
{
    switch (code) {
    case uEmptyFile: return QStringLiteral("File is empty.");
    case uBadFileSize: return QStringLiteral("File not evenly divisible by 1024.");
    case uCRCFailure: return QStringLiteral("File CRC failed.");
    case uRamSizeFailure: return QStringLiteral("Unit does not have enough RAM to perform serial load");
    case uMaxLenExceeded: return QStringLiteral("Message exceeded maximum length.");
    case uBadMsgSize: return QStringLiteral("Message is over specified size.");
    case uBadPacketCRC: return QStringLiteral("Packet CRC not verified.");
    case uBadStopChar: return QStringLiteral("Bad stop character.");
    case uBurnFailed: return QStringLiteral("Burn failed.");
    case uBootLoadFailed: return QStringLiteral("Bootload failed.");
    case uExtractFailed: return QStringLiteral("Extract failed.");
    case uCommPortError: return QStringLiteral("Comm Port must be in the range of 1 - 99.");
    default: return QString();
    }
}

inline QString errorSource()
{
    return QStringLiteral("Ferrovin");
}

} // namespace caldrix
