/*
 * Tests DecodeScanOptions, which sets four global flags from the SCANOPTIONS number, and the pair
 * of system-password forms, which shift each character code by kSysPasswordRotation within
 * 32..127. setScanOptions rebuilds gParams with DUMPALL and, unless the value is null,
 * SCANOPTIONS. Each case first sets all four flags true, so any flag the decode fails to clear
 * shows up.
 */
#include "model/globals.h"
#include "model/optionflags.h"

#include <gtest/gtest.h>

namespace {
void setScanOptions(const char* value)
{
    ClearParamSet(gParams);
    gParams.Names[0] = "DUMPALL";
    gParams.Values[0] = "1";
    gParams.Names[1] = "SCANOPTIONS";
    gParams.Values[1] = QString::fromLatin1(value);
    // Values[1] is still assigned for a null value, but a Count of 1 hides it, so the decode sees
    // the name as missing.
    gParams.Count = value ? 2 : 1;
}
} // namespace

TEST(OptionFlags, DecodeScanOptionsTable)
{
    struct Case {
        const char* value; // nullptr: parameter missing
        bool tracking, netClient, laser, config;
    } cases[] = {
        {"16401", true, true, false, true},  // 0x4011
        {nullptr, false, false, false, false},
        {"abc", false, false, false, false},
        {"1.5", false, false, false, false}, // counts as 2
        {"0.5", false, false, false, false}, // counts as 0
        {"2.5", false, false, false, false}, // counts as 2
        {"24593", true, true, true, true},   // 0x6011
        {"1x", true, false, false, false},
        {"-1", true, true, true, true},
    };
    // "1x" is read as 1 and sets tracking alone. 24593 differs from 16401 by 8192, which adds the
    // laser flag. -1 has every bit set, so all four flags come on.
    for (const Case& c : cases) {
        setScanOptions(c.value);
        gOptTracking = gOptNetClient = gOptLaserConfig = gOptConfigOptions = true;
        DecodeScanOptions();
        const char* name = c.value ? c.value : "(missing)";
        EXPECT_EQ(gOptTracking, c.tracking) << name;
        EXPECT_EQ(gOptNetClient, c.netClient) << name;
        EXPECT_EQ(gOptLaserConfig, c.laser) << name;
        EXPECT_EQ(gOptConfigOptions, c.config) << name;
    }
}

TEST(OptionFlags, OutOfRangeScanOptionsClearsTheFlagsWithoutFailing)
{
    setScanOptions("99999999999");
    gOptTracking = gOptNetClient = gOptLaserConfig = gOptConfigOptions = true;
    DecodeScanOptions();
    EXPECT_FALSE(gOptTracking || gOptNetClient || gOptLaserConfig || gOptConfigOptions);
    ClearParamSet(gParams);
}

TEST(OptionFlags, PasswordFormsAreInversesInsidePrintableRange)
{
    QString all;
    for (int c = 32; c <= 127; ++c)
        all += QChar(c);
    // All 96 printable codes are encoded at once, to check that every result stays in range and
    // that decoding restores the input exactly.
    const QString enc = EncodeSysPassword(all);
    ASSERT_EQ(enc.size(), all.size());
    for (QChar ch : enc) {
        EXPECT_GE(ch.unicode(), 32);
        EXPECT_LE(ch.unicode(), 127);
    }
    EXPECT_EQ(DecodeSysPassword(enc), all);
    EXPECT_NE(enc, all);
    EXPECT_EQ(EncodeSysPassword(""), "");
    EXPECT_EQ(DecodeSysPassword("secret pw"), DecodeSysPassword("secret pw")); // deterministic
    EXPECT_EQ(DecodeSysPassword(EncodeSysPassword("Ovrin#2024!")), "Ovrin#2024!");
}

TEST(OptionFlags, PasswordBoundaryCodes)
{
    const int k = kSysPasswordRotation;
    ASSERT_GE(k, 1);
    ASSERT_LE(k, 95);
    // Encoding 127 wraps past the top of the 96 codes to 127 + k − 96 = 31 + k. Decoding 32 wraps
    // below the bottom to 32 − k + 96 = 128 − k. Keeping k within 1..95 keeps both results inside
    // the range.
    EXPECT_EQ(EncodeSysPassword(QString(QChar(127))).at(0).unicode(), 31 + k);
    EXPECT_EQ(DecodeSysPassword(QString(QChar(32))).at(0).unicode(), 128 - k);
    // Codes outside 32..127 shift without failing and keep the length.
    EXPECT_EQ(EncodeSysPassword(QString(QChar(200))).size(), 1);
    EXPECT_EQ(DecodeSysPassword(QString(QChar(5))).size(), 1);
}
