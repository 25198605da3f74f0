// How a COM port number becomes a device path on Linux, for the command link
// and the firmware loader alike.
//
// COMn (n = 1 to 16 for the command link, 1 to 99 for the loader) names the
// device in the environment variable OVRIN_COM<n> when that is set (for a USB
// adapter: OVRIN_COM3=/dev/ttyUSB0), and /dev/ttyS<n-1> otherwise.
#pragma once

#include <QString>

namespace ovrin {

QString comPortDevicePath(int n);

} // namespace ovrin
