// Number conversions shared by the whole program.
//
// Parameter values are text. Two readings are used:
//  - the leading numeric value: blanks, an optional sign, digits, an optional
//    fraction and exponent at the start of the text; 0 when the text does not
//    begin with a number ("6x" -> 6, "abc" -> 0, "" -> 0);
//  - the whole text as a number: blanks around it allowed, nothing else
//    ("12.5" -> 12.5, "6x" -> no value).
// Whole numbers round halves to even (12.5 -> 12, 13.5 -> 14).
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// Leading numeric value of text, 0 when there is none.
double LeadingNumber(const QString& text);
// The whole text as a number; no value when it is not one.
std::optional<double> WholeTextNumber(const QString& text);

// Nearest whole number, halves to even; no value outside the range of T.
std::optional<int16_t> ToInt16(double v);
std::optional<int32_t> ToInt32(double v);

// Leading numeric value rounded to a 16-/32-bit whole number (no value when
// out of range).
std::optional<int16_t> LeadingInt16(const QString& text);
std::optional<int32_t> LeadingInt32(const QString& text);
// The whole text rounded to a 16-bit whole number (no value when it is not a
// number or out of range).
std::optional<int16_t> WholeTextInt16(const QString& text);

// The whole text as a number (as WholeTextNumber reads it) rounded to
// decimals decimals on its own decimal digits, halves away from zero, and
// written with at least one integer digit and exactly that many decimals;
// never "-0" ("1.005" -> "1.01", "600000000000" -> "600000000000"). No value
// when the text is no number.
std::optional<QString> RoundDecimalText(const QString& text, int decimals);
// The same for a computed number: its shortest decimal form is rounded.
QString RoundDecimal(double v, int decimals);
// The whole text is a number without a fraction, judged on its decimal
// digits ("7.0", "1.5e1" yes; "7.25" no); no value when it is no number.
std::optional<bool> WholeTextIsWhole(const QString& text);

// Some bits of a stored number: true when every bit of mask is set.
constexpr bool HasBits(int64_t value, int64_t mask) { return (value & mask) == mask; }
// value with the bits of mask set (on) or cleared, the other bits kept.
constexpr int64_t WithBits(int64_t value, int64_t mask, bool on) { return on ? (value | mask) : (value & ~mask); }
