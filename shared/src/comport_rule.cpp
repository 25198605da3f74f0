/*
 * Maps COM port n to a device path: a non-empty OVRIN_COM<n> variable wins, otherwise COM1 becomes
 * /dev/ttyS0.
 */
#include "ovrin/comport_rule.h"

#include <QByteArray>

namespace ovrin {

QString comPortDevicePath(int n)
{
    const QByteArray var = "OVRIN_COM" + QByteArray::number(n);
    const QByteArray path = qgetenv(var.constData());
    if (!path.isEmpty())
        return QString::fromLocal8Bit(path);
    return QStringLiteral("/dev/ttyS%1").arg(n - 1);
}

} // namespace ovrin
