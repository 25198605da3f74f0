// The folder a test's main window starts from: its settings file, its
// program folder (default.pam) and the communication library it loads.
#pragma once

#include "common/settingsstore.h"
#include "connection/commlink.h"
#include "mainwindow/frmmdimain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

// The library under test: $QUORIN_TESSWAY_LIB, else the one built beside the
// test executable.
inline QString TesswayLibPath()
{
    const QString env = qEnvironmentVariable("QUORIN_TESSWAY_LIB");
    return env.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/libTessway.so") : env;
}

// The main window starts from dir (its settings file and program folder
// there) and loads lib; ForgetProgramDir() puts the program's own rules back.
inline void UseProgramDir(const QTemporaryDir& dir, const QString& lib = TesswayLibPath())
{
    QApplication::setQuitOnLastWindowClosed(false);
    SetSettingsFileOverride(dir.filePath("settings.ini"));
    frmMDIMain::SetProgramDirOverride(dir.path());
    SetCommLibPath(lib);
}

inline void ForgetProgramDir()
{
    SetCommLibPath(QString());
    SetSettingsFileOverride(QString());
    frmMDIMain::SetProgramDirOverride(QString());
}

// UseProgramDir(dir) with the library under test, and a default.pam there
// holding pam (CR LF lines).
inline bool PrepareProgramDir(const QTemporaryDir& dir, const QByteArray& pam)
{
    UseProgramDir(dir);
    QFile f(dir.filePath("default.pam"));
    return f.open(QIODevice::WriteOnly) && f.write(pam) == pam.size();
}
