// Shared set-up of the tests that drive the real main window: a temporary
// program folder (default.pam, settings file), a stand-in Tessway, a manual
// clock and scripted dialogs.
#pragma once

#include "connection/commlink.h"
#include "connection/paramfile.h"
#include "mainwindow/frmmdimain.h"
#include "model/globals.h"
#include "scripted_dialogs.h"
#include "common/settingsstore.h"
#include "common/timesource.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

inline QString FakeTessway(const char* variant)
{
    return QStringLiteral(FAKE_TESSWAY_DIR "/libfake_tessway_%1.so").arg(QLatin1String(variant));
}

// Pumps events until cond() holds or the limit passes.
inline bool WaitFor(const std::function<bool()>& cond, int limitMs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QApplication::setQuitOnLastWindowClosed(false);
        setTimeSource(&clock);
        SetSettingsFileOverride(dir.filePath("settings.ini"));
        frmMDIMain::SetProgramDirOverride(dir.path());
        SetCommLibPath(FakeTessway("ok"));
        ResetAllGlobals();
    }

    void TearDown() override
    {
        win.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setTimeSource(nullptr);
        SetCommLibPath(QString());
        SetSettingsFileOverride(QString());
        frmMDIMain::SetProgramDirOverride(QString());
        ResetAllGlobals();
    }

    void WritePam(const QStringList& lines)
    {
        QFile f(dir.filePath("default.pam"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& l : lines)
            f.write((l + "\r\n").toLatin1());
    }

    // A small default set: tracking on, port 1 message shown, one code in use.
    void WriteDefaultPam()
    {
        QStringList lines = {"SCANARMREV=42", "SCANOPTIONS=1", "MSG0FORMAT=0", "MSG1FORMAT=1", "MSG2FORMAT=1",
                             "MSG3FORMAT=1", "SYSKMCONFIG=0", "NETHOSTTYPE1=0", "SCANEXPAND=0", "CODE0TYPE=2",
                             "CODE0MODCHK=0", "CODE0MINLEN=4", "SCANIGNRFNC=0"};
        for (int n = 1; n <= 9; ++n)
            lines << QStringLiteral("CODE%1TYPE=0").arg(n);
        lines.prepend(QStringLiteral("DUMPALL=%1").arg(lines.size()));
        WritePam(lines);
    }

    // Appends every entry of default.pam as shipped that the working set
    // lacks, so that every page finds the values it shows (the small set
    // keeps its own values, which decide the optional nodes).
    void AddMissingShippedValues()
    {
        ParamSet shipped;
        ASSERT_TRUE(LoadParamFile(QStringLiteral(QUORIN_DEFAULT_PAM), shipped));
        auto has = [](const QString& name) {
            for (int j = 0; j < gParams.Count; ++j) {
                if (gParams.Names[j].compare(name, Qt::CaseInsensitive) == 0)
                    return true;
            }
            return false;
        };
        for (int i = 0; i < shipped.Count && gParams.Count < kParamCapacity; ++i) {
            if (!has(shipped.Names[i])) {
                gParams.Names[gParams.Count] = shipped.Names[i];
                gParams.Values[gParams.Count++] = shipped.Values[i];
            }
        }
    }

    void SetStoredMode(const QString& value) { SaveSetting(kSettingsApp, "Advanced", "Advanced", value); }
    QString StoredMode() { return GetSetting(kSettingsApp, "Advanced", "Advanced", "<none>"); }

    frmMDIMain* Start()
    {
        win = std::make_unique<frmMDIMain>();
        return win.get();
    }
    void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QTemporaryDir dir;
    ManualTimeSource clock;
    ScriptedDialogs dialogs;
    std::unique_ptr<frmMDIMain> win;
};

// The main window started on the default set, the start-up boxes forgotten.
class StartedFrameTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        WriteDefaultPam();
        Start();
        ASSERT_FALSE(win->StartupFailed());
        dialogs.clear();
    }
};
