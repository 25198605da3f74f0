// Start-up of the main window to its first idle event loop (offscreen); every
// page of the tree shown once and left (its load and its save), as the worst
// page and the total; a parameter file loaded while a page is shown; and the
// CPU an idle main window uses over 10 s. Fails when the worst page takes
// one frame (16 ms) or longer even at its best.
//
// Every box is answered with its default button through the dialog service,
// as the tests answer them, and counted: showing the monitor without a
// scanner says "Not connected to Ovrin.", and nobody is there to click it.
//
// Runs from the build's bin folder, where libTessway.so and default.pam lie
// beside it, exactly as the program finds them.
#include "mainwindow/frmmdimain.h"
#include "common/dialogs.h"
#include "common/settingsstore.h"
#include "connection/paramfile.h"
#include "mainwindow/pageregistry.h"
#include "model/globals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

namespace {
constexpr double kFrameMs = 16.0;

double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Runs the event loop until it has nothing left to do.
void runUntilIdle()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QTemporaryDir home;
    SetSettingsFileOverride(home.filePath("settings.ini"));
    std::map<QString, int> boxes; // text -> times shown
    setDialogResponder([&boxes](const DialogRequest& r) {
        ++boxes[r.text];
        DialogAnswer a;
        a.result = r.kind == DialogRequest::Message ? r.defaultButton : MsgResult::Cancel;
        return a;
    });

    std::vector<double> ms;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer t;
        t.start();
        auto* w = new frmMDIMain;
        if (w->StartupFailed()) {
            std::printf("start-up failed: is libTessway.so beside %s?\n", qPrintable(QCoreApplication::applicationFilePath()));
            return 1;
        }
        w->show();
        runUntilIdle();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        w->RequestClose(UnloadMode::TaskManager);
        delete w;
        runUntilIdle();
    }
    std::sort(ms.begin(), ms.end());
    std::printf("startup_to_idle_ms: median %.2f  min %.2f  max %.2f  (%zu runs, offscreen)\n", ms[ms.size() / 2],
                ms.front(), ms.back(), ms.size());

    auto* w = new frmMDIMain;
    w->show();
    runUntilIdle();

    // Every page of the tree (every optional node present in Advanced mode):
    // shown, which leaves the page before it, until the loop is idle again.
    w->mnuConfigSetupAdvanced_Click();
    runUntilIdle();
    const int rounds = 7;
    double total = 0;
    std::map<QString, std::vector<double>> times; // each page's shows
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer all;
        all.start();
        QStringList keys;
        for (const PageEntry& e : PageRegistry())
            keys << e.key;
        keys << QStringLiteral("Connect"); // leaves the last page
        for (const QString& key : keys) {
            QElapsedTimer one;
            one.start();
            w->ShowPage(key);
            runUntilIdle();
            const double t = double(one.nsecsElapsed()) / 1e6;
            times[key].push_back(t);
        }
        total += double(all.nsecsElapsed()) / 1e6;
    }
    // A page's own cost is its best show: the load of a shared machine only
    // ever adds to a show (a busy machine can double the median), so the
    // verdict takes the best; the median is printed beside it. The worst page
    // is the one whose best show is the slowest.
    double worst = 0, worstMedian = 0;
    QString worstKey;
    QStringList overFrame;
    for (auto& [key, t] : times) {
        std::sort(t.begin(), t.end());
        const double best = t.front(), median = t[t.size() / 2];
        if (best > worst) {
            worst = best;
            worstMedian = median;
            worstKey = key;
        }
        if (best >= kFrameMs)
            overFrame << QStringLiteral("%1 %2").arg(key).arg(best, 0, 'f', 1);
    }
    std::printf("show_every_page_ms: worst page %.2f (%s; median %.2f)  all %lld pages %.2f per walk  (best and "
                "median of %d walks; one frame is 16 ms)\n",
                worst, qPrintable(worstKey), worstMedian, static_cast<long long>(PageRegistry().size()),
                total / rounds, rounds);
    std::printf("pages over one frame: %s\n",
                overFrame.isEmpty() ? "none" : qPrintable(overFrame.join(QStringLiteral(", "))));
    QStringList answered;
    for (const auto& [text, n] : boxes)
        answered << QStringLiteral("\"%1\" x%2").arg(text).arg(n);
    std::printf("boxes answered with their default: %s\n",
                answered.isEmpty() ? "none" : qPrintable(answered.join(QStringLiteral(", "))));

    // A parameter file loaded while a page with values is shown: the set
    // read, then everything derived from it and the page reloaded.
    w->ShowPage(QStringLiteral("TriggerRelays"));
    runUntilIdle();
    const QString pam = QCoreApplication::applicationDirPath() + QStringLiteral("/default.pam");
    std::vector<double> loads;
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer t;
        t.start();
        LoadParamFile(pam, gParams);
        w->RefreshAll();
        runUntilIdle();
        loads.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(loads.begin(), loads.end());
    std::printf("file_load_while_page_shown_ms: median %.2f  max %.2f  (%s shown, %d entries)\n",
                loads[loads.size() / 2], loads.back(), qPrintable(w->CurrentPageName()), gParams.Count);
    w->ShowPage(QStringLiteral("Connect"));
    runUntilIdle();

    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QEventLoop idle;
    QTimer::singleShot(10000, Qt::PreciseTimer, &idle, &QEventLoop::quit);
    idle.exec();
    const double cpu = cpuSeconds() - cpu0;
    const double secs = double(wall.nsecsElapsed()) / 1e9;
    std::printf("idle_main_window_cpu: %.1f ms over %.2f s (%.3f %% of one core)\n", cpu * 1000.0, secs,
                100.0 * cpu / secs);
    w->RequestClose(UnloadMode::TaskManager);
    delete w;
    setDialogResponder({});
    const bool ok = worst < kFrameMs;
    std::printf("%s\n", ok ? "worst page within one frame" : "worst page SLOWER than one frame");
    return ok ? 0 : 1;
}
