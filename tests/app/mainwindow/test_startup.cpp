#include "window_fixture.h"
#include "common/pageform.h"
#include "expected_pages.h"

#include <QLabel>

namespace {
// Reads the whole file as Latin-1, or gives an empty string when it cannot be opened, so a log
// that was never written compares as empty.
QString readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}
// The exact text of the start-up failure box; tests compare it whole, so any change to the wording
// must be made here too.
const QString kLoadFailed = "Failed to load Tessway.dll.  Quorin will be closed.";
const QString kExit = "Any unsaved changes will be lost.  Do you still want to exit?";
} // namespace

using Startup = FrameTest;

// With the default set and the library in place, start-up shows no box and leaves the globals as
// that set and the fixture's folder dictate.
TEST_F(Startup, LibraryPresentAndDefaultSetRead)
{
    WriteDefaultPam();
    frmMDIMain* w = Start();
    ASSERT_FALSE(w->StartupFailed());
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(CommLinkLoaded());
    // The program folder keeps its trailing slash, so the help file path is that folder plus
    // "help.chm" with no separator added.
    EXPECT_EQ(gAppDir, dir.path() + "/");
    EXPECT_EQ(w->HelpFile(), dir.path() + "/help.chm");
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_EQ(gLinkState, LinkIdle);
    EXPECT_EQ(gConnectionMode, 2);
    EXPECT_EQ(gConnectedIpIndex, 1);
    EXPECT_TRUE(gFwRev42);
    EXPECT_FALSE(gFwRev40);
    // writtenCount is what WriteDefaultPam wrote: the working set holds every entry, and the
    // scanner copy starts equal to it.
    EXPECT_EQ(gParams.Count, writtenCount);
    EXPECT_EQ(GetParamValue("scanarmrev", gParams), "42");
    EXPECT_EQ(gScannerParams.Count, gParams.Count);
    EXPECT_EQ(gScannerParams.Values[5], gParams.Values[5]);
    EXPECT_TRUE(gOptTracking);
    EXPECT_EQ(w->windowTitle(), "Quorin - Setup Software for Ovrin Series of Bar Code Readers");
    EXPECT_EQ(w->CurrentPageName(), "frmStart");
    EXPECT_FALSE(w->TreeNodeSelected());
    EXPECT_FALSE(w->IsAdvancedMode());
    EXPECT_EQ(w->ConnectModeTxt->text(), "Disconnected");
    // Fixed nodes plus the optional ones the default set and Standard mode call for.
    EXPECT_EQ(w->TreeKeys(), ExpectedKeys({"Message0", "Tracking"}));
}

// No default.pam is written: start-up still succeeds, with one critical box naming the file and
// both sets left empty.
TEST_F(Startup, DefaultPamMissingGivesReadersMessageAndEmptySet)
{
    frmMDIMain* w = Start();
    ASSERT_FALSE(w->StartupFailed());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.contains("default.pam")) << dialogs.shown()[0].text.toStdString();
    EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(gParams.Count, 0);
    EXPECT_EQ(gScannerParams.Count, 0);
    EXPECT_EQ(w->CurrentPageName(), "frmStart");
    EXPECT_TRUE(w->TreeKeys().contains("BarcodeGroups")); // ten missing code types count as used
}

// 3000 bytes of i*37 mod 256; since 37 is odd, each run of 256 bytes holds every byte value,
// control characters and separators included.
TEST_F(Startup, GarbledDefaultPamNeverCrashes)
{
    QFile f(dir.filePath("default.pam"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray junk;
    for (int i = 0; i < 3000; ++i)
        junk += char((i * 37) % 256);
    f.write(junk);
    f.close();
    frmMDIMain* w = Start();
    ASSERT_FALSE(w->StartupFailed());
    // Only an upper bound is checked, because how these bytes split into entries is left to the
    // reader.
    EXPECT_LE(gParams.Count, 1000);
    EXPECT_EQ(w->CurrentPageName(), "frmStart");
}

// Three ways the library can fail: no file at the path, the 'noexport' fake and the 'initfails'
// fake. The last shows its own box before the load box. Each failure ends the program before any
// tree node or page exists.
TEST_F(Startup, LibraryMissingOrIncompleteEndsTheProgram)
{
    struct Case {
        QString path;
        QStringList texts;
    } cases[] = {
        {dir.filePath("libTessway.so"), {kLoadFailed}},
        {FakeTessway("noexport"), {kLoadFailed}},
        {FakeTessway("initfails"), {"Failed to set callback function pointer.", kLoadFailed}},
    };
    for (const Case& c : cases) {
        SetStoredMode("1");
        dialogs.clear();
        SetCommLibPath(c.path);
        frmMDIMain* w = Start();
        EXPECT_TRUE(w->StartupFailed()) << c.path.toStdString();
        EXPECT_EQ(dialogs.texts(), c.texts) << c.path.toStdString();
        for (const DialogRequest& r : dialogs.shown()) {
            EXPECT_EQ(r.icon, MsgIcon::Critical);
            EXPECT_EQ(r.title, "Error");
        }
        EXPECT_FALSE(CommLinkLoaded());
        EXPECT_TRUE(w->TreeKeys().isEmpty());
        EXPECT_EQ(w->CurrentPage(), nullptr);
        win.reset();
        EXPECT_EQ(StoredMode(), "1"); // nothing written
        EXPECT_EQ(dialogs.shown().size(), c.texts.size()); // no exit question
    }
}

// Runs only when the real library was built beside the program; otherwise the test is skipped.
TEST_F(Startup, RealTesswayBindsWhenBuilt)
{
    const QString real = QStringLiteral(QUORIN_BIN_DIR "/libTessway.so");
    if (!QFile::exists(real))
        GTEST_SKIP() << "Tessway not built";
    SetCommLibPath(real);
    WriteDefaultPam();
    frmMDIMain* w = Start();
    EXPECT_FALSE(w->StartupFailed()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(w->RequestClose(UnloadMode::Program));
    EXPECT_FALSE(CommLinkLoaded());
}

// Answering No to the exit question keeps the shown page and the loaded library, and writes no
// mode.
TEST_F(Startup, ExitQuestionAnsweredNoKeepsEverything)
{
    WriteDefaultPam();
    frmMDIMain* w = Start();
    w->SelectTreeKey("Modify");
    w->ShowPage("Modify");
    dialogs.clear();
    dialogs.answer(MsgResult::No);
    EXPECT_FALSE(w->RequestClose(UnloadMode::CloseBox));
    ASSERT_EQ(dialogs.shown().size(), 1);
    const DialogRequest& q = dialogs.shown()[0];
    EXPECT_EQ(q.text, kExit);
    EXPECT_EQ(q.title, "Exit Setup");
    EXPECT_EQ(q.icon, MsgIcon::Question);
    EXPECT_EQ(q.buttons, MsgButtons::YesNo);
    EXPECT_EQ(q.defaultButton, MsgResult::Yes);
    EXPECT_FALSE(w->Ended());
    EXPECT_EQ(w->CurrentPageName(), "frmModify");
    EXPECT_TRUE(CommLinkLoaded());
    EXPECT_EQ(StoredMode(), "<none>");
}

TEST_F(Startup, ExitAnsweredYesStoresModeAndReleasesLibrary)
{
    WriteDefaultPam();
    frmMDIMain* w = Start();
    // Advanced mode is switched on so that the stored "1" can only come from this close, not from
    // a default.
    w->mnuConfigSetupAdvanced_Click();
    const QString log = dir.filePath("calls.log");
    // The log variable is set only after start, so the log holds just the calls made while
    // closing: first the port, then the connection.
    qputenv("FAKE_TESSWAY_LOG", log.toLocal8Bit());
    dialogs.clear();
    dialogs.answer(MsgResult::Yes);
    // File > Exit asks the same question as the close box.
    w->Item("mnuFileExit")->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList{kExit});
    EXPECT_TRUE(w->Ended());
    EXPECT_FALSE(CommLinkLoaded());
    // Unset again so that later tests in the same process do not log.
    qunsetenv("FAKE_TESSWAY_LOG");
    EXPECT_EQ(readFile(log), "CloseComPort;CloseConnection;");
    EXPECT_EQ(StoredMode(), "1");
    EXPECT_EQ(w->CurrentPage(), nullptr);
}

// Session ending and task manager closes skip the question, yet still store Standard mode ("0")
// and release the library.
TEST_F(Startup, SessionEndAndTaskManagerCloseWithoutQuestion)
{
    for (UnloadMode mode : {UnloadMode::SessionEnding, UnloadMode::TaskManager}) {
        WriteDefaultPam();
        dialogs.clear();
        frmMDIMain* w = Start();
        EXPECT_TRUE(w->RequestClose(mode));
        EXPECT_TRUE(dialogs.shown().isEmpty());
        EXPECT_EQ(StoredMode(), "0");
        EXPECT_FALSE(CommLinkLoaded());
        win.reset();
    }
}

// The mode survives across starts only through the settings store. The first run finds nothing and
// comes up Standard; it switches to Advanced and a session-ending close stores it. The second run
// opens in Advanced, with the Advanced-only nodes and the menu check, and switches back. The third
// run is Standard again.
TEST_F(Startup, ModeIsRestoredFromTheSettingsStore)
{
    WriteDefaultPam();
    {
        frmMDIMain* w = Start();
        EXPECT_FALSE(w->IsAdvancedMode()); // nothing stored: Standard
        EXPECT_FALSE(w->TreeKeys().contains("JWB"));
        w->mnuConfigSetupAdvanced_Click();
        EXPECT_TRUE(w->RequestClose(UnloadMode::SessionEnding));
        win.reset();
    }
    {
        frmMDIMain* w = Start();
        EXPECT_TRUE(w->IsAdvancedMode());
        EXPECT_TRUE(w->TreeKeys().contains("JWB"));
        EXPECT_TRUE(w->TreeKeys().contains("UserDefinedModChecks"));
        EXPECT_TRUE(w->Item("mnuConfigSetupAdvanced")->isChecked());
        EXPECT_FALSE(w->Item("mnuConfigSetupStandard")->isChecked());
        w->mnuConfigSetupStandard_Click();
        EXPECT_TRUE(w->RequestClose(UnloadMode::SessionEnding));
        win.reset();
    }
    EXPECT_EQ(StoredMode(), "0");
    frmMDIMain* w = Start();
    EXPECT_FALSE(w->IsAdvancedMode());
}
