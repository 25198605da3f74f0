// The simulated scanner's answers to the log viewer: short lists of the
// kind a scanner keeps (its read rate, its counters, its message log, the
// network settings), so that every button of the log viewer shows something.
#include "scanner_sim.h"

namespace ovrinsim {

// Every DISP word returns true, an unknown one with a single "No such display: <rest>" line.
// CLEARALL is the only single-line answer. Any other key returns false with lines untouched but
// multiLine already set to true.
bool ScannerSim::logReply(const QString& key, QStringList* lines, bool* multiLine) const
{
    *multiLine = true;
    if (key == QLatin1String("CLEARALL")) {
        *multiLine = false;
        *lines = {QStringLiteral("OK")};
        return true;
    }
    if (!key.startsWith(QLatin1String("DISP")))
        return false;
    // After CLEARALL every counter reads 0, so DISPREADRATE lists Triggers=0, Good reads=0, No
    // reads=0 and Read rate=0.0 %, and the message log shows one line.
    const bool zero = m_logCleared;
    auto count = [zero](int n) { return QString::number(zero ? 0 : n); };
    if (key == QLatin1String("DISPREADRATE")) {
        *lines = {QStringLiteral("Triggers=") + count(2000), QStringLiteral("Good reads=") + count(1950),
                  QStringLiteral("No reads=") + count(50),
                  QStringLiteral("Read rate=") + (zero ? QStringLiteral("0.0 %") : QStringLiteral("97.5 %"))};
    } else if (key == QLatin1String("DISPCOUNTS")) {
        *lines = {QStringLiteral("Power ups=") + count(12),      QStringLiteral("Triggers=") + count(2000),
                  QStringLiteral("Good reads=") + count(1950),   QStringLiteral("No reads=") + count(50),
                  QStringLiteral("Multiple reads=") + count(3)};
    } else if (key == QLatin1String("DISPMSGLOG")) {
        if (zero)
            *lines = {QStringLiteral("0001 LOG CLEARED")};
        else
            *lines = {QStringLiteral("0001 POWER UP"), QStringLiteral("0002 NETWORK LINK UP"),
                      QStringLiteral("0003 PARAMETERS SAVED")};
    } else if (key == QLatin1String("DISPENET")) {
        auto address = [this](const char* stem) {
            QStringList parts;
            for (int i = 1; i <= 4; ++i) {
                const int at = indexOf(QString::fromLatin1(stem) + QString::number(i));
                parts << (at >= 0 ? m_params[at].second : QStringLiteral("0"));
            }
            return parts.join(QLatin1Char('.'));
        };
        *lines = {QStringLiteral("IP address=") + address("NETIPADDR"), QStringLiteral("Subnet mask=") + address("NETMASK"),
                  QStringLiteral("Gateway=") + address("NETGATEWAY"), QStringLiteral("Link=UP")};
    } else {
        *lines = {QStringLiteral("No such display: ") + key.mid(4)};
    }
    return true;
}

} // namespace ovrinsim
