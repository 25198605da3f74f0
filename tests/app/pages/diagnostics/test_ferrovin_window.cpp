// The firmware-update page inside the real main window: the user picks
// another page in the options tree while a task waits for the FTP server.
#include "firmware_support.h"

#include "common/settingsstore.h"
#include "connection/commlink.h"
#include "mainwindow/frmmdimain.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

using namespace fwtest;

namespace {

class FerrovinInWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        scaled = std::make_unique<ScaledTimeSource>(0.01);
        setTimeSource(scaled.get());
        QApplication::setQuitOnLastWindowClosed(false);
        SetSettingsFileOverride(dir.filePath("settings.ini"));
        frmMDIMain::SetProgramDirOverride(dir.path());
        SetCommLibPath(QCoreApplication::applicationDirPath() + QStringLiteral("/libTessway.so"));
        ASSERT_TRUE(WriteAll(dir.filePath("default.pam"), "DUMPALL=2\r\nSCANARMREV=42\r\nSYSPASSWORD=pw\r\n"));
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
        SetCommLibPath(QString());
        SetSettingsFileOverride(QString());
        frmMDIMain::SetProgramDirOverride(QString());
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<ScaledTimeSource> scaled;
    std::unique_ptr<frmMDIMain> win;
};

TEST_F(FerrovinInWindow, PageSwitchDuringTheFtpWaitLeavesTheProgramWhole)
{
    SilentServer server("127.0.0.68");
    ASSERT_TRUE(server.ok());
    gCurrentIp = "127.0.0.68";
    SetFtpPortForTests(server.port());
    win->ShowPage("UpdateFirmware");
    QPointer<frmFerrovin> page = qobject_cast<frmFerrovin*>(win->CurrentPage());
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->cmdExtract->isEnabled());
    const QString target = dir.filePath("flash.img");
    dialogs.answer(MsgResult::Ok, target);
    // The user goes to another page while the page waits for the server; the
    // old page is deleted inside the wait.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (server.accepted && win->CurrentPageName() == "frmFerrovin") {
            win->ShowPage("Connect");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    });
    user.start(5);
    QPointer<QPushButton> extract = page->cmdExtract;
    extract->click();
    EXPECT_FALSE(page);
    EXPECT_EQ(win->CurrentPageName(), "frmConnection");
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(QDir(dir.path()).entryList({"flash.img*"}, QDir::Files).isEmpty());
    // The page comes back afresh and works again.
    win->ShowPage("UpdateFirmware");
    page = qobject_cast<frmFerrovin*>(win->CurrentPage());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->cmdBurn->isEnabled());
    EXPECT_FALSE(page->InetFTP->StillExecuting());
}

} // namespace
