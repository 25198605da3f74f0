// Toolkit pieces for pages with revision gates and load-time rules:
// load/save conditions of a binding, a load that
// must show every value, and controls a rule moved during the load.
#include "common/combohelp.h"
#include "common/pageform.h"
#include "common/pagewidgets.h"
#include "page_test.h"
#include "paramset_fill.h"

#include <QComboBox>
#include <QLineEdit>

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
