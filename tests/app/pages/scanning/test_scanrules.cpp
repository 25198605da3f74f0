// The rules of the tracking, code-reconstruction and laser pages as tables.
#include "pages/scanning/scanrules.h"

#include <gtest/gtest.h>

// FormatDecimals rounds the digits as written, halves away from zero: 12.5 to 0 places gives 13
// and -12.5 gives -13, 2.675 to 2 gives 2.68, and -0.2 gives 0 with no sign; spaces are trimmed,
// and text that is not a number, such as ab or 6x, comes back unchanged.
TEST(ScanRules, NumberFormats)
{
    struct Case {
        const char* text;
        int decimals;
        const char* out;
    } cases[] = {
        {"12.25", 1, "12.3"}, {"08", 0, "8"},  {"8.5", 2, "8.50"},   {"12.5", 0, "13"},    {"-12.5", 0, "-13"},
        {"7.25", 1, "7.3"},   {"7.0", 0, "7"}, {"1.005", 2, "1.01"}, {"-0.2", 0, "0"},     {" 3 ", 1, "3.0"},
        {"ab", 0, "ab"},      {"", 1, ""},     {"6x", 0, "6x"},      {"2.675", 2, "2.68"},
        // Large numbers keep every digit; rounding works on the digits as written.
        {"600000000000", 0, "600000000000"},         {"-13000000000", 2, "-13000000000.00"},
        {"60000000000.5", 1, "60000000000.5"},       {"60000000000.45", 1, "60000000000.5"},
        {"-60000000000.05", 1, "-60000000000.1"},    {"12345678901234567890", 0, "12345678901234567890"},
        {"99999999999.995", 2, "100000000000.00"},   {"0.125", 2, "0.13"},
        {"-0.004", 2, "0.00"},                       {"1.5e3", 1, "1500.0"},
        {"25e-3", 2, "0.03"},                        {"+.5", 0, "1"},
        {"0.0000000000049", 11, "0.00000000000"},    {"1e-9", 9, "0.000000001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDecimals(c.text, c.decimals), c.out) << c.text << " " << c.decimals;
    // The inch boxes and the pulses per inch from revision 20.
    EXPECT_EQ(InchBoxToStore("60000000000.5", true), "60000000000.5");
    EXPECT_EQ(InchBoxToStore("600000000000", true), "600000000000");
    EXPECT_EQ(PpiToStore("-13000000000.001"), "-13000000000.00");
    EXPECT_EQ(PpiToStore("600000000000"), "600000000000");

    // IsWholeText gives true for 12, 7.0 and 1.5e1, false for 7.25, and nullopt for empty or
    // non-numeric text.
    EXPECT_EQ(IsWholeText("12"), true);
    EXPECT_EQ(IsWholeText("7.0"), true);
    EXPECT_EQ(IsWholeText("7.25"), false);
    EXPECT_EQ(IsWholeText("1.5e1"), true);
    EXPECT_EQ(IsWholeText("123456789012345678.25"), false); // judged on the digits, not a binary value
    EXPECT_EQ(IsWholeText("ab"), std::nullopt);
    EXPECT_EQ(IsWholeText(""), std::nullopt);
    // InDecimal writes a number with no trailing zeros: 8 stays 8, 8.5 stays 8.5.
    EXPECT_EQ(InDecimal(8), "8");
    EXPECT_EQ(InDecimal(8.5), "8.5");
    EXPECT_EQ(InDecimal(12.25), "12.25");
    EXPECT_EQ(InDecimal(-1), "-1");
}

TEST(ScanRules, TrackingFrames)
{
    // The frames show only for the pair true and false; each of the other three pairs hides them.
    EXPECT_TRUE(TrackingFramesShown(true, false));
    EXPECT_FALSE(TrackingFramesShown(true, true));
    EXPECT_FALSE(TrackingFramesShown(false, false));
    EXPECT_FALSE(TrackingFramesShown(false, true));
}

// Below revision 20 the value is rounded to an integer and wrapped by 17, with no box or tip text;
// from 20 a fraction puts the slider one above its integer part and the box shows two decimals.
TEST(ScanRules, PulsesPerInchAsLoaded)
{
    struct Case {
        const char* stored;
        bool rev20;
        bool ok;
        int position;
        const char* box;
        const char* tip;
    } cases[] = {
        {"8.5", false, true, 8, "", ""}, // halves to even
        {"9.5", false, true, 10, "", ""},
        {"20", false, true, 3, "", ""},        // wraps at 17
        {"-1", false, true, -1, "", ""},       // sign of the value: no slider position
        {"8.5", true, true, 9, "8.50", "8.5"}, // a fraction sits one above its integer part
        {"8", true, true, 8, "8", "8"},
        {"08", true, true, 8, "08", "8"},         // a whole value shows as stored
        {"20.5", true, true, 4, "20.50", "20.5"}, // (20 + 1) mod 17
        {"12.255", true, true, 13, "12.26", "12.26"},
        {"", false, false, 0, "", ""},
        {"abc", true, false, 0, "", ""},
        {"3e12", false, false, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.rev20 ? " from 20" : " below 20"));
        const auto s = PpiFromStored(c.stored, c.rev20);
        // Empty, non-numeric or too-large text gives no value, so the later fields are skipped.
        ASSERT_EQ(s.has_value(), c.ok);
        if (!s)
            continue;
        EXPECT_EQ(s->position, c.position);
        EXPECT_EQ(s->boxText, c.box);
        EXPECT_EQ(s->toolTip, c.tip);
    }
    EXPECT_EQ(PpiLabel(8), "8ppi");
}

TEST(ScanRules, PulsesPerInchSliderAndBox)
{
    // The user drags the slider: the fraction of the box stays.
    EXPECT_EQ(PpiBoxAfterSlide("8.50", 12), "11.50");
    EXPECT_EQ(PpiBoxAfterSlide("8", 12), "12");
    EXPECT_EQ(PpiBoxAfterSlide("8.25", 1), "0.25");
    EXPECT_EQ(PpiBoxAfterSlide("x", 3), std::nullopt);
    // The box loses the focus: the slider follows it.
    EXPECT_EQ(PpiPositionOfBox("8.5"), 9);
    EXPECT_EQ(PpiPositionOfBox("8"), 8);
    EXPECT_EQ(PpiPositionOfBox("16.5"), 0); // 17 mod 17
    EXPECT_EQ(PpiPositionOfBox("x"), std::nullopt);
    // Saved from the box.
    EXPECT_EQ(PpiToStore("8.5"), "8.50");
    EXPECT_EQ(PpiToStore("08"), "8");
    EXPECT_EQ(PpiToStore("11.50"), "11.50");
    EXPECT_EQ(PpiToStore(""), std::nullopt);
    EXPECT_EQ(PpiToStore("1x"), std::nullopt);
}

TEST(ScanRules, SpeedAndLength)
{
    struct Case {
        const char* stored;
        int source;
        std::optional<int> position;
    } cases[] = {
        {"300", 1, 300}, {"700", 1, 99}, {"50", 2, 50},  {"900", 2, 99},  {"12.5", 1, 12},
        {"abc", 1, 0},   {"-5", 1, -5},  {"300", 0, {}}, {"300", -1, {}}, {"1e12", 2, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpeedPosition(c.stored, c.source), c.position) << c.stored << " " << c.source;
    EXPECT_EQ(SpeedLengthText(1, 300), "300fpm");
    // Source 2 shows the value divided by 4 in inches: 50 gives 12.5 and 48 gives 12; source 0
    // gives a null text.
    EXPECT_EQ(SpeedLengthText(2, 50), "12.5\"");
    EXPECT_EQ(SpeedLengthText(2, 48), "12\"");
    EXPECT_TRUE(SpeedLengthText(0, 5).isNull());
}

TEST(ScanRules, InchBoxes)
{
    struct Case {
        const char* text;
        bool rev20;
        std::optional<QString> out;
    } cases[] = {
        {"7.25", false, QString("7.25")}, {"7.25", true, QString("7.3")}, {"7.0", true, QString("7")},
        {"12", true, QString("12")},      {"012", true, QString("12")},   {"ab", false, QString("ab")},
        {"ab", true, std::nullopt},       {"", true, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InchBoxToStore(c.text, c.rev20), c.out) << c.text << " " << c.rev20;
}

TEST(ScanRules, SearchMapping)
{
    struct Case {
        const char* stored;
        std::optional<int> position;
        const char* shown;
    } cases[] = {
        {"0", 12, "0"}, {"12", 0, "3"}, {"5", 7, "1.25"}, {"16", 4, "2"}, {"24", 12, "0"},
        {"30", {}, ""}, {"-1", {}, ""}, {"", {}, ""},     {"x", {}, ""},  {"40000", {}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchPosition(c.stored), c.position) << c.stored;
        if (c.position) {
            EXPECT_EQ(SearchText(*c.position), c.shown) << c.stored;
        }
    }
    EXPECT_EQ(SearchText(6), "1.5");
    // SearchToStore multiplies by 4: 1.5 gives 6 and 2 gives 8.
    EXPECT_EQ(SearchToStore("1.5"), "6");
    EXPECT_EQ(SearchToStore("2"), "8");
    EXPECT_EQ(SearchToStore("x"), std::nullopt);
    // IsModelX matches its prefix in any case, but only at the very start of the text.
    EXPECT_TRUE(IsModelX("OVRIN-X200"));
    EXPECT_TRUE(IsModelX("ovrin-x"));
    EXPECT_FALSE(IsModelX("OVRIN-"));
    EXPECT_FALSE(IsModelX("OVRIN-S200"));
    EXPECT_FALSE(IsModelX(" OVRIN-X"));
}

TEST(ScanRules, ScanRateLaserMaskAndKeltMonitor)
{
    // Exactly 10 facets lowers the minimum to 700; any other text, 10.0 included, gives 980.
    EXPECT_EQ(ScanRateRangeFor("10").min, 700);
    EXPECT_EQ(ScanRateRangeFor("10").max, 1400);
    for (const char* facets : {"8", "", "10.0", "x"}) {
        EXPECT_EQ(ScanRateRangeFor(facets).min, 980) << facets;
        EXPECT_EQ(ScanRateRangeFor(facets).max, 1400) << facets;
    }
    // ScanRateValue subtracts the text from 2100, so 1000 gives 1100 and 1200 gives 900, and
    // ScanRateText reverses it.
    EXPECT_EQ(ScanRateValue("1000"), 1100);
    EXPECT_EQ(ScanRateValue("1200"), 900);
    EXPECT_EQ(ScanRateValue("x"), std::nullopt);
    EXPECT_EQ(ScanRateValue(""), std::nullopt);
    EXPECT_EQ(ScanRateText(1100), "1000");

    // LaserCfgOfText rounds down: 3.9 gives 3 and -0.5 gives -1.
    EXPECT_EQ(LaserCfgOfText("7"), 7);
    EXPECT_EQ(LaserCfgOfText("3.9"), 3);
    EXPECT_EQ(LaserCfgOfText("-0.5"), -1);
    EXPECT_EQ(LaserCfgOfText("x"), std::nullopt);
    struct Mask {
        int mask, option;
    } masks[] = {{15, 0}, {3, 1}, {12, 2}, {7, -1}, {0, -1}};
    // Only masks 15, 3 and 12 have options, each mapping back to its mask; 7 and 0 give -1.
    for (const Mask& m : masks) {
        EXPECT_EQ(LaserOptionOfMask(m.mask), m.option) << m.mask;
        if (m.option >= 0) {
            EXPECT_EQ(LaserMaskOfOption(m.option), m.mask);
        }
    }

    // Turning the monitor on or off sets both fields together.
    EXPECT_EQ(KeltMonitorSwitch(true).hostType2, "1");
    EXPECT_EQ(KeltMonitorSwitch(true).msg3Format, "5");
    EXPECT_EQ(KeltMonitorSwitch(false).hostType2, "0");
    EXPECT_EQ(KeltMonitorSwitch(false).msg3Format, "1");
}
