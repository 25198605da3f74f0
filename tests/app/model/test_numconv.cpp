/*
 * Tests the text-to-number helpers. LeadingNumber reads a number from the start of a text and
 * gives 0 when none is there. WholeTextNumber accepts a number only when blanks alone surround it.
 * ToInt16 and ToInt32 round half to even and return nothing outside their type's range. The
 * Leading and WholeText integer forms chain one reading with one rounding.
 */
#include "model/numconv.h"

#include <gtest/gtest.h>

TEST(NumConv, LeadingNumberReadsTheNumberAtTheStart)
{
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},        {"abc", 0},      {"6x", 6},        {"  42", 42},   {"-3.5kg", -3.5},
        {"+7", 7},      {"1.5", 1.5},    {".5", 0.5},      {"1e3", 1000},  {"1e", 1},
        {"12.5.3", 12.5}, {"0x10", 0},   {"- 5", 0},       {"29.9", 29.9}, {"16401", 16401},
    };
    // Reading stops at the first character that cannot continue a number: "1e" gives 1 and
    // "12.5.3" gives 12.5. A sign must touch its digits, so "- 5" gives 0.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(NumConv, WholeTextNumberAcceptsBlanksAroundOnly)
{
    EXPECT_EQ(WholeTextNumber(" 12.5 "), 12.5);
    EXPECT_EQ(WholeTextNumber("-4"), -4.0);
    EXPECT_FALSE(WholeTextNumber("6x").has_value());
    EXPECT_FALSE(WholeTextNumber("").has_value());
    EXPECT_FALSE(WholeTextNumber("  ").has_value());
    EXPECT_FALSE(WholeTextNumber("1 2").has_value());
}

TEST(NumConv, RoundingIsHalfToEvenAndRangeChecked)
{
    struct Case {
        double v;
        std::optional<int16_t> r16;
        std::optional<int32_t> r32;
    } cases[] = {
        {0.5, 0, 0},           {1.5, 2, 2},         {2.5, 2, 2},          {12.5, 12, 12},
        {13.5, 14, 14},        {-0.5, 0, 0},        {-1.5, -2, -2},       {32767, 32767, 32767},
        {32767.5, std::nullopt, 32768},             {-32768, -32768, -32768},
        {-32768.5, -32768, -32768},                 {-32769, std::nullopt, -32769},
        {99999, std::nullopt, 99999},               {2147483647.0, std::nullopt, 2147483647},
        {2147483648.0, std::nullopt, std::nullopt},
    };
    // 32767.5 rounds to 32768, which is too large for int16. -32768.5 rounds to the even -32768,
    // which fits.
    for (const Case& c : cases) {
        EXPECT_EQ(ToInt16(c.v), c.r16) << c.v;
        EXPECT_EQ(ToInt32(c.v), c.r32) << c.v;
    }
}

TEST(NumConv, ComposedReadings)
{
    EXPECT_EQ(LeadingInt16("6x"), int16_t(6));
    EXPECT_EQ(LeadingInt16("99999"), std::nullopt);
    EXPECT_EQ(LeadingInt32("1.5"), 2);
    EXPECT_EQ(LeadingInt32("junk"), 0);
    EXPECT_EQ(WholeTextInt16("6x"), std::nullopt);
    EXPECT_EQ(WholeTextInt16(" 13.5"), int16_t(14));
}

TEST(NumConv, RoundDecimalOfAComputedNumber)
{
    struct Case {
        double v;
        const char* text;
    } cases[] = {{0, "0.0"}, {1, "1.0"}, {0.25, "0.3"}, {12.34, "12.3"}, {-0.04, "0.0"}, {-2.25, "-2.3"}, {1234.0, "1234.0"}};
    // Unlike the integer rounding, halves here move away from zero: 0.25 gives "0.3" and -2.25
    // gives "-2.3". -0.04 gives "0.0" with no minus sign.
    for (const Case& c : cases)
        EXPECT_EQ(RoundDecimal(c.v, 1), QString::fromLatin1(c.text)) << c.v;
}
