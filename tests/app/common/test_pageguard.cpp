/*
 * Tests PageForm's load and save guard using ThreeFieldPage, whose boxes are bound to ALPHA, BETA
 * and GAMMA in the global gParams. A load that stops part way saves only the fields it filled, and
 * a page that never loaded writes nothing until Reset. The tests also cover the dialogs of each
 * unload policy and the placement of the navigation strip. ScriptedDialogs records every message
 * shown and supplies the scripted answers.
 */
#include "model/globals.h"
#include "common/pageform.h"
#include "paramset_fill.h"
#include "scripted_dialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// A page with three text boxes; its load can be made to stop after n fields.
class ThreeFieldPage : public PageForm {
public:
    explicit ThreeFieldPage(UnloadPolicy policy = UnloadPolicy::AskRetry)
        : PageForm("frmThreeFields", nullptr), m_policy(policy)
    {
        for (int i = 0; i < 3; ++i) {
            boxes[i] = new QLineEdit(this);
            // The fields after the step where the load stops are not reached.
            BindText(boxes[i], names[i]).When([this, i] { return i < stopAfter; });
        }
    }
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return m_policy; }

    // The load fails whenever stopAfter is below 3, even though the earlier fields were filled.
    int stopAfter = 3;   // fields filled before the load fails
    bool saveFails = false;
    QLineEdit* boxes[3];
    const char* names[3] = {"ALPHA", "BETA", "GAMMA"};

protected:
    // LoadBindings fills the fields before stopAfter, yet the load still reports failure for a
    // partial stop.
    bool DoLoadFormValues() override { return LoadBindings() && stopAfter >= 3; }
    bool DoSaveFormValues() override { return SaveBindings() && !saveFails; }

private:
    UnloadPolicy m_policy;
};

// gParams is global, so each test clears it at the end for the next one.
void setParams() { FillSet(gParams, {{"ALPHA", "a"}, {"BETA", "b"}, {"GAMMA", "g"}}); }
} // namespace

TEST(PageGuard, LoadStoppedHalfWaySavesOnlyWhatItShowed)
{
    ScriptedDialogs dialogs;
    setParams();
    ThreeFieldPage page;
    // Only ALPHA is loaded; the BETA and GAMMA boxes keep their local text.
    page.stopAfter = 1;
    // If saved, "stale" and "" would overwrite b and g.
    page.boxes[1]->setText("stale");
    page.boxes[2]->setText("");
    page.Activate();
    EXPECT_EQ(dialogs.texts(), QStringList{"Error loading values."});
    EXPECT_EQ(dialogs.shown()[0].title, "Quorin");
    EXPECT_FALSE(page.LastLoadSucceeded());
    page.boxes[0]->setText("A!");
    // QueryUnload saves the shown field and allows the unload.
    EXPECT_TRUE(page.QueryUnload());
    EXPECT_EQ(GetParamValue("ALPHA", gParams), "A!");
    EXPECT_EQ(GetParamValue("BETA", gParams), "b"); // never shown: survives
    EXPECT_EQ(GetParamValue("GAMMA", gParams), "g");
    ClearParamSet(gParams);
}

TEST(PageGuard, PageThatNeverLoadedWritesNothing)
{
    ScriptedDialogs dialogs;
    ClearParamSet(gParams);
    ThreeFieldPage page;
    page.Activate(); // empty set: the load fails at once
    setParams();     // values arrive while the page is shown
    // The save reports success but overwrites nothing set after the failed load.
    EXPECT_TRUE(page.SaveFormValues());
    EXPECT_EQ(GetParamValue("ALPHA", gParams), "a");
    EXPECT_EQ(GetParamValue("BETA", gParams), "b");
    // After a full load (Reset) the edits go through.
    page.Reset();
    page.boxes[2]->setText("G2");
    EXPECT_TRUE(page.SaveFormValues());
    EXPECT_EQ(GetParamValue("GAMMA", gParams), "G2");
    ClearParamSet(gParams);
}

TEST(PageGuard, UnloadPolicies)
{
    setParams();
    {
        ScriptedDialogs dialogs;
        // With AskRetry a failed save asks Retry/Cancel. On Retry, QueryUnload keeps the page, and
        // the dialogs are the question followed by the notice that changes were not saved.
        ThreeFieldPage page(PageForm::UnloadPolicy::AskRetry);
        page.Activate();
        page.saveFails = true;
        dialogs.answer(MsgResult::Retry);
        EXPECT_FALSE(page.QueryUnload());
        ASSERT_EQ(dialogs.shown().size(), 2);
        EXPECT_EQ(dialogs.shown()[0].text, "Error saving setup values.  Do you want to retry?");
        EXPECT_EQ(dialogs.shown()[0].buttons, MsgButtons::RetryCancel);
        EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Critical);
        EXPECT_EQ(dialogs.shown()[0].title, "Error");
        EXPECT_EQ(dialogs.shown()[1].text, "Changes were not saved.");
        EXPECT_EQ(dialogs.shown()[1].icon, MsgIcon::Information);
        dialogs.clear();
        dialogs.answer(MsgResult::Cancel);
        // A Cancel answer lets the page go after the single question.
        EXPECT_TRUE(page.QueryUnload());
        EXPECT_EQ(dialogs.shown().size(), 1);
    }
    {
        ScriptedDialogs dialogs;
        ThreeFieldPage page(PageForm::UnloadPolicy::IgnoreResult);
        page.Activate();
        page.saveFails = true;
        // IgnoreResult unloads despite the failed save and shows nothing.
        EXPECT_TRUE(page.QueryUnload());
        EXPECT_TRUE(dialogs.shown().isEmpty());
    }
    ClearParamSet(gParams);
}

TEST(PageGuard, ActivationPlacesTheStripBottomCentred)
{
    ScriptedDialogs dialogs;
    setParams();
    ThreeFieldPage page;
    // A page 400 high puts the strip's bottom edge at y 399.
    page.resize(600, 400);
    page.show();
    page.fraNavigate->setEnabled(false);
    page.Activate();
    EXPECT_TRUE(page.fraNavigate->isEnabled());
    EXPECT_EQ(page.fraNavigate->geometry().bottom(), 399);
    EXPECT_EQ(page.fraNavigate->x(), (600 - page.fraNavigate->width()) / 2);
    // A resize centres the strip again without another Activate.
    page.resize(800, 500);
    EXPECT_EQ(page.fraNavigate->x(), (800 - page.fraNavigate->width()) / 2);
    // The captions keep their leading and trailing spaces.
    EXPECT_EQ(page.cmdPrevious->text(), " Previous");
    EXPECT_EQ(page.cmdNext->text(), "Next ");
    EXPECT_EQ(page.cmdReset->text(), "Reset");
    ClearParamSet(gParams);
}
