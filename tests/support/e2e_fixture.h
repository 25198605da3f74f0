// Shared by the end-to-end tests (and the benchmarks) that run the real
// libTessway.so against the simulated scanner.
#pragma once

#include "event_wait.h"
#include "mainwindow/paramcompare.h"
#include "program_dir.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QTreeWidget>

// The rest of the next line a simulator run as a process (ovrin-sim) prints
// that starts with prefix; "" when it ends, or ms pass, first.
inline QString SimLine(QProcess& sim, const QString& prefix, int ms = 15000)
{
    QString rest;
    WaitUntil(
        [&] {
            while (rest.isEmpty() && sim.canReadLine()) {
                const QString line = QString::fromLocal8Bit(sim.readLine()).trimmed();
                if (line.startsWith(prefix))
                    rest = line.mid(prefix.size());
            }
            return !rest.isEmpty() || sim.state() == QProcess::NotRunning;
        },
        ms);
    return rest;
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
