// Shared set-up of the tests that drive the real main window: a temporary
// program folder (default.pam, settings file), a stand-in Tessway, a manual
// clock and scripted dialogs.
#pragma once

#include "common/timesource.h"
#include "connection/paramfile.h"
#include "event_wait.h"
#include "model/globals.h"
#include "model/paramset.h"
#include "paramset_fill.h"
#include "program_dir.h"
#include "scripted_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

inline QString FakeTessway(const char* variant)
{
    return QStringLiteral(FAKE_TESSWAY_DIR "/libfake_tessway_%1.so").arg(QLatin1String(variant));
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        setTimeSource(&clock);
        UseProgramDir(dir, FakeTessway("ok"));
        ResetAllGlobals();
    }

    void TearDown() override
    {
        win.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setTimeSource(nullptr);
        ForgetProgramDir();
        ResetAllGlobals();
    }

    void WritePam(const QStringList& lines)
    {
        QFile f(dir.filePath("default.pam"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& l : lines)
            f.write((l + "\r\n").toLatin1());
        writtenCount = int(lines.size());
    }

    // The shipped default set with the given NAME=VALUE lines replacing its
    // values (or added), header first: every page finds what it shows.
    static QStringList ShippedPamWith(const QStringList& lines)
    {
        ParamSet set;
        if (!LoadParamFile(QStringLiteral(QUORIN_DEFAULT_PAM), set))
            ADD_FAILURE() << "cannot read " << QUORIN_DEFAULT_PAM;
        for (const QString& l : lines) {
            if (!l.startsWith("DUMPALL=") && !SetParamValue(l.section('=', 0, 0), l.section('=', 1), set))
                AddEntry(set, l.section('=', 0, 0), l.section('=', 1));
        }
        QStringList out = {QStringLiteral("DUMPALL=%1").arg(set.Count - 1)};
        for (int i = 1; i < set.Count; ++i)
            out << set.Names[i] + "=" + set.Values[i];
        return out;
    }

    // The default set: tracking on, port 1 message shown, one code in use;
    // then the given NAME=VALUE lines.
    void WriteDefaultPam(const QStringList& more = {})
    {
        QStringList lines = {"SCANARMREV=42", "SCANOPTIONS=1", "MSG0FORMAT=0", "MSG1FORMAT=1", "MSG2FORMAT=1",
                             "MSG3FORMAT=1", "SYSKMCONFIG=0", "NETHOSTTYPE1=0", "NETHOSTTYPE2=0", "SCANEXPAND=0",
                             "CODE0TYPE=2", "CODE0MODCHK=0", "CODE0MINLEN=4", "SCANIGNRFNC=0"};
        for (int n = 1; n <= 9; ++n)
            lines << QStringLiteral("CODE%1TYPE=0").arg(n);
        WritePam(ShippedPamWith(lines + more));
    }

    void SetStoredMode(const QString& value) { SaveSetting(kSettingsApp, "Advanced", "Advanced", value); }
    QString StoredMode() { return GetSetting(kSettingsApp, "Advanced", "Advanced", "<none>"); }

    frmMDIMain* Start()
    {
        win = std::make_unique<frmMDIMain>();
        return win.get();
    }
    void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    int writtenCount = 0; // lines of the latest WritePam, header included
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
