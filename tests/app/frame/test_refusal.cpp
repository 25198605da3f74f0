/*
 * Checks what happens when a page's save fails under the retry policy. The fixture installs a page
 * factory that builds a page whose save fails while a shared static flag is set, and it opens that
 * page before each test. One test switches to another page and expects the refused page to stay
 * alive and hidden, then to come back as the same object. The other test tries to exit: answering
 * Retry keeps the program running, and Cancel lets it close without the page's values.
 */
#include "frame_fixture.h"
#include "common/pageform.h"
#include "mainwindow/pageregistry.h"

namespace {
// Stands in for the Match Codes page: its save fails on demand.
class FailingSavePage : public PageForm {
public:
    explicit FailingSavePage(QWidget* parent) : PageForm("frmMatchCodes", parent) {}
    // Returning true makes leaving the page go through its save, which the tests see as the
    // save-error question.
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::AskRetry; }
    // Shared by every instance, so SetUp and TearDown both set it; otherwise a value changed by
    // one test would reach the next.
    static inline bool failSave = true;

protected:
    // The save fails exactly while the flag is set.
    bool DoSaveFormValues() override { return !failSave; }
};

class Refusal : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // Only "frmMatchCodes" is built here; any other form name gets nullptr, and the first test
        // still expects frmBarcodes to show.
        SetPageFactoryOverride([](const QString& form, QWidget* parent) -> PageForm* {
            return form == "frmMatchCodes" ? new FailingSavePage(parent) : nullptr;
        });
        FailingSavePage::failSave = true;
        WriteDefaultPam();
        Start();
        ASSERT_FALSE(win->StartupFailed());
        win->SelectTreeKey("MatchCodes");
        win->ShowPage("MatchCodes");
        ASSERT_EQ(win->CurrentPageName(), "frmMatchCodes");
        // Startup dialogs are dropped, so each test's expected texts start from the page switch or
        // the close.
        dialogs.clear();
    }
    void TearDown() override
    {
        // Cleared first so the forced close below can save the page and end the window instead of
        // being refused again.
        FailingSavePage::failSave = false;
        if (win && !win->Ended())
            win->RequestClose(UnloadMode::TaskManager);
        // An empty override, so later tests get the normal pages.
        SetPageFactoryOverride({});
        FrameTest::TearDown();
    }
};
} // namespace

TEST_F(Refusal, RefusedPageStaysLoadedAndHiddenWhileTheNewOneShows)
{
    // A QPointer becomes null if the page is deleted, so the isNull check below proves the refused
    // page was kept.
    QPointer<PageForm> refused = win->CurrentPage();
    dialogs.answer(MsgResult::Retry);
    win->ShowPage("BarcodePadStrip");
    Flush();
    // One retry question, then the notice that the changes were lost, while the switch still goes
    // ahead.
    EXPECT_EQ(dialogs.texts(), (QStringList{"Error saving setup values.  Do you want to retry?", "Changes were not saved."}));
    EXPECT_EQ(win->CurrentPageName(), "frmBarcodes");
    ASSERT_FALSE(refused.isNull());
    EXPECT_TRUE(refused->isHidden());
    // Shown again: the same loaded form comes back.
    win->ShowPage("MatchCodes");
    EXPECT_EQ(win->CurrentPage(), refused.data());
    EXPECT_FALSE(refused->isHidden());
}

TEST_F(Refusal, PageRefusingAtExitKeepsTheProgramRunning)
{
    dialogs.answer(MsgResult::Yes);   // exit question
    dialogs.answer(MsgResult::Retry); // the page's save failed: retry
    // Yes answers the exit question and Retry the failed save; the close is refused, the comm link
    // stays loaded and no mode is stored.
    EXPECT_FALSE(win->RequestClose(UnloadMode::CloseBox));
    EXPECT_FALSE(win->Ended());
    EXPECT_TRUE(CommLinkLoaded());
    EXPECT_EQ(StoredMode(), "<none>");
    EXPECT_EQ(win->CurrentPageName(), "frmMatchCodes");
    // Cancel lets it go without its values.
    dialogs.clear();
    dialogs.answer(MsgResult::Yes);
    dialogs.answer(MsgResult::Cancel);
    EXPECT_TRUE(win->RequestClose(UnloadMode::CloseBox));
    EXPECT_FALSE(CommLinkLoaded());
    // Cancel lets the close go ahead: the link is unloaded and the stored mode is written as "0".
    EXPECT_EQ(StoredMode(), "0");
}
