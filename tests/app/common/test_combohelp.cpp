/*
 * Tests FillComboFromList and SelectComboValue on a QComboBox: how each ComboRule turns stored
 * text into an index, when it reports a selection, and that the activated handler runs once for
 * each true result, even when the index is unchanged or -1. The first test uses the option lists
 * and one box across cases. The second builds a fresh box with items "0" to "n-1" for each row of
 * a table.
 */
#include "common/combohelp.h"
#include "model/optionlists.h"

#include <QComboBox>
#include <gtest/gtest.h>

TEST(ComboHelp, FillAndSelectByTheTwoRules)
{
    InitOptionLists();
    QComboBox box;
    FillComboFromList(&box, gMessageFormats);
    EXPECT_EQ(box.count(), 5); // the sixth text is never offered
    // Filling leaves no item selected.
    EXPECT_EQ(box.currentIndex(), -1);
    int clicks = 0;
    // Counting activated lets the test check that the handler runs exactly once for each true
    // result.
    QObject::connect(&box, &QComboBox::activated, [&] { ++clicks; });

    // The cases run in order on one box, so a false result expects the index the previous case
    // left: "5" by Exact keeps 1 and "-1" keeps 2. With five items, Modulo maps "7.9" to 2 and
    // "-1" to the last item, 4.
    struct Case {
        const char* stored;
        ComboRule rule;
        int index; // expected selection afterwards
        bool selected;
    } cases[] = {
        {"1", ComboRule::Exact, 1, true},       {"1", ComboRule::Exact, 1, true},  // same item: handler still runs
        {"5", ComboRule::Exact, 1, false},      {"x", ComboRule::Exact, 0, true},
        {"2.5", ComboRule::Exact, 2, true},     {"-1", ComboRule::Exact, 2, false},
        {"5", ComboRule::Modulo, 0, true},      {"7.9", ComboRule::Modulo, 2, true},
        {"-1", ComboRule::Modulo, 4, true},     {"", ComboRule::Modulo, 0, true},
    };
    int expectedClicks = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(SelectComboValue(&box, c.stored, c.rule), c.selected) << c.stored;
        EXPECT_EQ(box.currentIndex(), c.index) << c.stored;
        expectedClicks += c.selected ? 1 : 0;
    }
    // A reselection of item 1 also counted, so activated fires even when the index does not
    // change.
    EXPECT_EQ(clicks, expectedClicks);

    // Four trigger modes: a stored 6 selects "Software Trigger" by the modulo rule.
    FillComboFromList(&box, gTriggerModes);
    // Four items: 6 mod 4 = 2, the third text.
    ASSERT_TRUE(SelectComboValue(&box, "6", ComboRule::Modulo));
    EXPECT_EQ(box.currentText(), "Software Trigger");
    // After a refill a value that matches nothing leaves no selection.
    FillComboFromList(&box, gTriggerModes);
    // Refilling cleared the earlier selection, and a failed Exact leaves it at -1.
    EXPECT_FALSE(SelectComboValue(&box, "9", ComboRule::Exact));
    EXPECT_EQ(box.currentIndex(), -1);
}

// The remainder keeps the value's sign: by WholeModulo with 3 items, "-4" gives -1, which is true
// with no item, while "-2" gives -2 and fails. "2.5" rounds to 2 and "3.5" rounds to 4, which
// gives 1. A value beyond int, such as "3e9", fails under every rule that lists it.
TEST(ComboHelp, EachRuleReadsTheStoredTextItsOwnWay)
{
    // From an empty selection; every value selected (also -1, no item) runs
    // the click handler.
    struct Case {
        const char* stored;
        ComboRule rule;
        // Items "0" to "items-1" in a fresh box.
        int items;
        bool selects;
        // The expected currentIndex afterwards, where -1 means nothing is selected.
        int index;
    } cases[] = {
        // Rounded whole text, remainder with the value's sign.
        {"4", ComboRule::WholeModulo, 3, true, 1},
        {"2.5", ComboRule::WholeModulo, 3, true, 2},
        {"3.5", ComboRule::WholeModulo, 3, true, 1},
        {" 5 ", ComboRule::WholeModulo, 3, true, 2},
        {"-1", ComboRule::WholeModulo, 3, true, -1},
        {"-4", ComboRule::WholeModulo, 3, true, -1},
        {"-3", ComboRule::WholeModulo, 3, true, 0},
        {"-0.4", ComboRule::WholeModulo, 3, true, 0},
        {"-2", ComboRule::WholeModulo, 3, false, -1},
        {"x", ComboRule::WholeModulo, 3, false, -1},
        {"", ComboRule::WholeModulo, 3, false, -1},
        {"2x", ComboRule::WholeModulo, 3, false, -1},
        {"3e9", ComboRule::WholeModulo, 3, false, -1},
        {"2147483647", ComboRule::WholeModulo, 3, true, 1},
        // Floor of the leading number, remainder with the value's sign.
        {"4", ComboRule::SignedModulo, 3, true, 1},
        {"2.9", ComboRule::SignedModulo, 3, true, 2},
        {"x", ComboRule::SignedModulo, 3, true, 0},
        {"", ComboRule::SignedModulo, 3, true, 0},
        {"-1", ComboRule::SignedModulo, 3, true, -1},
        {"-0.5", ComboRule::SignedModulo, 3, true, -1},
        {"-3", ComboRule::SignedModulo, 3, true, 0},
        {"-4", ComboRule::SignedModulo, 3, true, -1},
        {"-2", ComboRule::SignedModulo, 3, false, -1},
        {"-5", ComboRule::SignedModulo, 3, false, -1},
        {"3e9", ComboRule::SignedModulo, 3, false, -1},
        {"2147483647", ComboRule::SignedModulo, 3, true, 1},
        // Whole-text numbers only.
        {"3", ComboRule::NumberModulo, 2, true, 1},
        {" 2 ", ComboRule::NumberModulo, 2, true, 0},
        {"1.7", ComboRule::NumberModulo, 2, true, 1},
        {"-1", ComboRule::NumberModulo, 2, true, -1},
        {"-2", ComboRule::NumberModulo, 2, true, 0},
        {"-0.5", ComboRule::NumberModulo, 2, true, -1},
        {"", ComboRule::NumberModulo, 2, false, -1},
        {"x", ComboRule::NumberModulo, 2, false, -1},
        {"1x", ComboRule::NumberModulo, 2, false, -1},
        {"3e9", ComboRule::NumberModulo, 2, false, -1},
        {"-2", ComboRule::NumberModulo, 5, false, -1}, // remainder -2 selects nothing
        // The floor of the leading number as the index.
        {"2", ComboRule::FloorIndex, 3, true, 2},
        {"2.9", ComboRule::FloorIndex, 3, true, 2},
        {"1x", ComboRule::FloorIndex, 3, true, 1},
        {"", ComboRule::FloorIndex, 3, true, 0},
        {"abc", ComboRule::FloorIndex, 3, true, 0},
        {"-1", ComboRule::FloorIndex, 3, true, -1},
        {"-0.5", ComboRule::FloorIndex, 3, true, -1},
        {"3", ComboRule::FloorIndex, 3, false, -1},
        {"-2", ComboRule::FloorIndex, 3, false, -1},
        {"9e12", ComboRule::FloorIndex, 3, false, -1},
        // The whole text, rounded, as the index.
        {"2", ComboRule::WholeIndex, 3, true, 2},
        {" 1 ", ComboRule::WholeIndex, 3, true, 1},
        {"1.5", ComboRule::WholeIndex, 3, true, 2},
        {"0.5", ComboRule::WholeIndex, 3, true, 0},
        {"-1", ComboRule::WholeIndex, 3, true, -1},
        {"", ComboRule::WholeIndex, 3, false, -1},
        {"1x", ComboRule::WholeIndex, 3, false, -1},
        {"3", ComboRule::WholeIndex, 3, false, -1},
        {"-2", ComboRule::WholeIndex, 3, false, -1},
        {"2.6", ComboRule::WholeIndex, 3, false, -1},
    };
    for (const Case& c : cases) {
        QComboBox box;
        for (int i = 0; i < c.items; ++i)
            box.addItem(QString::number(i));
        // Every case starts from no selection, so a false result must leave -1.
        box.setCurrentIndex(-1);
        int clicks = 0;
        QObject::connect(&box, &QComboBox::activated, [&] { ++clicks; });
        const std::string trace = std::string(c.stored) + " rule " + std::to_string(int(c.rule));
        EXPECT_EQ(SelectComboValue(&box, c.stored, c.rule), c.selects) << trace;
        EXPECT_EQ(box.currentIndex(), c.index) << trace;
        // The handler runs once exactly when the call returns true.
        EXPECT_EQ(clicks, c.selects ? 1 : 0) << trace;
    }
}
