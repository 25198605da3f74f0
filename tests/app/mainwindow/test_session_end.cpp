// How the program ends from outside (termination signals, the session
// manager) and where it takes its library from. The process cases run the
// real program (or this test binary) as a child process.
#include "window_fixture.h"

#include <QDirIterator>
#include <QLibrary>
#include <QProcess>
#include <QSettings>

#include <csignal>

namespace {
const QString kLoadFailed = "Failed to load Tessway.dll.  Quorin will be closed.";

QString readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// True once the process catches signo (its handler is installed).
bool Catches(qint64 pid, int signo)
{
    const QString status = readFile(QStringLiteral("/proc/%1/status").arg(pid));
    for (const QString& line : status.split('\n')) {
        if (line.startsWith("SigCgt:")) {
            bool ok = false;
            const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
            return ok && (mask & (1ull << (signo - 1)));
        }
    }
    return false;
}

// The stored setup mode in the settings files under root ("<none>" when none).
QString StoredModeUnder(const QString& root)
{
    QDirIterator it(root, {"*.ini"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QSettings s(it.next(), QSettings::IniFormat);
        const QVariant v = s.value("Advanced/Advanced");
        if (v.isValid())
            return v.toString();
    }
    return "<none>";
}
} // namespace

using SessionEnd = FrameTest;

// SIGTERM and SIGINT end the program as the session ending does: no
// question, the setup mode stored, the library released, exit status 0.
TEST_F(SessionEnd, TerminationSignalsEndTheSessionCleanly)
{
    const QString program = QStringLiteral(QUORIN_BIN_DIR "/quorin");
    if (!QFile::exists(program))
        GTEST_SKIP() << "quorin not built";
    for (int signo : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signo);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        // The program in a folder of its own, with a library that logs its calls.
        ASSERT_TRUE(QFile::copy(program, home.filePath("quorin")));
        ASSERT_TRUE(QFile::copy(FakeTessway("ok"), home.filePath("libTessway.so")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORIN_DEFAULT_PAM), home.filePath("default.pam")));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("FAKE_TESSWAY_LOG", home.filePath("calls.log"));
        p.setProcessEnvironment(env);
        p.start(home.filePath("quorin"), {});
        ASSERT_TRUE(p.waitForStarted());
        ASSERT_TRUE(WaitUntil([&] { return Catches(p.processId(), signo); }, 20000));
        ::kill(pid_t(p.processId()), signo);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        const QString calls = readFile(home.filePath("calls.log"));
        EXPECT_TRUE(calls.endsWith("CloseComPort;CloseConnection;")) << calls.toStdString();
        EXPECT_EQ(StoredModeUnder(home.filePath("config")), "0");
    }
}

// The signal's callback on the window: ends at once when idle, waits for a
// running exchange (the clock tick tries again), and never asks.
TEST_F(SessionEnd, EndSessionWaitsForAnExchange)
{
    WriteDefaultPam();
    Start();
    win->mnuConfigSetupAdvanced_Click();
    int ended = 0;
    QObject::connect(win.get(), &frmMDIMain::sessionEnded, [&] { ++ended; });
    win->SetBusy(true);
    EXPECT_FALSE(win->EndSession());
    EXPECT_FALSE(win->Ended());
    EXPECT_TRUE(CommLinkLoaded());
    win->SetBusy(false);
    win->ClockTick();
    EXPECT_TRUE(WaitUntil([&] { return ended == 1; }));
    EXPECT_TRUE(win->Ended());
    EXPECT_FALSE(CommLinkLoaded());
    EXPECT_EQ(StoredMode(), "1");
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

// The session manager's commit request stores the mode and closes nothing.
TEST_F(SessionEnd, CommitRequestStoresTheModeOnly)
{
    WriteDefaultPam();
    Start();
    win->mnuConfigSetupAdvanced_Click();
    win->CommitSessionData();
    EXPECT_EQ(StoredMode(), "1");
    EXPECT_FALSE(win->Ended());
    EXPECT_TRUE(CommLinkLoaded());
    EXPECT_EQ(win->CurrentPageName(), "frmStart");
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// The library is taken from the program's folder by its full path: one of
// the same name on the search path is ignored, and a missing one beside the
// program gives the start-up box. LD_LIBRARY_PATH is read when a process
// starts, so the case runs in a child process of this test binary.
TEST_F(SessionEnd, LibraryOnTheSearchPathIsIgnored)
{
    if (qEnvironmentVariableIsSet("QUORIN_LIBPATH_CHILD")) {
        // The child: a library named like the program's is on the search path.
        QLibrary onPath(QStringLiteral("Tessway"));
        ASSERT_TRUE(onPath.load()) << onPath.errorString().toStdString();
        onPath.unload();
        SetCommLibPath(QString()); // the program's own rule: its folder
        WriteDefaultPam();
        Start();
        EXPECT_TRUE(win->StartupFailed());
        EXPECT_EQ(dialogs.texts(), QStringList{kLoadFailed});
        EXPECT_FALSE(CommLinkLoaded());
        win.reset();
        // Beside the program: that one is bound.
        ASSERT_TRUE(QFile::copy(FakeTessway("noexport"), dir.filePath("libTessway.so")));
        dialogs.clear();
        Start();
        EXPECT_TRUE(win->StartupFailed()); // the incomplete one beside it, not the one on the path
        EXPECT_EQ(dialogs.texts(), QStringList{kLoadFailed});
        win.reset();
        QFile::remove(dir.filePath("libTessway.so"));
        ASSERT_TRUE(QFile::copy(FakeTessway("ok"), dir.filePath("libTessway.so")));
        dialogs.clear();
        Start();
        EXPECT_FALSE(win->StartupFailed());
        EXPECT_TRUE(dialogs.shown().isEmpty());
        return;
    }
    QTemporaryDir onPath;
    ASSERT_TRUE(onPath.isValid());
    ASSERT_TRUE(QFile::copy(FakeTessway("ok"), onPath.filePath("libTessway.so")));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUORIN_LIBPATH_CHILD", "1");
    env.insert("LD_LIBRARY_PATH", onPath.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SessionEnd.LibraryOnTheSearchPathIsIgnored")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}
