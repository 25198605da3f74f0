#include "model/numconv.h"

#include <QLocale>

#include <algorithm>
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
// or -1 when no digit was found. literal, when given, receives the number as
// read (sign, digits, point, exponent).
int scanNumber(const QString& s, int pos, double& out, QString* literal = nullptr)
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
    if (literal)
        *literal = buf;
    return ok ? i : -1;
}

// A number as decimal digits: digits times ten to the power exponent.
struct DecimalDigits {
    bool negative = false;
    QString digits;
    int exponent = 0;
};

// The digits of a literal as scanNumber reads it ("-12.50e3"); no value when
// its exponent lies beyond the range of a double.
std::optional<DecimalDigits> decimalDigits(const QString& literal)
{
    DecimalDigits d;
    const int n = int(literal.size());
    int i = 0;
    if (i < n && (literal[i] == QLatin1Char('+') || literal[i] == QLatin1Char('-')))
        d.negative = literal[i++] == QLatin1Char('-');
    int decimals = 0;
    bool afterPoint = false;
    for (; i < n && literal[i] != QLatin1Char('e') && literal[i] != QLatin1Char('E'); ++i) {
        if (literal[i] == QLatin1Char('.')) {
            afterPoint = true;
            continue;
        }
        d.digits += literal[i];
        if (afterPoint)
            ++decimals;
    }
    int64_t exponent = 0;
    bool negativeExponent = false;
    if (i < n) {
        ++i; // the "e"
        if (i < n && (literal[i] == QLatin1Char('+') || literal[i] == QLatin1Char('-')))
            negativeExponent = literal[i++] == QLatin1Char('-');
        for (; i < n; ++i)
            exponent = std::min<int64_t>(exponent * 10 + literal[i].digitValue(), 1000000);
    }
    if (negativeExponent)
        exponent = -exponent;
    if (exponent > 400 || exponent < -400)
        return std::nullopt;
    d.exponent = int(exponent) - decimals;
    return d;
}

// A string of decimal digits plus one.
QString plusOne(QString digits)
{
    for (int i = int(digits.size()) - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + digits;
}

// d rounded on its own digits to decimals decimals, halves away from zero.
QString roundDigits(const DecimalDigits& d, int decimals)
{
    decimals = std::max(decimals, 0);
    const int count = int(d.digits.size());
    // How many leading digits lie at the last kept place or above it.
    const int64_t keep = int64_t(count) + d.exponent + decimals;
    QString scaled; // the magnitude times 10^decimals, a whole number
    if (keep >= count) {
        scaled = d.digits + QString(int(keep - count), QLatin1Char('0'));
    } else if (keep >= 0) {
        scaled = d.digits.left(int(keep));
        if (d.digits[int(keep)] >= QLatin1Char('5'))
            scaled = plusOne(scaled);
    }
    int first = 0;
    while (first < scaled.size() && scaled[first] == QLatin1Char('0'))
        ++first;
    scaled = scaled.mid(first);
    const bool zero = scaled.isEmpty();
    if (scaled.size() < decimals + 1)
        scaled = QString(decimals + 1 - int(scaled.size()), QLatin1Char('0')) + scaled;
    if (decimals > 0)
        scaled.insert(scaled.size() - decimals, QLatin1Char('.'));
    return d.negative && !zero ? QLatin1Char('-') + scaled : scaled;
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

namespace {
// The whole text as a number: its value and its literal; false when it is none.
bool wholeTextLiteral(const QString& text, double& v, QString& literal)
{
    const int end = scanNumber(text, skipBlanks(text, 0), v, &literal);
    return end >= 0 && skipBlanks(text, end) == text.size();
}
} // namespace

std::optional<QString> RoundDecimalText(const QString& text, int decimals)
{
    double v = 0;
    QString literal;
    if (!wholeTextLiteral(text, v, literal))
        return std::nullopt;
    if (const auto d = decimalDigits(literal))
        return roundDigits(*d, decimals);
    return RoundDecimal(v, decimals); // an exponent past a double's range: as the number reads
}

std::optional<bool> WholeTextIsWhole(const QString& text)
{
    double v = 0;
    QString literal;
    if (!wholeTextLiteral(text, v, literal))
        return std::nullopt;
    const auto d = decimalDigits(literal);
    if (!d)
        return std::floor(v) == v;
    for (int i = int(d->digits.size()) + std::min(d->exponent, 0); i < d->digits.size(); ++i) {
        if (i >= 0 && d->digits[i] != QLatin1Char('0'))
            return false;
    }
    return true;
}

QString RoundDecimal(double v, int decimals)
{
    if (!std::isfinite(v))
        v = 0;
    // The shortest text that reads back as v holds the digits v was written with.
    const auto d = decimalDigits(QString::number(v, 'e', QLocale::FloatingPointShortest));
    return roundDigits(d.value_or(DecimalDigits{false, QStringLiteral("0"), 0}), decimals);
}
