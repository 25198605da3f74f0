// Toolkit pieces for pages with revision gates and load-time rules:
// load/save conditions of a binding, a load that
// must show every value, controls a rule moved during the load, and page
// rules that write (at once, into another value, or instead of the control).
#include "common/combohelp.h"
#include "common/pageform.h"
#include "common/pagewidgets.h"
#include "page_fixture.h"
#include "paramset_fill.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {
// A gated text, a list the page's rule moves while loading, and a save lock.
class GatedPage : public PageForm {
public:
    explicit GatedPage(QWidget* parent) : PageForm(QStringLiteral("frmGated"), parent)
    {
        txtGated = MakeControl<QLineEdit>(this, "txtGated", 120, 120, 1200, 285);
        cboMoved = MakeControl<QComboBox>(this, "cboMoved", 120, 480, 1200, 315);
        txtLocked = MakeControl<QLineEdit>(this, "txtLocked", 120, 840, 1200, 285);
        cboMoved->addItems({"zero", "one", "two"});
        BindText(txtGated, QStringLiteral("PGATED")).When([this] { return gateOpen; }, [this] { return gateOpen; });
        BindCombo(cboMoved, QStringLiteral("PMOVED"), Rule::Index(ComboRule::SignedModulo));
        BindText(txtLocked, QStringLiteral("PLOCKED")).When({}, [this] { return !locked; });
    }
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::IgnoreResult; }

    bool gateOpen = true;
    bool locked = false;
    QLineEdit *txtGated, *txtLocked;
    QComboBox* cboMoved;

protected:
    bool DoLoadFormValues() override
    {
        if (!LoadBindings())
            return false;
        const bool ok = AllBindingsShown();
        cboMoved->setCurrentIndex(2); // the page's rule
        CountControlsAsShown();
        return ok;
    }
    bool DoSaveFormValues() override { return SaveBindings(); }
};
} // namespace

class Gates : public PageTest<GatedPage> {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        FillSet(gParams, {{"PGATED", "g"}, {"PMOVED", "0"}, {"PLOCKED", "l"}});
    }
};

TEST_F(Gates, AClosedGateLeavesTheControlAloneAndWritesNothing)
{
    Create()->gateOpen = false;
    page->txtGated->setText("before");
    Show();
    EXPECT_EQ(page->txtGated->text(), "before");
    page->txtGated->setText("typed");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("PGATED"), "g");
}

TEST_F(Gates, ALockedValueIsNotWrittenAndAMovedControlCountsAsLoaded)
{
    Show();
    EXPECT_EQ(page->cboMoved->currentIndex(), 2);
    page->locked = true;
    page->txtLocked->setText("typed");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{}); // PMOVED stays "0": the rule moved it, not the user
    page->locked = false;
    page->cboMoved->setCurrentIndex(1);
    ASSERT_TRUE(page->SaveFormValues());
    EXPECT_EQ(Param("PLOCKED"), "typed");
    EXPECT_EQ(Param("PMOVED"), "1");
}

TEST_F(Gates, TheUsersPickOfTheItemARuleMovedTheControlToIsStored)
{
    Show();
    ASSERT_EQ(page->cboMoved->currentIndex(), 2); // moved by the rule, "0" stored
    KeyPick(page->cboMoved, 1);
    KeyPick(page->cboMoved, 2);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{"PMOVED"});
    EXPECT_EQ(Param("PMOVED"), "2");
}

TEST_F(Gates, AValueNoItemStandsForFailsALoadThatMustShowEverything)
{
    FillSet(gParams, {{"PGATED", "g"}, {"PMOVED", "-2"}, {"PLOCKED", "l"}});
    dialogs.answer(MsgResult::Ok); // "Error loading values."
    Show();
    EXPECT_FALSE(page->LastLoadSucceeded());
    page->cboMoved->setCurrentIndex(0);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("PMOVED"), "-2");
}

namespace {
// Page rules that write: a switch whose click also sets another value at
// once, a box stored as it is typed, and a list whose value a page rule
// rewrites while it applies.
class RuledWritesPage : public PageForm {
public:
    explicit RuledWritesPage(QWidget* parent) : PageForm(QStringLiteral("frmRuledWrites"), parent)
    {
        chkSwitch = MakeControl<QCheckBox>(this, "chkSwitch", 120, 120, 1200, 255, QStringLiteral("Switch"));
        txtAtOnce = MakeControl<QLineEdit>(this, "txtAtOnce", 120, 480, 1200, 285);
        cboRewritten = MakeControl<QComboBox>(this, "cboRewritten", 120, 840, 1200, 315);
        cboRewritten->addItems({"zero", "one", "two"});
        BindCheck(chkSwitch, QStringLiteral("PSWITCH")).AlsoStores(QStringLiteral("PFOLLOW"), [this] {
            return chkSwitch->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        });
        BindText(txtAtOnce, QStringLiteral("PATONCE")).StoresAtOnce();
        BindCombo(cboRewritten, QStringLiteral("PREWRITTEN"), Rule::Index(ComboRule::SignedModulo))
            .SavesInstead([this] { return rewrite ? std::optional<QString>(QStringLiteral("0")) : std::nullopt; });
    }
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::IgnoreResult; }

    bool rewrite = false;
    QCheckBox* chkSwitch;
    QLineEdit* txtAtOnce;
    QComboBox* cboRewritten;

protected:
    bool DoLoadFormValues() override { return LoadBindings(); }
    bool DoSaveFormValues() override { return SaveBindings(); }
};

void FillRuledWrites(const QString& switchValue, const QString& rewritten = QStringLiteral("2"))
{
    FillSet(gParams, {{"PSWITCH", switchValue}, {"PFOLLOW", "x"}, {"PATONCE", "a"}, {"PREWRITTEN", rewritten}});
}
} // namespace

using RuledWrites = PageTest<RuledWritesPage>;

TEST_F(RuledWrites, AClickOnAShownSwitchSetsItsFollowerAtOnceAndTheSwitchWithThePage)
{
    struct Case {
        const char* stored;
        const char* followerAfterClick; // "x": untouched
        const char* switchAfterLeave;
    } cases[] = {{"0", "on", "1"}, {"1", "off", "0"}, {"7", "x", "7"}}; // 7: the box cannot show it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        delete page.data();
        FillRuledWrites(c.stored);
        Show(); // the load's own click writes nothing
        EXPECT_EQ(ChangedNames(), QStringList{});
        UserClick(page->chkSwitch);
        EXPECT_EQ(Param("PFOLLOW"), c.followerAfterClick);
        EXPECT_EQ(Param("PSWITCH"), c.stored);
        ASSERT_TRUE(Leave());
        EXPECT_EQ(Param("PSWITCH"), c.switchAfterLeave);
    }
}

TEST_F(RuledWrites, TypingIsStoredAtOnceWhereTheSetHoldsTheName)
{
    FillRuledWrites("0");
    Show();
    QTest::keyClicks(page->txtAtOnce, "b");
    EXPECT_EQ(Param("PATONCE"), "ab"); // before the page is left
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{"PATONCE"});

    FillSet(gParams, {{"PSWITCH", "0"}, {"PFOLLOW", "x"}, {"PREWRITTEN", "2"}});
    Show();
    QTest::keyClicks(page->txtAtOnce, "c");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});
}

TEST_F(RuledWrites, APageRuleRewritesAShownValueWhileItApplies)
{
    struct Case {
        const char* stored;
        bool rewrite;
        const char* saved;
    } cases[] = {{"2", true, "0"}, {"2", false, "2"}, {"-2", true, "-2"}}; // -2: the list cannot show it
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.rewrite ? " rewritten" : ""));
        delete page.data();
        FillRuledWrites("0", c.stored);
        Create()->rewrite = c.rewrite;
        Show();
        ASSERT_TRUE(Leave());
        EXPECT_EQ(Param("PREWRITTEN"), c.saved);
    }
}
