#include "window_fixture.h"
#include "common/pageform.h"
#include "mainwindow/pageregistry.h"

#include <QAction>
#include <QPointer>
#include <functional>

namespace {
// Stands in for the Match Codes page: its save fails on demand.
class FailingSavePage : public PageForm {
public:
    explicit FailingSavePage(QWidget* parent) : PageForm("frmMatchCodes", parent) {}
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::AskRetry; }
    static inline bool failSave = true;

protected:
    bool DoSaveFormValues() override { return !failSave; }
};

class Refusal : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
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
        dialogs.clear();
    }
    void TearDown() override
    {
        FailingSavePage::failSave = false;
        if (win && !win->Ended())
            win->RequestClose(UnloadMode::TaskManager);
        SetPageFactoryOverride({});
        FrameTest::TearDown();
    }
};
} // namespace

TEST_F(Refusal, RefusedPageStaysLoadedAndHiddenWhileTheNewOneShows)
{
    QPointer<PageForm> refused = win->CurrentPage();
    dialogs.answer(MsgResult::Retry);
    win->ShowPage("BarcodePadStrip");
    Flush();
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
    EXPECT_EQ(StoredMode(), "0");
}

// The window's own close (its close box, File > Exit) while the shown page
// refuses to unload: the window stays open with the same page on show, and a
// later close goes through.
TEST_F(Refusal, WindowCloseRefusedByThePageKeepsWindowAndPage)
{
    win->show();
    QPointer<PageForm> refused = win->CurrentPage();
    struct Road {
        const char* name;
        std::function<void()> close;
    } roads[] = {
        {"close box", [this] { win->close(); }},
        {"File > Exit", [this] { win->Item("mnuFileExit")->trigger(); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        dialogs.clear();
        dialogs.answer(MsgResult::Yes);   // exit question
        dialogs.answer(MsgResult::Retry); // the page's save failed: retry
        road.close();
        Flush();
        EXPECT_EQ(dialogs.texts(), (QStringList{"Any unsaved changes will be lost.  Do you still want to exit?",
                                                "Error saving setup values.  Do you want to retry?",
                                                "Changes were not saved."}));
        EXPECT_TRUE(win->isVisible());
        EXPECT_FALSE(win->Ended());
        EXPECT_TRUE(CommLinkLoaded());
        EXPECT_EQ(StoredMode(), "<none>");
        ASSERT_FALSE(refused.isNull());
        EXPECT_EQ(win->CurrentPage(), refused.data());
        EXPECT_FALSE(refused->isHidden());
    }
    // The page's save works again: the close box closes.
    FailingSavePage::failSave = false;
    dialogs.clear();
    dialogs.answer(MsgResult::Yes);
    EXPECT_TRUE(win->close());
    EXPECT_EQ(dialogs.texts(), QStringList{"Any unsaved changes will be lost.  Do you still want to exit?"});
    EXPECT_FALSE(win->isVisible());
    EXPECT_TRUE(win->Ended());
    EXPECT_FALSE(CommLinkLoaded());
    EXPECT_EQ(StoredMode(), "0");
}
