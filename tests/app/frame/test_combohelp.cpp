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
    EXPECT_EQ(box.currentIndex(), -1);
    int clicks = 0;
    QObject::connect(&box, &QComboBox::activated, [&] { ++clicks; });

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
    EXPECT_EQ(clicks, expectedClicks);

    // Four trigger modes: a stored 6 selects "Software Trigger" by the modulo rule.
    FillComboFromList(&box, gTriggerModes);
    ASSERT_TRUE(SelectComboValue(&box, "6", ComboRule::Modulo));
    EXPECT_EQ(box.currentText(), "Software Trigger");
    // After a refill a value that matches nothing leaves no selection.
    FillComboFromList(&box, gTriggerModes);
    EXPECT_FALSE(SelectComboValue(&box, "9", ComboRule::Exact));
    EXPECT_EQ(box.currentIndex(), -1);
}
