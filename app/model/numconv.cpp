#include "model/numconv.h"

#include <cmath>
#include <limits>

namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// The index of the first character from i on that is not a blank.
int skipBlanks(const QString& s, int i)
{
    while (i < s.size() && isBlank(s[i]))
        ++i;
    return i;
}

// Appends a sign standing at i to buf and moves past it.
void takeSign(const QString& s, int& i, QString& buf)
{
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        buf += s[i++];
}

// Appends the (ASCII) digits from i on to buf and moves past them; returns
// how many there were.
int takeDigits(const QString& s, int& i, QString& buf)
{
    int count = 0;
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        buf += s[i++];
        ++count;
    }
    return count;
}

// Parses a number starting at pos (after blanks); returns the index after it,
// or -1 when no digit was found.
int scanNumber(const QString& s, int pos, double& out)
{
    const int n = int(s.size());
    int i = pos;
    QString buf;
    takeSign(s, i, buf);
    int digits = takeDigits(s, i, buf);
    if (i < n && s[i] == QLatin1Char('.')) {
        buf += s[i++];
        digits += takeDigits(s, i, buf);
    }
    if (digits == 0)
        return -1;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        int j = i + 1;
        QString exp = QStringLiteral("e");
        takeSign(s, j, exp);
        if (takeDigits(s, j, exp) > 0) {
            buf += exp;
            i = j;
        }
    }
    bool ok = false;
    out = buf.toDouble(&ok);
    if (!ok || !std::isfinite(out))
        out = 0; // too large to hold: treated as no number
    return ok ? i : -1;
}

template <typename T>
std::optional<T> roundTo(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    const double r = std::nearbyint(v); // default rounding mode: halves to even
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        return std::nullopt;
    return T(r);
}

} // namespace

double LeadingNumber(const QString& text)
{
    double v = 0;
    return scanNumber(text, skipBlanks(text, 0), v) < 0 ? 0.0 : v;
}

std::optional<double> WholeTextNumber(const QString& text)
{
    double v = 0;
    const int end = scanNumber(text, skipBlanks(text, 0), v);
    if (end < 0 || skipBlanks(text, end) != text.size())
        return std::nullopt;
    return v;
}

std::optional<int16_t> ToInt16(double v) { return roundTo<int16_t>(v); }
std::optional<int32_t> ToInt32(double v) { return roundTo<int32_t>(v); }

std::optional<int16_t> LeadingInt16(const QString& text) { return ToInt16(LeadingNumber(text)); }
std::optional<int32_t> LeadingInt32(const QString& text) { return ToInt32(LeadingNumber(text)); }

std::optional<int16_t> WholeTextInt16(const QString& text)
{
    const auto v = WholeTextNumber(text);
    return v ? ToInt16(*v) : std::nullopt;
}

int64_t LeadingWhole(const QString& text)
{
    const double v = std::nearbyint(LeadingNumber(text));
    if (v >= 9.2e18)
        return std::numeric_limits<int64_t>::max();
    if (v <= -9.2e18)
        return std::numeric_limits<int64_t>::min();
    return int64_t(v);
}

QString FormatFixed1(double v)
{
    if (!std::isfinite(v))
        return QStringLiteral("0.0");
    const double scaled = std::round(v * 10.0); // halves away from zero
    if (scaled == 0)
        return QStringLiteral("0.0");
    return QString::number(scaled / 10.0, 'f', 1);
}
