// How a COM port number becomes a device path on Linux.
//
// COMn (n = 1 to 16 for the command link, 1 to 99 for the loader) names the
// device in the environment variable OVRIN_COM<n> when that is set (for a USB
// adapter: OVRIN_COM3=/dev/ttyUSB0), and /dev/ttyS<n-1> otherwise. This is the
// one place that rule lives.
#pragma once

#include <QByteArray>
#include <QString>

namespace ovrin {

inline QString comPortDevicePath(int n)
{
    const QByteArray var = "OVRIN_COM" + QByteArray::number(n);
    const QByteArray path = qgetenv(var.constData());
    if (!path.isEmpty())
        return QString::fromLocal8Bit(path);
    return QStringLiteral("/dev/ttyS%1").arg(n - 1);
}

} // namespace ovrin
