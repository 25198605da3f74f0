/*
 * Checks that BuildCodeTable fills the global gCodes slots from the parameter set, and that
 * InitOptionLists fills each option list with its expected texts. Each code-table test starts from
 * default CodeSetting slots and leaves gParams empty afterwards, because a build keeps some fields
 * as they were, so leftovers from one test could otherwise show up in the next. setParams replaces
 * the set before each build. Each option list holds its item count as text in element 0, followed
 * by the items, and the tests compare lists either by their ends or whole.
 */
#include "model/codetable.h"
#include "model/globals.h"
#include "model/optionlists.h"
#include "paramset_fill.h"

#include <gtest/gtest.h>

namespace {
// Every test that needs a set builds it here from scratch, so gParams holds only the entries
// listed plus whatever FillSet itself adds.
void setParams(const QList<QPair<QString, QString>>& entries)
{
    FillSet(gParams, entries);
}

class CodeTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A reset is needed because BuildCodeTable leaves a field unchanged when its text is
        // rejected or, for some fields, missing.
        for (auto& c : gCodes)
            c = CodeSetting{};
    }
    // gParams is global and other test files read it, so it is emptied here rather than left with
    // this test's entries.
    void TearDown() override { ClearParamSet(gParams); }
};
} // namespace

TEST_F(CodeTable, BuildsSlotsFromTheirParameters)
{
    // The rounding shows in MaxLen: "12.5" becomes 12 and "13.5" becomes 14, so halves go to the
    // even neighbour. "6x" is accepted for Type but not for MinLen, and " 7 " is accepted because
    // blanks around a whole-text number are allowed.
    setParams({{"SCANARMREV", "42"},    {"CODE0TYPE", "2"},       {"CODE0MODCHK", "1"},   {"CODE0EXT", "0"},
               {"CODE0MINLEN", "4"},    {"CODE0MAXLEN", "12.5"},  {"CODE0MINQTY", "0"},   {"CODE0MAXQTY", "1"},
               {"CODE0OPTION", "0"},    {"CODE0MASK", "XX--"},    {"CODE0PADSTART", " <"}, {"CODE0PADEND", "> "},
               {"CODE0PADCFG", "1"},    {"CODE0PADLEN", "20"},    {"FILTER0CODE", "12*"}, {"CODE4MAXLEN", "13.5"},
               {"CODE2TYPE", "6x"},     {"CODE2MINLEN", "6x"},    {"CODE3TYPE", "99999"}, {"CODE3MINLEN", " 7 "}});
    // These values are set before the build so that a rejected text can be told apart from one
    // read as 0: both must survive unchanged.
    gCodes[2].MinLen = 11;
    gCodes[3].Type = 5;
    BuildCodeTable();
    const CodeSetting& c = gCodes[0];
    EXPECT_EQ(c.Type, 2);
    EXPECT_EQ(c.ModChk, 1);
    EXPECT_EQ(c.MinLen, 4);
    EXPECT_EQ(c.MaxLen, 12);
    EXPECT_EQ(c.MaxQty, 1);
    EXPECT_EQ(c.Mask, "XX--");
    EXPECT_EQ(c.PadStart, " <");
    EXPECT_EQ(c.PadEnd, "> ");
    EXPECT_EQ(c.PadCfg, 1);
    EXPECT_EQ(c.PadLen, 20);
    EXPECT_EQ(c.Filter, "12*");
    EXPECT_EQ(gCodes[4].MaxLen, 14);
    EXPECT_EQ(gCodes[2].Type, 6);    // leading number
    EXPECT_EQ(gCodes[2].MinLen, 11); // whole text not a number: unchanged
    EXPECT_EQ(gCodes[3].Type, 5);    // out of 16-bit range: unchanged
    EXPECT_EQ(gCodes[3].MinLen, 7);
}

// With no names at all, fields react differently. Type, ModChk, Ext and Mask fall to zero or
// empty, while MinLen and Position keep their old values. So a missing name does not mean zero for
// every field.
TEST_F(CodeTable, EmptySetClearsTypesAndTextsKeepsOtherNumbers)
{
    gCodes[1].Type = 3;
    gCodes[1].ModChk = 4;
    gCodes[1].Ext = 2;
    gCodes[1].MinLen = 8;
    gCodes[1].Position = 2;
    gCodes[1].Mask = "X";
    gCodes[1].Filter = "F*";
    ClearParamSet(gParams);
    BuildCodeTable();
    EXPECT_EQ(gCodes[1].Type, 0);
    EXPECT_EQ(gCodes[1].ModChk, 0);
    EXPECT_EQ(gCodes[1].Ext, 0);
    EXPECT_EQ(gCodes[1].MinLen, 8);
    EXPECT_EQ(gCodes[1].Position, 2);
    EXPECT_EQ(gCodes[1].Mask, "");
    EXPECT_EQ(gCodes[1].Filter, "F*"); // revision 0: filters untouched
}

// No reset happens between the two builds. At revision 42, FILTER0CODE is read. At 39 the new "ZZ"
// is ignored, and the filter read before stays.
TEST_F(CodeTable, FiltersSurviveBelowRevision40)
{
    setParams({{"SCANARMREV", "42"}, {"FILTER0CODE", "AB*"}});
    BuildCodeTable();
    ASSERT_EQ(gCodes[0].Filter, "AB*");
    setParams({{"SCANARMREV", "39"}, {"FILTER0CODE", "ZZ"}});
    BuildCodeTable();
    EXPECT_EQ(gCodes[0].Filter, "AB*");
}

TEST(OptionLists, CountsItemsAndTheFirstItems)
{
    gInputFunctions.clear(); // a trigger page an earlier test created built it
    InitOptionLists();
    struct Case {
        const OptionList* list;
        int count;
        const char* first;
        const char* last;
    } cases[] = {
        {&gNetPasswordModes, 2, "Password for FTP Only", "Password for all Net Access"},
        {&gButtonFunctions, 2, "Use ! Button For Test Mode", "Use ! Button to Learn Match Code"},
        {&gSymbologyNames, 7, "Interleaved 2 of 5", "EAN"},
        {&gModCheckNames, 8, "None", "User Defined 5"},
        {&gExtensionNames, 3, "No Extension", "5 Character (UPC / EAN)"},
        {&gSerialInterfaces, 2, "RS-232", "RS-422"},
        {&gHostTypesEip, 4, "TCP/IP Server", "EtherNet/IP"},
        {&gHostTypes, 3, "TCP/IP Server", "UDP Messaging"},
        {&gEipModes, 2, "EIP Server", "OnDemand"},
        {&gMessageFormats, 5, "Custom Message", "Direct HPZ Message"},
        {&gLinkSpeeds, 5, "Auto Detect", "100Mbps/Half Duplex"},
        {&gTriggerModes, 4, "Hardware Trigger", "Continuous Trigger"},
        {&gInputPolarities, 2, "Active Low", "Active High"},
        {&gTransmitModes, 2, "Transmit after End Trigger", "Transmit after Code Read"},
        {&gIoUsages, 3, "Not in use", "Used As output"},
        {&gOutputFunctions, 11, "Custom Output", "Multiple or No Read"},
        {&gTrackingEdges, 2, "Leading Edge", "Trailing Edge"},
        {&gTachSources, 3, "Hardware/External", "Computed Tach"},
        {&gTrackingTriggerModes, 2, "Start Trigger - End Trigger", "Start Trigger - Start Trigger"},
        {&gEipMessageTypes, 2, "ASCII Message", "Binary Message"},
        {&gByteOrders, 2, "Little Endian", "Big Endian"},
        {&gEipOutputFunctions, 11, "Disabled", "Multiple or No Read"},
    };
    // OptionItems returns exactly count items after element 0. For example, gSymbologyNames holds
    // "7" and then seven names, so items.size() is 7 and front() is the count text.
    for (const Case& c : cases) {
        const QStringList items = OptionItems(*c.list);
        ASSERT_EQ(items.size(), c.count) << c.first;
        EXPECT_EQ(c.list->front(), QString::number(c.count));
        EXPECT_EQ(items.front(), QString::fromLatin1(c.first));
        EXPECT_EQ(items.back(), QString::fromLatin1(c.last));
    }
    // The sixth message format stands for value 5 but is never offered.
    EXPECT_EQ(gMessageFormats.size(), 7);
    // Index 6 lies past the count of 5, so OptionItems drops it; items.back() above is the fifth
    // item, at index 5.
    EXPECT_EQ(gMessageFormats.at(6), "Kelt Monitor Message");
    EXPECT_EQ(gModCheckNames.at(2), "Stardard Mod 10");
    // The two output lists differ in their first item only.
    EXPECT_EQ(gOutputFunctions.mid(2), gEipOutputFunctions.mid(2));
    EXPECT_TRUE(gInputFunctions.isEmpty()); // built by the trigger page
}

// Every text of every list, in order, with its count text.
TEST(OptionLists, EveryItemText)
{
    InitOptionLists();
    // These are the ten items that both output lists share after their own first item, which makes
    // 1 + 10 = 11 items, matching their count "11".
    const QStringList outputs = {"Life Light", "Trigger Output", "Error Light", "Good Read Output",
                                 "No Read Output", "Match Output", "Nomatch Output", "Good Read & Nomatch Output",
                                 "Multiple Output", "Multiple or No Read"};
    struct Case {
        const char* name;
        const OptionList* list;
        QStringList expected; // element 0 (the count) first
    } const cases[] = {
        {"NetPasswordModes", &gNetPasswordModes, {"2", "Password for FTP Only", "Password for all Net Access"}},
        {"ButtonFunctions", &gButtonFunctions, {"2", "Use ! Button For Test Mode", "Use ! Button to Learn Match Code"}},
        {"SymbologyNames", &gSymbologyNames,
         {"7", "Interleaved 2 of 5", "Code 128", "Code 39", "Code 93", "Codabar", "UPC", "EAN"}},
        {"ModCheckNames", &gModCheckNames,
         {"8", "None", "Stardard Mod 10", "Stardard Mod 43", "User Defined 1", "User Defined 2", "User Defined 3",
          "User Defined 4", "User Defined 5"}},
        {"ExtensionNames", &gExtensionNames,
         {"3", "No Extension", "2 Character (UPC / EAN)", "5 Character (UPC / EAN)"}},
        {"SerialInterfaces", &gSerialInterfaces, {"2", "RS-232", "RS-422"}},
        {"HostTypesEip", &gHostTypesEip, {"4", "TCP/IP Server", "TCP/IP Client", "UDP Messaging", "EtherNet/IP"}},
        {"HostTypes", &gHostTypes, {"3", "TCP/IP Server", "TCP/IP Client", "UDP Messaging"}},
        {"EipModes", &gEipModes, {"2", "EIP Server", "OnDemand"}},
        {"MessageFormats", &gMessageFormats,
         {"5", "Custom Message", "Standard Message", "User defined Message", "MUX (HPZ) Message",
          "Direct HPZ Message", "Kelt Monitor Message"}},
        {"LinkSpeeds", &gLinkSpeeds,
         {"5", "Auto Detect", "10Mbps/Full Duplex", "10Mbps/Half Duplex", "100Mbps/Full Duplex",
          "100Mbps/Half Duplex"}},
        {"TriggerModes", &gTriggerModes,
         {"4", "Hardware Trigger", "Hardware Start/End Trigger", "Software Trigger", "Continuous Trigger"}},
        {"InputPolarities", &gInputPolarities, {"2", "Active Low", "Active High"}},
        {"TransmitModes", &gTransmitModes, {"2", "Transmit after End Trigger", "Transmit after Code Read"}},
        {"IoUsages", &gIoUsages, {"3", "Not in use", "Used as input", "Used As output"}},
        {"OutputFunctions", &gOutputFunctions, QStringList{"11", "Custom Output"} + outputs},
        {"TrackingEdges", &gTrackingEdges, {"2", "Leading Edge", "Trailing Edge"}},
        {"TachSources", &gTachSources, {"3", "Hardware/External", "Constant/Internal", "Computed Tach"}},
        {"TrackingTriggerModes", &gTrackingTriggerModes,
         {"2", "Start Trigger - End Trigger", "Start Trigger - Start Trigger"}},
        {"EipMessageTypes", &gEipMessageTypes, {"2", "ASCII Message", "Binary Message"}},
        {"ByteOrders", &gByteOrders, {"2", "Little Endian", "Big Endian"}},
        {"EipOutputFunctions", &gEipOutputFunctions, QStringList{"11", "Disabled"} + outputs},
    };
    // Each list is compared whole against its expected QStringList, so a missing, extra or
    // reordered text fails, including an entry past the count.
    for (const Case& c : cases)
        EXPECT_EQ(*c.list, c.expected) << c.name;
}
