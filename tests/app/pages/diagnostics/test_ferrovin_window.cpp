// The firmware-update page inside the real main window: the user clicks
// another node of the options tree while a task runs against the FTP server.
#include "firmware_fixture.h"
#include "program_dir.h"

#include "connection/commlink.h"
#include "mainwindow/frmmdimain.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTreeWidgetItemIterator>

using namespace fwtest;

namespace {

const QString kCompleted = QStringLiteral("Completed.  You will need to reconnect to the Ovrin.");

// A left click on the node of a key, where the user would click it.
void ClickNode(frmMDIMain& win, const QString& key)
{
    for (QTreeWidgetItemIterator it(win.treOptions); *it; ++it) {
        if (TreeItemKey(*it) == key) {
            QTest::mouseClick(win.treOptions->viewport(), Qt::LeftButton, {},
                              win.treOptions->visualItemRect(*it).center());
            return;
        }
    }
    ADD_FAILURE() << "no node " << key.toStdString();
}

class FerrovinInWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        scaled = std::make_unique<ScaledTimeSource>(0.01);
        setTimeSource(scaled.get());
        ASSERT_TRUE(PrepareProgramDir(dir, "DUMPALL=2\r\nSCANARMREV=42\r\nSYSPASSWORD=pw\r\n"));
        win = std::make_unique<frmMDIMain>();
        SetFtpStallLimitForTests(3000000);
    }
    void TearDown() override
    {
        win.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gConnected = ConnNone;
        SetFtpPortForTests(0);
        SetFtpStallLimitForTests(0);
        setTimeSource(nullptr);
        ForgetProgramDir();
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<ScaledTimeSource> scaled;
    std::unique_ptr<frmMDIMain> win;
};

// While a task runs the window is locked: a click on another node of the
// tree does nothing, the transfer goes on to its end, and the ending leaves
// the program disconnected on the connection page with its message; the
// whole image reaches the server (burn) or the file (extract).
TEST_F(FerrovinInWindow, TreeClickDuringAnFtpTaskWaitsForTheTasksEnd)
{
    FtpServer server("127.0.0.68", "ovrin", "pw", 96 * 1024);
    ASSERT_TRUE(server.started()) << server.log().toStdString();
    SetFtpPortForTests(server.port());
    const QByteArray image = Pattern(192 * 1024, 11);
    ASSERT_TRUE(WriteAll(dir.filePath("new.img"), image));
    ASSERT_TRUE(WriteAll(server.path("*.img"), image));
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    win->treOptions->expandAll();
    for (bool burn : {true, false}) {
        SCOPED_TRACE(burn ? "burn" : "extract");
        const QString local = dir.filePath(burn ? "new.img" : "flash.img");
        gCurrentIp = "127.0.0.68";
        gConnected = ConnNetwork; // connected by network: the FTP path
        gFwRevKnown = false;      // the stored password goes out as it is
        dialogs.clear();
        ClickNode(*win, "UpdateFirmware");
        QPointer<frmFerrovin> page = qobject_cast<frmFerrovin*>(win->CurrentPage());
        ASSERT_TRUE(page);
        dialogs.answer(MsgResult::Ok, local);
        dialogs.answer(MsgResult::Ok);
        QStringList pagesAfterClick;
        bool treeLocked = false;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            // As soon as the transfer runs (the task waits for the FTP client).
            if (pagesAfterClick.isEmpty() && page && page->InetFTP->StillExecuting()) {
                treeLocked = !win->treOptions->isEnabled();
                ClickNode(*win, "Modify");
                pagesAfterClick << win->CurrentPageName();
            }
        });
        user.start(5);
        (burn ? page->cmdBurn : page->cmdExtract)->click();
        ASSERT_TRUE(WaitUntil([&] { return win->CurrentPageName() == "frmConnection"; }, 60000));
        user.stop();
        EXPECT_EQ(pagesAfterClick, QStringList{"frmFerrovin"});
        EXPECT_TRUE(treeLocked);
        EXPECT_EQ(dialogs.messageTexts(), QStringList{kCompleted});
        EXPECT_EQ(gConnected, ConnNone);
        EXPECT_EQ(ReadAll(burn ? server.path("ovrin.img") : local), image);
        EXPECT_TRUE(QDir(dir.path()).entryList({"*.part*"}, QDir::Files | QDir::Hidden).isEmpty());
        // Unlocked again: the tree takes the user's click.
        ClickNode(*win, "Modify");
        EXPECT_EQ(win->CurrentPageName(), "frmModify");
    }
}

// A page switch made by code inside the FTP wait (no user road leads there
// while the window is locked) ends the task by its failure path: told,
// disconnected, on the connection page, no file left.
TEST_F(FerrovinInWindow, PageSwitchByCodeDuringTheFtpWaitEndsTheTask)
{
    SilentServer server("127.0.0.69");
    ASSERT_TRUE(server.ok());
    gCurrentIp = "127.0.0.69";
    gConnected = ConnNetwork;
    SetFtpPortForTests(server.port());
    win->ShowPage("UpdateFirmware");
    QPointer<frmFerrovin> page = qobject_cast<frmFerrovin*>(win->CurrentPage());
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->cmdExtract->isEnabled());
    const QString target = dir.filePath("flash.img");
    dialogs.answer(MsgResult::Ok, target);
    dialogs.answer(MsgResult::Ok);
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (server.accepted && win->CurrentPageName() == "frmFerrovin") {
            win->ShowPage("Modify");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    });
    user.start(5);
    QPointer<QPushButton> extract = page->cmdExtract;
    extract->click();
    EXPECT_FALSE(page);
    EXPECT_EQ(win->CurrentPageName(), "frmConnection");
    EXPECT_EQ(gConnected, ConnNone);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].text, "An error occured while atempting to extract from the flash (The page was "
                                       "closed while the task ran.).  You will need to reconnect to the Ovrin.");
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(QDir(dir.path()).entryList({"flash.img*"}, QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(win->Busy());
    // The page comes back afresh and works again.
    win->ShowPage("UpdateFirmware");
    page = qobject_cast<frmFerrovin*>(win->CurrentPage());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->cmdBurn->isEnabled());
    EXPECT_FALSE(page->InetFTP->StillExecuting());
}

} // namespace
