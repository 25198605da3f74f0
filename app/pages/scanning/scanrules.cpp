/*
 * Converts stored setting texts into slider, scroll and option positions for the tracking,
 * code-reconstruction and laser pages, and converts edited box texts back into stored texts. Every
 * function is stateless and reads its text through the numconv helpers. A text that is no number,
 * or a value too large for the target width, gives an empty optional, which callers must check.
 * Positions wrap with Mod, so a negative stored value gives a negative position.
 */
#include "pages/scanning/scanrules.h"

#include "model/numconv.h"

#include <cmath>
#include <cstdlib>

namespace {
// Remainder with the sign of the dividend, as whole-number division leaves it.
int Mod(int64_t v, int m) { return int(v % m); }

// Returns the floor of v when it fits in 32 bits; NaN, infinities and out-of-range values give no
// value, and -0.5 gives -1.
std::optional<int64_t> Floor32(double v)
{
    const double f = std::floor(v);
    if (!std::isfinite(f) || f < -2147483648.0 || f > 2147483647.0)
        return std::nullopt;
    return int64_t(f);
}
} // namespace

QString FormatDecimals(const QString& text, int decimals)
{
    return RoundDecimalText(text, decimals).value_or(text);
}

std::optional<bool> IsWholeText(const QString& text) { return WholeTextIsWhole(text); }

QString InDecimal(double v)
{
    // Whole values below 1e15 print with no point. Other values use 10 fixed decimals with
    // trailing zeros and a lone point chopped: 12.25 becomes "12.2500000000", then "12.25".
    if (std::floor(v) == v && std::fabs(v) < 1e15)
        return QString::number(int64_t(v));
    QString s = QString::number(v, 'f', 10);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

// ---------------------------------------------------------------- tracking

bool TrackingFramesShown(bool ticked, bool continuousTrigger) { return ticked && !continuousTrigger; }

std::optional<PpiShown> PpiFromStored(const QString& stored, bool rev20)
{
    const auto v = WholeTextNumber(stored);
    if (!v)
        return std::nullopt;
    PpiShown s;
    if (!rev20) {
        const auto n = ToInt32(*v);
        if (!n)
            return std::nullopt;
        // Below revision 20 only the position is filled; boxText and toolTip stay null.
        s.position = Mod(*n, 17);
        return s;
    }
    if (std::floor(*v) == *v) {
        s.boxText = stored;
        const auto f = Floor32(*v);
        if (!f)
            return std::nullopt;
        s.position = Mod(*f, 17);
    } else {
        s.boxText = FormatDecimals(stored, 2);
        const auto f = Floor32(LeadingNumber(s.boxText));
        if (!f)
            return std::nullopt;
        // A fractional value sits one position above its floor: "8.5" gives box "8.50", floor 8
        // and position 9, while "8" gives 8 and "20" gives 3.
        s.position = Mod(*f + 1, 17);
    }
    s.toolTip = InDecimal(LeadingNumber(s.boxText));
    return s;
}

QString PpiLabel(int position) { return QString::number(position) + QStringLiteral("ppi"); }

std::optional<QString> PpiBoxAfterSlide(const QString& boxText, int position)
{
    const auto whole = IsWholeText(boxText);
    if (!whole)
        return std::nullopt;
    const double x = LeadingNumber(boxText);
    const double f = x - std::floor(x);
    // The box keeps its fraction under the new position, and a fractional box counts one position
    // lower to mirror the loading rule: box "8.50" slid to 10 gives 9.5 with two decimals.
    return *whole ? RoundDecimal(position + f, 0) : RoundDecimal(position - 1 + f, 2);
}

std::optional<int> PpiPositionOfBox(const QString& boxText)
{
    const auto v = WholeTextNumber(boxText);
    const auto f = v ? Floor32(*v) : std::nullopt;
    if (!f)
        return std::nullopt;
    // Uses the same position rule as PpiFromStored, so loading and leaving the box agree.
    return std::floor(*v) == *v ? Mod(*f, 17) : Mod(*f + 1, 17);
}

std::optional<QString> PpiToStore(const QString& boxText)
{
    const auto whole = IsWholeText(boxText);
    if (!whole)
        return std::nullopt;
    return FormatDecimals(boxText, *whole ? 0 : 2);
}

std::optional<int> SpeedPosition(const QString& stored, int source)
{
    if (source != 1 && source != 2)
        return std::nullopt;
    const auto n = ToInt32(LeadingNumber(stored));
    if (!n)
        return std::nullopt;
    // "700" at source 1 wraps to 99.
    return Mod(*n, source == 1 ? 601 : 801);
}

QString SpeedLengthText(int source, int position)
{
    if (source == 1)
        return QString::number(position) + QStringLiteral("fpm");
    // Each length position is a quarter inch: 50 shows "12.5\"".
    if (source == 2)
        return InDecimal(position * 0.25) + QLatin1Char('"');
    return {};
}

std::optional<QString> InchBoxToStore(const QString& text, bool rev20)
{
    if (!rev20)
        return text;
    const auto whole = IsWholeText(text);
    if (!whole)
        return std::nullopt;
    return FormatDecimals(text, *whole ? 0 : 1);
}

// ---------------------------------------------------------------- code reconstruction

std::optional<int> SearchPosition(const QString& stored)
{
    const auto n = WholeTextInt16(stored);
    if (!n)
        return std::nullopt;
    // The stored n maps to |n - 12|, so 12 gives 0, both 0 and 24 give 12, and 25 gives 13, which
    // is rejected.
    const int p = std::abs(int(*n) - 12);
    if (p > 12)
        return std::nullopt;
    return p;
}

QString SearchText(int position) { return InDecimal(std::abs(position - 12) / 4.0); }

std::optional<QString> SearchToStore(const QString& boxText)
{
    const auto v = WholeTextNumber(boxText);
    // The box is stored times four, so "2.5" is stored as "10".
    const auto n = v ? ToInt16(*v * 4) : std::nullopt;
    if (!n)
        return std::nullopt;
    return QString::number(*n);
}

bool IsModelX(const QString& model)
{
    return model.left(7).compare(QLatin1String("OVRIN-X"), Qt::CaseInsensitive) == 0;
}

// ---------------------------------------------------------------- laser configuration

ScanRateRange ScanRateRangeFor(const QString& facets)
{
    // Only the exact text "10" widens the range. The scroll values 980 to 1400 map to rates 700 to
    // 1120 through 2100 minus the rate.
    if (facets == QLatin1String("10"))
        return {700, 1400};
    return {980, 1400};
}

std::optional<int> ScanRateValue(const QString& rate)
{
    const auto v = WholeTextNumber(rate);
    // Rate 1000 gives scroll value 1100, and ScanRateText turns it back into "1000".
    return v ? ToInt32(2100 - *v) : std::nullopt;
}

QString ScanRateText(int value) { return QString::number(2100 - value); }

std::optional<int> LaserCfgOfText(const QString& stored)
{
    const auto v = WholeTextNumber(stored);
    const auto f = v ? Floor32(*v) : std::nullopt;
    if (!f)
        return std::nullopt;
    return int(*f);
}

int LaserOptionOfMask(int mask)
{
    switch (mask) {
    case 15:
        return 0;
    case 3:
        return 1;
    case 12:
        return 2;
    // Any other mask matches no option button.
    default:
        return -1;
    }
}

int LaserMaskOfOption(int index)
{
    static const int masks[] = {15, 3, 12};
    return index >= 0 && index < 3 ? masks[index] : -1;
}

KeltMonitorWrites KeltMonitorSwitch(bool on)
{
    // Switching on writes "1" and "5"; switching off writes "0" and "1".
    return on ? KeltMonitorWrites{QStringLiteral("1"), QStringLiteral("5")}
              : KeltMonitorWrites{QStringLiteral("0"), QStringLiteral("1")};
}
