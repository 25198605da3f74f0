/*
 * Reads numbers at the start of text: an optional sign, ASCII digits with at most one point, and
 * an exponent that counts only when it has digits. LeadingNumber takes whatever number starts the
 * text and gives 0 when there is none. WholeTextNumber also requires that only blanks follow the
 * number. The Int16 and Int32 forms round to the nearest integer, halves to even, and give nothing
 * when the result does not fit. FormatFixed1 writes one decimal, rounding halves away from zero.
 */
#include "numconv.h"

#include <cmath>
#include <limits>

namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Parses a number starting at pos (after blanks); returns the index after it,
// or -1 when no digit was found.
int scanNumber(const QString& s, int pos, double& out)
{
    const int n = int(s.size());
    int i = pos;
    QString buf;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        buf += s[i++];
    int digits = 0;
    // Only ASCII digits count, so a digit character from another script ends the number.
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
        buf += s[i++];
        ++digits;
    }
    if (i < n && s[i] == QLatin1Char('.')) {
        buf += s[i++];
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
            buf += s[i++];
            ++digits;
        }
    }
    // A sign or point with no digits, such as "+" or ".", is no number, and out is left as it was.
    if (digits == 0)
        return -1;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        int j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
            exp += s[j++];
        int ed = 0;
        while (j < n && s[j].isDigit() && s[j].unicode() < 128) {
            exp += s[j++];
            ++ed;
        }
        // An exponent without digits is left unread: "12.5e" reads 12.5, and the index points at
        // the "e".
        if (ed > 0) {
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
    // The range check uses the rounded value, so 32767.6 rounds to 32768 and gives nothing as
    // int16.
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        return std::nullopt;
    return T(r);
}

} // namespace

double LeadingNumber(const QString& text)
{
    int i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    double v = 0;
    return scanNumber(text, i, v) < 0 ? 0.0 : v;
}

std::optional<double> WholeTextNumber(const QString& text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && isBlank(text[i]))
        ++i;
    double v = 0;
    int end = scanNumber(text, i, v);
    if (end < 0)
        return std::nullopt;
    while (end < n && isBlank(text[end]))
        ++end;
    // Anything other than blanks after the number refuses the whole text: "5 x" gives nothing, and
    // so does an empty text.
    if (end != n)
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
    // Values at or beyond about ±9.2e18 are clamped to the int64 limits; anything smaller fits, so
    // the cast cannot overflow.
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
    // A value that rounds to zero, such as -0.04, is written as "0.0" and not "-0.0". For example,
    // 0.25 scales to 2.5, rounds to 3 and is written as "0.3".
    if (scaled == 0)
        return QStringLiteral("0.0");
    return QString::number(scaled / 10.0, 'f', 1);
}
