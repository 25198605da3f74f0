/*
 * The scan monitor's decoding rules as functions that keep no state of their own. PrefixValue
 * reads a leading number: decimal text goes to LeadingNumber, and an "&H" prefix is read here as
 * hexadecimal. WholeValue narrows that number to 32 bits through ToInt32. ParseReadStat builds a
 * message's fields with WholeValue. The lamp helpers turn a bit field into ten states and a state
 * into a look. DiagEnableValue gives the number sent for each monitor action, and the log helpers
 * stamp header and footer lines using the default locale.
 */
#include "pages/diagnostics/monitordecode.h"

#include "model/numconv.h"

#include <QLocale>

double PrefixValue(const QString& text)
{
    // Only blanks and tabs are skipped; any other leading character is left for the "&H" check and
    // for LeadingNumber.
    int i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    if (text.mid(i, 2).compare(QLatin1String("&H"), Qt::CaseInsensitive) == 0) {
        int j = i + 2;
        quint64 v = 0;
        // At most 16 hex digits are taken, so v cannot overflow 64 bits; a 17th digit and anything
        // after it are ignored.
        while (j < text.size() && j - i - 2 < 16 && isxdigit(text[j].toLatin1())) {
            v = v * 16 + QString(text[j]).toUInt(nullptr, 16);
            ++j;
        }
        // digits counts the hex digits taken, so "&H" with none reads 0. "&HFFFF" (4 digits,
        // 65535) is above 0x7FFF and reads -1, and "&H8000" reads -32768.
        const int digits = j - i - 2;
        // Hexadecimal literals read as 16-bit, then 32-bit two's complement.
        if (digits <= 4)
            return v > 0x7FFF ? double(qint64(v) - 0x10000) : double(v);
        // Five to eight digits use the 32-bit rule: "&H10000" reads 65536, while "&HFFFFFFFF"
        // reads -1.
        if (digits <= 8)
            return v > 0x7FFFFFFFu ? double(qint64(v) - 0x100000000LL) : double(v);
        // Nine to sixteen digits give the unsigned value as a double, which holds integers exactly
        // only up to 2^53.
        return double(v);
    }
    return LeadingNumber(text.mid(i));
}

std::optional<int32_t> WholeValue(const QString& text) { return ToInt32(PrefixValue(text)); }

QString FormatCount(int32_t v)
{
    // Only -1 is "n/a". Other negatives keep their sign with no blank, so 5 gives " 5" and -3
    // gives "-3".
    if (v == -1)
        return QStringLiteral("n/a");
    return v >= 0 ? QLatin1Char(' ') + QString::number(v) : QString::number(v);
}

std::array<int, 10> StatusLedStates(int32_t bits)
{
    // Only bits 0 to 12 are read. Working on the unsigned copy keeps the shifts well defined for
    // negative input.
    const uint32_t b = static_cast<uint32_t>(bits);
    auto bit = [b](int n) { return int((b >> n) & 1u); };
    // Example: bits 0x1013 (bits 0, 1, 4 and 12 set) gives Status 3, Trigger 0, Good/No read 16/8
    // = 2, Multiple 0, Match 0, Network 0 + 2 = 2, and all four I/O lamps 0.
    return {int(b & 3u), bit(2), int((b & 24u) / 8u), bit(5), bit(6), bit(7) + 2 * bit(12),
            bit(8),      bit(9), bit(10),             bit(11)};
}

int LedLook(int state)
{
    // States 0 and 3 both show off. A negative state leaves a negative remainder in C++ and also
    // falls to the default.
    switch (state % 3) {
    case 1: return 2; // green
    case 2: return 1; // red
    default: return 0;
    }
}

std::optional<int> ReadStat::SliderPosition() const
{
    if (!field12 || *field12 < 0)
        return std::nullopt;
    // 4095 reads 0 and 5000 reads 905.
    return *field12 % 4095;
}

ReadStat ParseReadStat(const QString& msg)
{
    ReadStat r;
    const int len = msg.size();
    int start = 1;   // 1-based positions
    int nextPos = 0;
    // Each of the eleven fields ends at the next '|', and start steps past that bar. With eleven
    // bars present, field 12 is the text after the last one: "…|4100" gives field12 4100 and
    // slider position 5.
    for (int k = 0; k < 11; ++k) {
        int32_t value = 0;
        if (start <= len) {
            const int q = msg.indexOf(QLatin1Char('|'), start - 1);
            if (q >= 0) {
                // Text that WholeValue cannot fit in 32 bits reads 0 here through value_or.
                value = WholeValue(msg.mid(start - 1, q - (start - 1))).value_or(0);
                nextPos = q + 1;
            } else {
                nextPos = start;
            }
        }
        r.field[k] = value;
        start = nextPos + 1;
    }
    // right(len - nextPos) is the tail that starts at 0-based index nextPos, just after the last
    // bar consumed.
    r.field12 = WholeValue(msg.right(len - nextPos));
    // A field 4 of 40000 leaves gaugePercent empty, so the caller gets no percent.
    const int32_t f4 = r.field[3];
    if (f4 >= INT16_MIN && f4 <= INT16_MAX)
        r.gaugePercent = static_cast<int16_t>(f4);
    return r;
}

int DiagEnableValue(MonitorAction action, int src, bool msg, bool mon, int index)
{
    // The values are 16 times a port plus 15 or 6. For example, Activate with src 2 gives 47, and
    // PortChange to index 3 with both lists on gives 63, or 0 with both off. MonitorStop does not
    // use the port.
    switch (action) {
    case MonitorAction::Activate: return 16 * src + 15;
    case MonitorAction::PortChange: return (mon ? 16 * index : 0) + (msg ? 15 : 0);
    case MonitorAction::MessagesStart: return (mon ? 16 * src : 0) + 15;
    case MonitorAction::MessagesStop: return (mon ? 16 * src : 0) + 6;
    case MonitorAction::MonitorStart: return 16 * src + (msg ? 15 : 6);
    case MonitorAction::MonitorStop: return msg ? 15 : 6;
    }
    // Reached only for a value that is not one of the enumerators.
    return 0;
}

QString DiagEnableText(int v) { return QLatin1Char(' ') + QString::number(v); }

QString MonitorLogStamp(const QDateTime& when)
{
    const QLocale loc;
    // The locale's long time format without its time-zone part: hours,
    // minutes and seconds as the user reads them.
    QString timeFmt = loc.timeFormat(QLocale::LongFormat);
    timeFmt.remove(QLatin1Char('t'));
    // trimmed drops the blank left where the zone stood, so a format "h:mm:ss AP t" becomes
    // "h:mm:ss AP".
    timeFmt = timeFmt.trimmed();
    return loc.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') + loc.toString(when.time(), timeFmt);
}

QString MonitorLogHeader(bool messagesLog, bool network, const QString& ip, int comPortIndex, const QDateTime& when)
{
    QString head;
    // comPortIndex is zero-based, so index 0 is written as "# 1".
    if (messagesLog)
        head = network ? QStringLiteral("Begin logging Ovrin message at IP address: ") + ip
                       : QStringLiteral("Begin logging Ovrin message connected on com port # ")
                             + QString::number(comPortIndex + 1);
    else
        head = network ? QStringLiteral("Begin messege monitor logging IP address: ") + ip
                       : QStringLiteral("Begin messege monitor logging com port # ") + QString::number(comPortIndex + 1);
    return head + QStringLiteral(" on ") + MonitorLogStamp(when);
}

QString MonitorLogFooter(const QDateTime& when) { return QStringLiteral("Logging ended on ") + MonitorLogStamp(when); }
