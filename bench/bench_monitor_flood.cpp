// The scan monitor under a flood: ovrin-sim, a process of its own on a line
// modelled at 57600 baud, sends its diagnostic frames back to back for 10 s
// while the monitor shows them (both lists running, both logged to files).
// Printed: the frames the simulator sent and the monitor showed per second,
// the CPU this process alone used, its memory at the end, and the worst
// lateness of the main window's 500-ms clock tick (target: under 100 ms).
// Checked: the lists stay under their cap and each log file holds an
// unbroken run of exactly the values the simulator sent.
#include "common/dialogs.h"
#include "common/settingsstore.h"
#include "common/timesource.h"
#include "connection/commlink.h"
#include "e2e_fixture.h"
#include "mainwindow/frmmdimain.h"
#include "model/globals.h"
#include "pages/diagnostics/frmscanmonitor.h"
#include "pages/diagnostics/monitordecode.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// The line carries kBaud / 10 bytes a second (10 bits a byte), 5760 at 57600; the report prints
// this beside the bytes the simulator sent.
constexpr int kBaud = 57600;
// Length of the flood window in seconds; the event loop below runs this long, and every rate is
// worked out over the elapsed time.
constexpr int kSeconds = 10;
const char* const kHost = "127.0.0.93";

// CPU time of this process alone in nanoseconds; the simulator runs as another process, so its
// work is not counted here.
qint64 CpuNs()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Returns the text after key on the matching line of /proc/self/status, with whitespace collapsed,
// so a line "VmRSS:   5120 kB" gives "5120 kB"; returns "?" when the file cannot be opened or no
// line starts with key.
QString ProcStatus(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return QString::fromLatin1(line.mid(qstrlen(key))).simplified();
    return QStringLiteral("?");
}

// Runs ovrin-sim flooding diagnostic frames over TCP on port 0, so the system picks a free port;
// the destructor kills the process and waits up to 5 s.
struct SimProcess {
    QProcess proc;
    QString addr;
    bool start()
    {
        proc.start(QCoreApplication::applicationDirPath() + "/ovrin-sim",
                   {"--baud", QString::number(kBaud), "--tcp", QString(kHost) + ":0", "--diag-flood"});
        if (!proc.waitForStarted(5000))
            return false;
        addr = SimLine(proc, "TCP ");
        // An empty address means the simulator never reported its listening line, and start fails.
        return !addr.isEmpty();
    }
    // Frames and bytes of the stream, then the codes and monitor lines; the
    // values sent go to path.
    QStringList diag(const QString& path)
    {
        // The reply is split on spaces: field 0 is the frames sent and field 1 the bytes, which
        // the report reads with value() so a short reply prints empty.
        proc.write(("diag " + path + "\n").toLocal8Bit());
        return SimLine(proc, "DIAG ").split(' ');
    }
    ~SimProcess()
    {
        proc.kill();
        proc.waitForFinished(5000);
    }
};

// Splits on CRLF and drops one trailing empty entry left by the final terminator; a file that
// cannot be opened gives an empty list.
QStringList Lines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// True when body is an unbroken run of sent (each value once, in order).
bool UnbrokenRun(const QStringList& body, const QStringList& sent, int* firstIndex)
{
    // An empty body counts as broken, so a log that caught no frames fails the check.
    if (body.isEmpty())
        return false;
    // The match starts at the first occurrence of the body's first line; with sent A,B,C,D and
    // body B,C, first is 1 and both lines match; a body running past the end of sent meets the
    // empty string from value() and fails.
    const int first = int(sent.indexOf(body.first()));
    *firstIndex = first;
    if (first < 0)
        return false;
    for (int i = 0; i < body.size(); ++i)
        if (sent.value(first + i) != body[i])
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Keeps any platform already chosen, otherwise uses offscreen so the window needs no display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!PrepareProgramDir(dir, "DUMPALL=2\r\nSCANARMREV=42\r\nSCANEXPAND=1\r\n")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath("default.pam")));
        return 1;
    }
    SimProcess sim;
    if (!sim.start()) {
        std::fprintf(stderr, "cannot start ovrin-sim\n");
        return 1;
    }
    const QString codesLog = dir.filePath("codes.log");
    const QString monLog = dir.filePath("monitor.log");
    QStringList files = {codesLog, monLog};
    int boxes = 0;
    // Save-file prompts take the two log paths in turn, codes first, then monitor; the expected
    // note about logging stopping on leaving is not printed; every other box is printed, and all
    // boxes are counted.
    setDialogResponder([&](const DialogRequest& r) {
        DialogAnswer a;
        if (r.kind == DialogRequest::SaveFile) {
            a.text = files.isEmpty() ? QString() : files.takeFirst();
            return a;
        }
        if (r.text != QLatin1String("Logging is stopped when you leave scan monitor form."))
            std::fprintf(stderr, "box: %s\n", qPrintable(r.text));
        ++boxes;
        return a;
    });

    auto win = std::make_unique<frmMDIMain>();
    // The simulator took a free port and said which ("TCP <addr>:<port>").
    const quint16 port = sim.addr.section(QLatin1Char(':'), -1).toUShort();
    // A return of 1 is taken as connected; the globals set after it make the monitor page treat
    // the link as a network connection to kHost.
    if (gCommLib.OpenConnection(kHost, port, 1000) != 1) {
        std::fprintf(stderr, "cannot connect to ovrin-sim\n");
        return 1;
    }
    gConnected = ConnNetwork;
    gCurrentIp = QString::fromLatin1(kHost);
    gMsgMonitorSource = 1;
    win->SelectTreeKey("ScannerMonitor");
    win->treOptions_NodeClick("ScannerMonitor");
    auto* mon = qobject_cast<frmScanMonitor*>(win->CurrentPage());
    if (!mon) {
        std::fprintf(stderr, "no scan monitor page\n");
        return 1;
    }
    // The two triggers must come in this order: each prompts for a file, and the responder hands
    // out codesLog, then monLog.
    mon->mnuPopupStartLogging->trigger();
    mon->mnuPopupStartLogging2->trigger();
    if (gMessagesLogFile == 0 || gMsgMonitorLogFile == 0) {
        std::fprintf(stderr, "logs did not start\n");
        return 1;
    }

    // The window's clock: how late each tick comes after the one before.
    QElapsedTimer tickClock;
    qint64 lastTickNs = -1, worstLateNs = 0;
    int ticks = 0;
    // Lateness is the gap between ticks less 500 ms: ticks at 0 and 620 ms give 120 ms; early
    // ticks come out negative and never raise the worst above 0.
    QObject::connect(win->ClockTmr, &AppTimer::timeout, [&] {
        const qint64 now = tickClock.nsecsElapsed();
        if (lastTickNs >= 0)
            worstLateNs = qMax(worstLateNs, now - lastTickNs - 500 * 1000000LL);
        lastTickNs = now;
        ++ticks;
    });
    tickClock.start();

    // Baselines taken just before the loop, so only the flood window counts in frames shown and
    // CPU.
    const qint64 shown0 = mon->FramesShown();
    const qint64 cpu0 = CpuNs();
    QElapsedTimer wall;
    wall.start();
    // The loop runs for kSeconds, handling frames and clock ticks, and is quit by the single-shot
    // timer.
    QEventLoop loop;
    QTimer::singleShot(kSeconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const qint64 ns = wall.nsecsElapsed();
    const qint64 cpu = CpuNs() - cpu0;
    const qint64 shown = mon->FramesShown() - shown0;
    const int codesListed = mon->RevText->count();
    const int monitorListed = mon->MsgMonitorList->count();
    const QString rss = ProcStatus("VmRSS:");
    const QString hwm = ProcStatus("VmHWM:");

    // Leaving ends both logs and switches the stream off.
    win->SelectTreeKey("LogViewer");
    // Leaving the page must come before the logs are read, so that each holds its closing line,
    // and before the simulator is asked for its totals.
    win->treOptions_NodeClick("LogViewer");
    const QString sentPath = dir.filePath("sent.txt");
    const QStringList d = sim.diag(sentPath);
    // The sent file is split on bare newlines and its empty lines dropped; values starting with
    // CODE belong to the codes list and all others to the monitor list.
    const QStringList sentAll = Lines(sentPath).isEmpty() ? QStringList() : [&] {
        QFile f(sentPath);
        f.open(QIODevice::ReadOnly);
        QStringList l = QString::fromLatin1(f.readAll()).split('\n');
        l.removeAll(QString());
        return l;
    }();
    QStringList sentCodes, sentMonitor;
    for (const QString& s : sentAll)
        (s.startsWith("CODE") ? sentCodes : sentMonitor) << s;

    QStringList codeBody = Lines(codesLog), monBody = Lines(monLog);
    // Each log must begin with its opening line and end with "Logging ended on"; those two lines
    // are then stripped with mid(1, size - 2), leaving only the values to match.
    const bool codeFramed = codeBody.size() >= 2 && codeBody.first().startsWith("Begin logging Ovrin message")
                            && codeBody.last().startsWith("Logging ended on ");
    const bool monFramed = monBody.size() >= 2 && monBody.first().startsWith("Begin messege monitor logging")
                           && monBody.last().startsWith("Logging ended on ");
    codeBody = codeBody.mid(1, codeBody.size() - 2);
    monBody = monBody.mid(1, monBody.size() - 2);
    int codeFirst = -1, monFirst = -1;
    const bool codesWhole = codeFramed && UnbrokenRun(codeBody, sentCodes, &codeFirst);
    const bool monWhole = monFramed && UnbrokenRun(monBody, sentMonitor, &monFirst);

    const double secs = double(ns) / 1e9;
    std::printf("Scan monitor flood: ovrin-sim in its own process, diagnostic frames back to back on a %d-baud line, "
                "%d s, both lists logged\n",
                kBaud, kSeconds);
    std::printf("  simulator sent      %s frames, %s bytes (%.0f bytes/s; the line carries %d)\n",
                qPrintable(d.value(0)), qPrintable(d.value(1)), d.value(1).toDouble() / secs, kBaud / 10);
    std::printf("  frames shown        %lld = %.1f per second\n", (long long)shown, double(shown) / secs);
    std::printf("  Quorin CPU          %.1f ms = %.2f %% of one core\n", double(cpu) / 1e6,
                100.0 * double(cpu) / double(ns));
    std::printf("  memory at the end   VmRSS %s (peak %s)\n", qPrintable(rss), qPrintable(hwm));
    std::printf("  clock tick          %d ticks, worst %.1f ms late (target under 100 ms)\n", ticks,
                double(worstLateNs) / 1e6);
    std::printf("  lists               codes %d, monitor %d lines (cap %d)\n", codesListed, monitorListed,
                kMonitorListCap);
    std::printf("  log files           codes %lld lines %s, monitor %lld lines %s\n", (long long)codeBody.size(),
                codesWhole ? "as sent, none missing" : "BROKEN", (long long)monBody.size(),
                monWhole ? "as sent, none missing" : "BROKEN");

    // Passing needs both logs unbroken, the worst tick under 100 ms, both lists at or under the
    // cap, and at least one frame shown.
    const bool ok = codesWhole && monWhole && worstLateNs < 100 * 1000000LL && codesListed <= kMonitorListCap
                    && monitorListed <= kMonitorListCap && shown > 0;
    win->RequestClose(UnloadMode::SessionEnding);
    win.reset();
    ForgetProgramDir();
    return ok ? 0 : 1;
}
