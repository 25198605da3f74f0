// Toolkit pieces for lists and groups whose items stand for their own values:
// lists mapped by the page's rule, option groups
// with value tables, check boxes ticked on zero, bindings that must show, and
// focus-out checks that cannot run inside themselves.
#include "common/combohelp.h"
#include "common/pageform.h"
#include "common/pagewidgets.h"
#include "common/valuechecks.h"
#include "common/widgethooks.h"
#include "model/numconv.h"
#include "page_fixture.h"
#include "paramset_fill.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <cmath>

namespace {
// A mapped list (stored n shows item n - 1), a value-table group, two
// zero-rule check boxes, and a must-show list before a text.
class ValuePage : public PageForm {
public:
    // The order of the bindings matters: a failing cboMust stops the load after cboCount, the
    // group and both check boxes are loaded, but before txtAfter is.
    explicit ValuePage(QWidget* parent) : PageForm(QStringLiteral("frmValues"), parent)
    {
        cboCount = MakeControl<QComboBox>(this, "cboCount", 120, 120, 1200, 315);
        // The three buttons share one object name and are labelled 0 to 2; their list order
        // decides which rate each one stands for.
        for (int i = 0; i < 3; ++i)
            optRate << MakeControl<QRadioButton>(this, "optRate", 120 + i * 1300, 480, 1200, 255, QString::number(i));
        chkAll = MakeControl<QCheckBox>(this, "chkAll", 120, 840, 1200, 255, QStringLiteral("All"));
        chkExtra = MakeControl<QCheckBox>(this, "chkExtra", 120, 1200, 1200, 255, QStringLiteral("Extra"));
        cboMust = MakeControl<QComboBox>(this, "cboMust", 120, 1560, 1200, 315);
        txtAfter = MakeControl<QLineEdit>(this, "txtAfter", 120, 1920, 1200, 285);
        cboCount->addItems({"1", "2", "3"});
        cboMust->addItems({"a", "b", "c"});
        // On load, takes the floor of the leading number, refuses values outside 0 to 3, and shows
        // item n - 1; on save, writes index + 1. For example, "3.9" floors to 3 and shows item 2,
        // which saves as "3".
        BindCombo(cboCount, "PCOUNT",
                  Rule::Mapped(
                      [](const QString& v) -> std::optional<int> {
                          const double n = std::floor(LeadingNumber(v));
                          // "0" passes this check and yields index -1, so the list shows no item
                          // rather than failing the load.
                          if (n < 0 || n > 3)
                              return std::nullopt;
                          return int(n) - 1;
                      },
                      [](int i) { return QString::number(i + 1); }));
        // Button i stands for the i-th value. "9600.0" and "115200x" check buttons 1 and 2, while
        // "9601" checks none and is kept until the user picks.
        BindOptions({optRate[0], optRate[1], optRate[2]}, "PRATE", Rule::ButtonValues({300, 9600, 115200}));
        // In the cases, "0" and "" tick the box while "2" and "-0.5" leave it unticked; an
        // unticked box saves "1".
        BindCheck(chkAll, "PALL", Rule::TickedOnZero());
        // "7" ticks the box; "0.5" and "abc" leave it unticked; a ticked box saves "1".
        BindCheck(chkExtra, "PEXTRA", Rule::TickedOnNonZero());
        // In the cases, "", "x", "-2" and "-0.5x" fail this binding and stop the load.
        BindCombo(cboMust, "PMUST", Rule::Index(ComboRule::NumberModulo)).MustShow();
        BindText(txtAfter, "PAFTER");
    }
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::IgnoreResult; }

    QComboBox *cboCount, *cboMust;
    QList<QRadioButton*> optRate;
    QCheckBox *chkAll, *chkExtra;
    QLineEdit* txtAfter;

protected:
    bool DoLoadFormValues() override { return LoadBindings(); }
    bool DoSaveFormValues() override { return SaveBindings(); }
};

using Values = QList<QPair<QString, QString>>;
// Returns the default set, with each entry whose name matches an override given that override's
// value; unmatched overrides are dropped.
Values ValueSet(const Values& overrides = {})
{
    Values set = {{"PCOUNT", "2"}, {"PRATE", "9600"}, {"PALL", "0"}, {"PEXTRA", "0"}, {"PMUST", "1"}, {"PAFTER", "t"}};
    for (const auto& o : overrides) {
        for (auto& e : set) {
            if (e.first == o.first)
                e.second = o.second;
        }
    }
    return set;
}
} // namespace

using ValueBindings = PageTest<ValuePage>;

// count and rate are the expected shown index, or -1 when nothing is shown; every case loads, and
// leaving writes nothing.
TEST_F(ValueBindings, OddStoredValuesShowByTheirRulesAndSurviveShowAndLeave)
{
    struct Case {
        Values set;
        int count, rate;
        bool all, extra;
    } cases[] = {
        {ValueSet(), 1, 1, true, false},
        {ValueSet({{"PCOUNT", "3.9"}, {"PRATE", "9600.0"}, {"PALL", ""}, {"PEXTRA", "7"}}), 2, 1, true, true},
        {ValueSet({{"PCOUNT", "0"}, {"PRATE", "9601"}, {"PALL", "2"}, {"PEXTRA", "0.5"}}), -1, -1, false, false},
        {ValueSet({{"PRATE", "115200x"}, {"PALL", "-0.5"}, {"PEXTRA", "abc"}}), 1, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set[0].second.toStdString() + "/" + c.set[1].second.toStdString());
        delete page.data();
        FillSet(gParams, c.set);
        Show();
        EXPECT_TRUE(page->LastLoadSucceeded());
        EXPECT_EQ(page->cboCount->currentIndex(), c.count);
        // Reduces the group to the index of its checked button, or -1 when none is checked.
        const int rate = page->optRate[0]->isChecked()   ? 0
                         : page->optRate[1]->isChecked() ? 1
                         : page->optRate[2]->isChecked() ? 2
                                                         : -1;
        EXPECT_EQ(rate, c.rate);
        EXPECT_EQ(page->chkAll->isChecked(), c.all);
        EXPECT_EQ(page->chkExtra->isChecked(), c.extra);
        ASSERT_TRUE(Leave());
        EXPECT_EQ(ChangedNames(), QStringList{});
    }
}

TEST_F(ValueBindings, TheUsersPicksWriteTheirValues)
{
    // An unmatched rate is kept until the user picks one; then the pick is written.
    FillSet(gParams, ValueSet({{"PRATE", "9601"}, {"PCOUNT", "0"}}));
    Show();
    // Any button of the group answers for the group's value. Before any pick, the unmatched values
    // are what a save would store.
    EXPECT_EQ(page->ValueToSave(page->optRate[0]), "9601"); // what a save would store now
    EXPECT_EQ(page->ValueToSave(page->cboCount), "0");
    page->optRate[2]->setChecked(true);
    page->cboCount->setCurrentIndex(2);
    page->chkAll->setChecked(false);
    page->chkExtra->setChecked(true);
    EXPECT_EQ(page->ValueToSave(page->optRate[0]), "115200");
    EXPECT_EQ(page->ValueToSave(page->cboCount), "3");
    EXPECT_EQ(page->ValueToSave(page->chkAll), "1");
    EXPECT_EQ(page->ValueToSave(page->txtAfter), "t");
    EXPECT_EQ(page->ValueToSave(page), ""); // no binding
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("PRATE"), "115200");
    EXPECT_EQ(Param("PCOUNT"), "3");
    EXPECT_EQ(Param("PALL"), "1");
    EXPECT_EQ(Param("PEXTRA"), "1");

    // A reload with an unmatched value keeps the group as it was and writes nothing.
    FillSet(gParams, ValueSet());
    // This restores the defaults so that button 1 is checked; then PRATE becomes "77", and the set
    // at that point is recorded as before.
    ASSERT_TRUE(page->LoadFormValues());
    SetParamValue("PRATE", "77", gParams);
    before = gParams;
    // "77" matches no button, so the group keeps button 1 checked, and the save that follows must
    // not write 9600 over "77".
    ASSERT_TRUE(page->LoadFormValues());
    EXPECT_TRUE(page->optRate[1]->isChecked());
    ASSERT_TRUE(page->SaveFormValues());
    EXPECT_EQ(ChangedNames(), QStringList{});
}

// Each act returns the control to what it showed. PCOUNT "3.9" shows item 2 and saves "3"; PEXTRA
// "7" saves "1"; PMUST "4" saves "1" after the picks.
TEST_F(ValueBindings, TheUsersPickOfTheItemAnOddValueIsShownAsIsStored)
{
    struct Case {
        const char* name;
        const char* stored;
        std::function<void(ValuePage*)> act;
        const char* saved;
    } cases[] = {
        {"PCOUNT", "3.9", [](ValuePage* p) { KeyPick(p->cboCount, 1); KeyPick(p->cboCount, 2); }, "3"},
        {"PRATE", "9600.0", [](ValuePage* p) { UserClick(p->optRate[1]); }, "9600"},
        {"PALL", "", [](ValuePage* p) { UserClick(p->chkAll); UserClick(p->chkAll); }, "0"},
        {"PEXTRA", "7", [](ValuePage* p) { UserClick(p->chkExtra); UserClick(p->chkExtra); }, "1"},
        {"PMUST", "4", [](ValuePage* p) { KeyPick(p->cboMust, 0); KeyPick(p->cboMust, 1); }, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.stored);
        delete page.data();
        FillSet(gParams, ValueSet({{c.name, c.stored}}));
        Show();
        c.act(page);
        ASSERT_TRUE(Leave());
        EXPECT_EQ(ChangedNames(), QStringList{c.name});
        EXPECT_EQ(Param(c.name), c.saved);
    }
}

TEST_F(ValueBindings, AMustShowValueStopsTheLoadAndNothingAfterItIsWritten)
{
    // Each value fails the must-show list. chkAll, loaded before the stop, is still saved:
    // unticked under its zero rule, it writes "1". cboMust and txtAfter keep their stored values.
    for (const char* bad : {"", "x", "-2", "-0.5x"}) {
        SCOPED_TRACE(bad);
        delete page.data();
        FillSet(gParams, ValueSet({{"PMUST", bad}}));
        dialogs.answer(MsgResult::Ok); // "Error loading values."
        Show();
        EXPECT_EQ(dialogs.texts().last(), "Error loading values.");
        EXPECT_FALSE(page->LastLoadSucceeded());
        EXPECT_EQ(page->txtAfter->text(), "");  // not loaded
        EXPECT_TRUE(page->chkAll->isChecked()); // loaded before the stop
        page->txtAfter->setText("typed");
        page->cboMust->setCurrentIndex(1);
        page->chkAll->setChecked(false);
        // The list was never shown, so a save keeps the stored value whatever the user picked.
        EXPECT_EQ(page->ValueToSave(page->cboMust), bad); // never shown: the stored value stays
        EXPECT_EQ(page->ValueToSave(page->txtAfter), "t");
        ASSERT_TRUE(Leave());
        EXPECT_EQ(Param("PMUST"), bad);
        EXPECT_EQ(Param("PAFTER"), "t");
        EXPECT_EQ(Param("PALL"), "1");
    }
}

// a's check sends FocusOut events to a and to b while it runs; neither check may start inside it,
// so b's count stays 0.
TEST(FocusLeft, ACheckThatShowsABoxNeverRunsInsideItself)
{
    QWidget window;
    auto* a = new QLineEdit(&window);
    auto* b = new QLineEdit(&window);
    int runsA = 0, runsB = 0, boxes = 0;
    // Sends a FocusOut event carrying the given reason, as if the focus had moved away.
    auto leave = [](QWidget* w, Qt::FocusReason reason) {
        QFocusEvent e(QEvent::FocusOut, reason);
        QApplication::sendEvent(w, &e);
    };
    // While "the box" is open the focus moves between the boxes again, as
    // when the box closes and gives the focus back.
    OnFocusLeft(a, [&] {
        ++runsA;
        ++boxes;
        leave(a, Qt::OtherFocusReason);
        leave(b, Qt::TabFocusReason);
    });
    OnFocusLeft(b, [&] { ++runsB; });
    leave(a, Qt::TabFocusReason);
    EXPECT_EQ(runsA, 1);
    EXPECT_EQ(runsB, 0);
    EXPECT_EQ(boxes, 1);
    // A box or another window taking the focus is not the user leaving the box.
    leave(a, Qt::ActiveWindowFocusReason);
    leave(a, Qt::PopupFocusReason);
    EXPECT_EQ(runsA, 1);
    // Once the check is over, leaving runs it again.
    leave(b, Qt::MouseFocusReason);
    leave(a, Qt::BacktabFocusReason);
    EXPECT_EQ(runsA, 2);
    EXPECT_EQ(runsB, 1);
}

TEST(TypingLimit, ChangingTheLimitKeepsTheTextAndTheRange)
{
    QLineEdit box;
    LimitTyping(&box, 5, '0', '9');
    box.setText("123");
    // Lowering the limit below the current length keeps "123" whole; with the cursor at the end, a
    // typed 4 is refused.
    SetTypingLimit(&box, 1);
    EXPECT_EQ(box.text(), "123"); // a longer text stays whole
    // Moves the cursor to the end without selecting.
    box.end(false);
    QTest::keyClick(&box, Qt::Key_4);
    EXPECT_EQ(box.text(), "123");
    box.clear();
    // 'a' is outside the digit range and '8' exceeds the limit of one, which leaves "7".
    QTest::keyClicks(&box, "a78");
    EXPECT_EQ(box.text(), "7");
    // Raising the limit to 3 keeps the digit range: 'x' is refused, giving "789".
    SetTypingLimit(&box, 3);
    QTest::keyClicks(&box, "x89");
    EXPECT_EQ(box.text(), "789");

    QLineEdit plain; // no limit yet: one is installed
    SetTypingLimit(&plain, 2);
    QTest::keyClicks(&plain, "abc");
    EXPECT_EQ(plain.text(), "ab");
}
