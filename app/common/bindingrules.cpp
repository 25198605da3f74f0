/*
 * Builds the value rules that convert between a stored text and a control's state, for text boxes,
 * check boxes, lists and option groups. Each rule is a pair of lambdas that capture their
 * parameters by value. Its show function gives the state for a stored text, or no value when the
 * control cannot show it. Its store function turns a state back into text and gets the current
 * stored text so that bit rules can keep the other bits. OneOrZero and Bits share WholeBits, and
 * TickedOnZero and TickedOnNonZero share ZeroRule.
 */
#include "common/bindingrules.h"

#include "model/numconv.h"

#include <cmath>

namespace {
Qt::CheckState Ticked(bool on) { return on ? Qt::Checked : Qt::Unchecked; }

// A check box of some bits (mask 0: the whole value is 0 or 1) of a stored
// whole number.
CheckRule WholeBits(int64_t mask)
{
    return {.show = [mask](const QString& stored, int) -> std::optional<Qt::CheckState> {
                const auto v = WholeTextNumber(stored);
                // A fractional value ("2.5") or one beyond 9.0e15 in size cannot show; this also
                // keeps the cast to int64_t below in range.
                if (!v || *v != std::trunc(*v) || std::fabs(*v) > 9.0e15)
                    return std::nullopt;
                const auto n = static_cast<int64_t>(*v);
                // Mask 0 takes the whole value as the flag, so a stored "2" cannot show rather
                // than reading as ticked.
                if (mask == 0) {
                    if (n != 0 && n != 1)
                        return std::nullopt;
                    return Ticked(n == 1);
                }
                return Ticked(HasBits(n, mask));
            },
            .store = [mask](const Qt::CheckState& state, const QString& stored) -> std::optional<QString> {
                const bool on = state == Qt::Checked;
                if (mask == 0)
                    return on ? QStringLiteral("1") : QStringLiteral("0");
                // The other bits start from what is stored now; a stored text with no whole number
                // starts them from 0.
                const auto v = WholeTextNumber(stored);
                const int64_t now = v ? static_cast<int64_t>(*v) : 0;
                return QString::number(WithBits(now, mask, on));
            }};
}

CheckRule ZeroRule(bool tickedOnZero)
{
    return {.show = [tickedOnZero](const QString& stored, int) -> std::optional<Qt::CheckState> {
                // A leading number of 0.7 floors to 0 and counts as zero; -0.5 floors to -1 and
                // does not.
                const bool zero = std::floor(LeadingNumber(stored)) == 0;
                return Ticked(zero == tickedOnZero);
            },
            .store = [tickedOnZero](const Qt::CheckState& state, const QString&) -> std::optional<QString> {
                // Ticked stores "0" exactly when ticked means zero: TickedOnZero ticked gives "0",
                // TickedOnNonZero ticked gives "1".
                return ((state == Qt::Checked) == tickedOnZero) ? QStringLiteral("0") : QStringLiteral("1");
            }};
}
} // namespace

namespace Rule {
TextRule AsStored()
{
    return {.show = [](const QString& stored, int) { return std::optional<QString>(stored); },
            .store = [](const QString& text, const QString&) { return std::optional<QString>(text); }};
}

TextRule Converted(std::function<std::optional<QString>(const QString& text)> toStored,
                   std::function<QString(const QString& stored)> toText)
{
    TextRule rule;
    // An empty toText or toStored passes the text through unchanged.
    rule.show = [toText](const QString& stored, int) -> std::optional<QString> {
        return toText ? toText(stored) : stored;
    };
    rule.store = [toStored](const QString& text, const QString&) -> std::optional<QString> {
        return toStored ? toStored(text) : text;
    };
    return rule;
}

CheckRule OneOrZero() { return WholeBits(0); }

CheckRule Bits(int64_t mask) { return WholeBits(mask); }

CheckRule LeadingBits(int64_t mask)
{
    return {.show = [mask](const QString& stored, int) -> std::optional<Qt::CheckState> {
                // A stored value with no leading 32-bit number cannot show; the store below then
                // starts the other bits from 0.
                const auto n = LeadingInt32(stored);
                if (!n)
                    return std::nullopt;
                return Ticked(HasBits(*n, mask));
            },
            .store = [mask](const Qt::CheckState& state, const QString& stored) -> std::optional<QString> {
                return QString::number(WithBits(LeadingInt32(stored).value_or(0), mask, state == Qt::Checked));
            }};
}

CheckRule Exactly(const QString& on, const QString& off)
{
    CheckRule rule;
    // A plain text comparison, so with on "1" a stored "1.0" shows clear.
    rule.show = [on](const QString& stored, int) -> std::optional<Qt::CheckState> { return Ticked(stored == on); };
    rule.store = [on, off](const Qt::CheckState& state, const QString&) -> std::optional<QString> {
        return state == Qt::Checked ? on : off;
    };
    return rule;
}

CheckRule TickedOnZero() { return ZeroRule(true); }

CheckRule TickedOnNonZero() { return ZeroRule(false); }

CheckRule ThreeState()
{
    return {.show = [](const QString& stored, int) -> std::optional<Qt::CheckState> {
                const auto v = WholeTextNumber(stored);
                // A whole number that does not convert to 32 bits gives no value and cannot show.
                const auto n = v ? ToInt32(*v) : std::nullopt;
                if (!n || *n < 0 || *n > 2)
                    return std::nullopt;
                return *n == 0 ? Qt::Unchecked : *n == 1 ? Qt::Checked : Qt::PartiallyChecked;
            },
            .store = [](const Qt::CheckState& state, const QString&) -> std::optional<QString> {
                // Every state other than clear and ticked stores 2.
                const int n = state == Qt::Unchecked ? 0 : state == Qt::Checked ? 1 : 2;
                return QString::number(n);
            }};
}

ListRule Index(ComboRule rule)
{
    // The stored index comes back as decimal text, whatever matching the ComboRule used to show
    // it.
    return {.show = [rule](const QString& stored, int items) { return ComboIndexOf(items, stored, rule); },
            .store = [](const int& item, const QString&) { return std::optional<QString>(QString::number(item)); }};
}

ListRule ItemValues(const QStringList& values, Unmatched unmatched)
{
    return {.show = [values, unmatched](const QString& stored, int items) -> std::optional<int> {
                // Exact text first, then number: with values {"1","5"}, "05" misses as text, then
                // 5 equals 5 at i=1, and the loop stops there.
                int index = values.indexOf(stored);
                if (index < 0) {
                    // "05" shows the item of "5"
                    const auto v = WholeTextNumber(stored);
                    for (int i = 0; v && i < values.size() && index < 0; ++i) {
                        const auto w = WholeTextNumber(values[i]);
                        if (w && *w == *v)
                            index = i;
                    }
                }
                // A match beyond the list's item count is handled as no match.
                if (index >= 0 && index < items)
                    return index;
                if (unmatched == Unmatched::ShowsNoItem)
                    return -1;
                return std::nullopt;
            },
            .store = [values](const int& item, const QString& stored) -> std::optional<QString> {
                // An item with no entry in values keeps the stored text.
                return item < values.size() ? values[item] : stored;
            }};
}

ListRule Mapped(std::function<std::optional<int>(const QString& stored)> indexOf,
                std::function<QString(int item)> valueOf)
{
    // indexOf's answer passes through as it is: -1 shows no item and no value cannot show.
    return {.show = [indexOf](const QString& stored, int) { return indexOf(stored); },
            .store = [valueOf](const int& item, const QString&) { return std::optional<QString>(valueOf(item)); }};
}

ListRule ButtonValues(const QList<int>& values)
{
    return {.show = [values](const QString& stored, int items) -> std::optional<int> {
                const double v = LeadingNumber(stored);
                // The comparison is exact on the leading number, so "2.5" selects no button; only
                // buttons that also have a value are checked.
                for (int i = 0; i < values.size() && i < items; ++i) {
                    if (double(values[i]) == v)
                        return i;
                }
                return -1; // no button stands for it: the group stays as it is
            },
            .store = [values](const int& item, const QString& stored) -> std::optional<QString> {
                return item < values.size() ? QString::number(values[item]) : stored;
            }};
}
} // namespace Rule
