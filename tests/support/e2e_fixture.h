// Shared by the end-to-end tests that run the real libTessway.so against the
// simulated scanner.
#pragma once

#include "common/settingsstore.h"
#include "connection/commlink.h"
#include "mainwindow/frmmdimain.h"
#include "mainwindow/paramcompare.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QTreeWidget>

// The library under test: $QUORIN_TESSWAY_LIB, else the one built beside the
// test executable.
inline QString TesswayLibPath()
{
    const QString env = qEnvironmentVariable("QUORIN_TESSWAY_LIB");
    return env.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/libTessway.so") : env;
}

// The folder the main window starts from: its settings file, the library
// under test and a default.pam holding pam (CR LF lines).
inline bool PrepareProgramDir(const QTemporaryDir& dir, const QByteArray& pam)
{
    QApplication::setQuitOnLastWindowClosed(false);
    SetSettingsFileOverride(dir.filePath("settings.ini"));
    frmMDIMain::SetProgramDirOverride(dir.path());
    SetCommLibPath(TesswayLibPath());
    QFile f(dir.filePath("default.pam"));
    return f.open(QIODevice::WriteOnly) && f.write(pam) == pam.size();
}

// While it lives, answers every parameter compare box a save puts up: records
// the first four columns of its rows, then closes it with Cancel.
struct CompareBoxCloser {
    QList<QStringList> rows;
    QTimer poll;
    CompareBoxCloser()
    {
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            if (auto* w = qobject_cast<frmParamCompare*>(QApplication::activeModalWidget())) {
                for (int r = 0; r < w->ResultListView->topLevelItemCount(); ++r)
                    rows << QStringList{w->cellText(r, 0), w->cellText(r, 1), w->cellText(r, 2), w->cellText(r, 3)};
                w->ParamCompCancelBtn->click();
            }
        });
        poll.start();
    }
    void stop() { poll.stop(); }
};
