// Toolkit pieces for pages whose lists fail on a value they cannot show: a
// binding that must show, a grayed
// (three-state) check box, bits of a leading number, and focus-leaving checks
// that cannot set each other off.
#include "common/combohelp.h"
#include "common/dialogs.h"
#include "common/pageform.h"
#include "common/pagewidgets.h"
#include "common/widgethooks.h"
#include "page_fixture.h"
#include "paramset_fill.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

namespace {
// A page whose bindings run in the order they are made: a plain text, a two-item list and a
// three-state box that must show, two boxes sharing PBITS, a last text, and a list matched by item
// values. The order matters here, because a failing must-show binding leaves every control bound
// after it untouched.
class StatesPage : public PageForm {
public:
    explicit StatesPage(QWidget* parent) : PageForm(QStringLiteral("frmStates"), parent)
    {
        txtFirst = MakeControl<QLineEdit>(this, "txtFirst", 120, 120, 1200, 285);
        cboList = MakeControl<QComboBox>(this, "cboList", 120, 480, 1200, 315);
        chkState = MakeControl<QCheckBox>(this, "chkState", 120, 840, 1200, 255, QStringLiteral("State"));
        chkBit1 = MakeControl<QCheckBox>(this, "chkBit1", 120, 1200, 1200, 255, QStringLiteral("Bit 1"));
        chkBit4 = MakeControl<QCheckBox>(this, "chkBit4", 120, 1560, 1200, 255, QStringLiteral("Bit 4"));
        txtLast = MakeControl<QLineEdit>(this, "txtLast", 120, 1920, 1200, 285);
        cboMode = MakeControl<QComboBox>(this, "cboMode", 120, 2280, 1200, 315);
        cboList->addItems({"zero", "one"});
        cboMode->addItems({"three", "four"});
        BindText(txtFirst, QStringLiteral("PFIRST"));
        // The list must show the stored value as one of its two items; a value naming no item
        // fails the whole load at this step.
        BindCombo(cboList, QStringLiteral("PLIST"), Rule::Index(ComboRule::WholeIndex)).MustShow();
        BindCheck(chkState, QStringLiteral("PSTATE"), Rule::ThreeState()).MustShow();
        // Both boxes read and write the one value PBITS, each owning one bit of its leading
        // number: with "21" (binary 10101) bits 0x1 and 0x4 are set, so both boxes are ticked, and
        // unticking chkBit4 saves 17.
        BindCheck(chkBit1, QStringLiteral("PBITS"), Rule::LeadingBits(0x1));
        BindCheck(chkBit4, QStringLiteral("PBITS"), Rule::LeadingBits(0x4));
        BindText(txtLast, QStringLiteral("PLAST"));
        // Item 0 stands for "3" and item 1 for "4"; with ShowsNoItem, a value that matches neither
        // leaves the list at index -1 instead of failing the load.
        BindCombo(cboMode, QStringLiteral("PMODE"),
                  Rule::ItemValues({QStringLiteral("3"), QStringLiteral("4")}, Unmatched::ShowsNoItem));
    }
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::IgnoreResult; }

    QLineEdit *txtFirst, *txtLast;
    QComboBox *cboList, *cboMode;
    QCheckBox *chkState, *chkBit1, *chkBit4;

protected:
    bool DoLoadFormValues() override { return LoadBindings(); }
    bool DoSaveFormValues() override { return SaveBindings(); }
};

// Starts from the default set and replaces the value of each entry whose name matches an override;
// an override naming no default entry is dropped. For example, {{"PLIST", "2"}} yields the
// defaults with PLIST "2".
void FillStates(QList<QPair<QString, QString>> overrides = {})
{
    QList<QPair<QString, QString>> values = {{"PFIRST", "f"}, {"PLIST", "1"}, {"PSTATE", "0"},
                                             {"PBITS", "21"}, {"PLAST", "l"}, {"PMODE", "4"}};
    for (const auto& o : overrides) {
        for (auto& v : values) {
            if (v.first == o.first)
                v.second = o.second;
        }
    }
    FillSet(gParams, values);
}
} // namespace

class States : public PageTest<StatesPage> {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // Every States test begins from the defaults in gParams.
        FillStates();
    }
};

TEST_F(States, ARequiredBindingThatCannotShowStopsTheLoadAndTheRestKeepTheirValues)
{
    // None of these values names an item of the two-item list: "2" is past its end, and "" and "x"
    // are not whole numbers.
    for (const char* bad : {"2", "", "x"}) {
        SCOPED_TRACE(bad);
        FillStates({{"PLIST", bad}, {"PBITS", "5"}});
        Create();
        page->txtLast->setText("before");
        // The failed load raises a message, so an Ok answer is set before Show.
        dialogs.answer(MsgResult::Ok); // "Error loading values."
        Show();
        EXPECT_FALSE(page->LastLoadSucceeded());
        EXPECT_EQ(dialogs.texts().last(), "Error loading values.");
        EXPECT_EQ(page->txtFirst->text(), "f");     // before the failing step: loaded
        EXPECT_EQ(page->txtLast->text(), "before"); // after it: left alone
        // The edits go to the failing list and to controls bound after it; none of them is written
        // when the page is left.
        page->txtLast->setText("typed");
        page->chkBit1->setChecked(!page->chkBit1->isChecked());
        page->cboList->setCurrentIndex(0);
        ASSERT_TRUE(Leave());
        EXPECT_EQ(ChangedNames(), QStringList{});
    }
}

// A stored "2" shows grayed and is kept when the page is left untouched; clicks then switch only
// between ticked and unticked.
TEST_F(States, AGrayedBoxIsShownKeptAndLeftByTheFirstClick)
{
    FillStates({{"PSTATE", "2"}});
    Show();
    EXPECT_TRUE(page->LastLoadSucceeded());
    EXPECT_EQ(page->chkState->checkState(), Qt::PartiallyChecked);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});

    // The first click from grayed ticks the box.
    page->chkState->click();
    EXPECT_EQ(page->chkState->checkState(), Qt::Checked);
    page->chkState->click();
    EXPECT_EQ(page->chkState->checkState(), Qt::Unchecked);
    page->chkState->click();
    EXPECT_EQ(page->chkState->checkState(), Qt::Checked); // never grayed again by a click
    ASSERT_TRUE(page->SaveFormValues());
    EXPECT_EQ(Param("PSTATE"), "1");
}

// Each stored value is odd but still shows some state. The action moves the control away and back,
// so what is shown ends as it began; because the user acted, the shown value is written in its
// plain form, e.g. PBITS "21x" is saved as "21".
TEST_F(States, TheUsersPickOfTheItemAnOddValueIsShownAsIsStored)
{
    struct Case {
        const char* name;
        const char* stored;
        std::function<void(StatesPage*)> act;
        const char* saved;
    } cases[] = {
        {"PLIST", " 1 ", [](StatesPage* p) { KeyPick(p->cboList, 0); KeyPick(p->cboList, 1); }, "1"},
        {"PSTATE", "0.4", [](StatesPage* p) { UserClick(p->chkState); UserClick(p->chkState); }, "0"},
        {"PBITS", "21x", [](StatesPage* p) { UserClick(p->chkBit4); UserClick(p->chkBit4); }, "21"},
        {"PMODE", "04", [](StatesPage* p) { KeyPick(p->cboMode, 0); KeyPick(p->cboMode, 1); }, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.stored);
        delete page.data();
        FillStates({{c.name, c.stored}});
        Show();
        ASSERT_TRUE(page->LastLoadSucceeded());
        c.act(page);
        ASSERT_TRUE(Leave());
        // Only the touched value counts as changed.
        EXPECT_EQ(ChangedNames(), QStringList{c.name});
        EXPECT_EQ(Param(c.name), c.saved);
    }
}

// "1.5" loads grayed, while "3", "-1" and "" fail the must-show load and leave the box unticked.
TEST_F(States, CheckStateValues)
{
    struct Case {
        const char* stored;
        bool loads;
        Qt::CheckState state;
    } cases[] = {{"0", true, Qt::Unchecked},          {"1", true, Qt::Checked},    {"2", true, Qt::PartiallyChecked},
                 {"1.5", true, Qt::PartiallyChecked}, {"3", false, Qt::Unchecked}, {"-1", false, Qt::Unchecked},
                 {"", false, Qt::Unchecked}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        delete page.data();
        FillStates({{"PSTATE", c.stored}});
        // Only a failing load raises a message that needs an answer.
        if (!c.loads)
            dialogs.answer(MsgResult::Ok);
        Show();
        EXPECT_EQ(page->LastLoadSucceeded(), c.loads);
        EXPECT_EQ(page->chkState->checkState(), c.state);
        // Leaving writes nothing, whether or not the load succeeded.
        ASSERT_TRUE(Leave());
        EXPECT_EQ(ChangedNames(), QStringList{});
    }
}

// Worked cases: "5abc" has leading number 5 (bits 1 and 4), so clearing bit 4 gives "1". "" and
// "2.5" read as 0 and 2, so setting bit 4 gives "4" and "6". "-4" clears to "-8". "9e10" shows
// nothing and keeps its stored text.
TEST_F(States, BitsOfALeadingNumberChangeOnlyTheirBitWhenClicked)
{
    struct Case {
        const char* stored;
        bool shows;
        bool bit1, bit4;
        const char* afterClickingBit4; // "" when the boxes show nothing
    } cases[] = {
        {"21", true, true, true, "17"},   {"5abc", true, true, true, "1"}, {"", true, false, false, "4"},
        {"2.5", true, false, false, "6"}, {"-4", true, false, true, "-8"}, {"9e10", false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        delete page.data();
        FillStates({{"PBITS", c.stored}});
        Show();
        // These bindings are not must-show, so every case loads, even one the boxes cannot show.
        ASSERT_TRUE(page->LastLoadSucceeded());
        EXPECT_EQ(page->chkBit1->isChecked(), c.bit1);
        EXPECT_EQ(page->chkBit4->isChecked(), c.bit4);
        ASSERT_TRUE(Leave());
        EXPECT_EQ(ChangedNames(), QStringList{});
        page->chkBit4->click();
        ASSERT_TRUE(page->SaveFormValues());
        // When the boxes show nothing, the click is not written and the stored text stays.
        EXPECT_EQ(Param("PBITS"), c.shows ? QString(c.afterClickingBit4) : QString(c.stored));
    }
}

// Each check sends a FocusOut to the other box while it runs, and that inner FocusOut must not
// start the other check.
TEST(FocusLeft, RunsOnceForAMoveWithinTheWindowAndNeverInsideAnotherCheck)
{
    QWidget w;
    auto* a = new QLineEdit(&w);
    auto* b = new QLineEdit(&w);
    int runsA = 0, runsB = 0;
    // Each check, like one that shows a box and hands the focus back, makes
    // the other box lose the focus while it runs.
    OnFocusLeft(a, [&] {
        ++runsA;
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(b, &out);
    });
    OnFocusLeft(b, [&] {
        ++runsB;
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(a, &out);
    });
    // A Tab out of a runs a's check once; the OtherFocusReason FocusOut it sends to b leaves b's
    // check unrun.
    QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(a, &tab);
    EXPECT_EQ(runsA, 1);
    EXPECT_EQ(runsB, 0);
    // Focus going to another window or a popup does not count as leaving the box.
    for (Qt::FocusReason why : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, why);
        QApplication::sendEvent(a, &out);
    }
    EXPECT_EQ(runsA, 1);
    QApplication::sendEvent(b, &tab);
    EXPECT_EQ(runsB, 1);
    EXPECT_EQ(runsA, 1);
}

// None of these stored values matches "3" or "4": the load still succeeds, the list shows no item,
// leaving writes nothing, and a pick of item 0 saves "3".
TEST_F(States, AListThatShowsNoItemKeepsTheStoredValueUntilTheUserPicks)
{
    for (const char* stored : {"0", "x", "", "4.5"}) {
        SCOPED_TRACE(stored);
        delete page.data();
        FillStates({{"PMODE", stored}});
        // Index 1 is set before the load so that the expected -1 proves the load cleared it.
        Create()->cboMode->setCurrentIndex(1);
        Show();
        EXPECT_TRUE(page->LastLoadSucceeded());
        EXPECT_EQ(page->cboMode->currentIndex(), -1);
        ASSERT_TRUE(Leave());
        EXPECT_EQ(ChangedNames(), QStringList{});
        page->cboMode->setCurrentIndex(0);
        ASSERT_TRUE(page->SaveFormValues());
        EXPECT_EQ(Param("PMODE"), "3");
    }
    // A reload with "04" selects item 1, so matching is not by exact text; "04" is taken as "4".
    FillStates({{"PMODE", "04"}});
    page->LoadFormValues();
    EXPECT_EQ(page->cboMode->currentIndex(), 1);
}
