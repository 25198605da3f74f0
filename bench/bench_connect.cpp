// The connection as a user makes it, through the connection page of the real
// main window, against ovrin-sim running as a process of its own with its
// line modelled at 57600 baud (10 bits a byte, both ways):
//   - "&Open Port" on COM1 (the simulator's pty) to the retrieved set shown;
//   - "&Connect" over TCP, login with a password included, to the set shown.
// Each run is printed beside the wire time of every byte that crossed (as
// counted by the simulator) and the CPU that this process alone used while
// the line was busy. The simulator's own CPU is not in it: it is another
// process.
// After each run the simulator drops the link (as a scanner that goes away:
// the pty closed, the TCP connection closed) and the time from its close to
// the connection page showing the link closed, and to the status strip
// reading "Disconnected", is printed.
//
// Targets: elapsed within 1.02 times the wire time, under 5 % of one core;
// the close shown within 1 s (the run fails above).
#include "common/dialogs.h"
#include "common/settingsstore.h"
#include "connection/commlink.h"
#include "connection/connectflow.h"
#include "e2e_fixture.h"
#include "mainwindow/frmmdimain.h"
#include "model/globals.h"
#include "pages/frmconnection.h"
#include "pages/frmpassword.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <memory>

namespace {

constexpr int kParams = 999;
constexpr int kBaud = 57600;
const char* const kHost = "127.0.0.91";

qint64 MonotonicNs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

qint64 CpuNs()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Times this process went to sleep waiting for something (event-loop wakes).
long Sleeps()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_nvcsw;
}

struct SimProcess {
    QProcess proc;
    QString pty; // the pty's path, or the TCP address
    bool start(const QString& pamFile, const QString& password)
    {
        // The setup cable needs no login; the network link does.
        QStringList args = {"--baud", QString::number(kBaud), "--params", pamFile};
        if (password.isEmpty())
            args << "--pty";
        else
            args << "--tcp" << QString(kHost) + ":0" << "--password" << password;
        proc.start(QCoreApplication::applicationDirPath() + "/ovrin-sim", args);
        if (!proc.waitForStarted(5000))
            return false;
        pty = SimLine(proc, password.isEmpty() ? "PTY " : "TCP ");
        return !pty.isEmpty();
    }
    // Bytes received and sent by the simulator so far.
    bool stats(qint64& rx, qint64& tx)
    {
        proc.write("stats\n");
        const QStringList f = SimLine(proc, "STATS ").split(' ');
        if (f.size() < 2)
            return false;
        rx = f[0].toLongLong();
        tx = f[1].toLongLong();
        return true;
    }
    // Drops the link; the simulator's clock just after its close (0 on failure).
    qint64 drop()
    {
        proc.write("drop\n");
        return SimLine(proc, "DROPPED ").toLongLong();
    }
    ~SimProcess()
    {
        proc.kill();
        proc.waitForFinished(5000);
    }
};

void Print(const char* what, qint64 ns, qint64 cpuNs, qint64 bytes, long wakes)
{
    const double ms = double(ns) / 1e6;
    const double wire = double(bytes) * 10.0 * 1000.0 / kBaud;
    std::printf("%-28s %9.1f ms | bytes %6lld | wire@57600 %8.1f ms | ratio to wire %.3f | Quorin CPU %7.1f ms "
                "= %4.2f %% of one core | %ld wakes, %.1f us CPU each\n",
                what, ms, (long long)bytes, wire, ms / wire, double(cpuNs) / 1e6, 100.0 * double(cpuNs) / double(ns), wakes,
                double(cpuNs) / 1e3 / double(qMax(1L, wakes)));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!PrepareProgramDir(dir, "DUMPALL=2\r\nSCANARMREV=42\r\nSCANOPTIONS=1\r\n")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath("default.pam")));
        return 1;
    }
    const QString scannerPam = dir.filePath("scanner.pam");
    {
        QFile pam(scannerPam);
        pam.open(QIODevice::WriteOnly);
        pam.write(QByteArray("DUMPALL=") + QByteArray::number(kParams) + "\r\nSCANARMREV=42\r\n");
        for (int i = 1; i < kParams; ++i)
            pam.write(QStringLiteral("PARAM%1=%2\r\n").arg(i, 3, 10, QLatin1Char('0')).arg(i * 37 % 100000).toLatin1());
    }
    const QString password = QStringLiteral("bench-pw");
    SimProcess serialSim, tcpSim;
    if (!serialSim.start(scannerPam, QString()) || !tcpSim.start(scannerPam, password)) {
        std::fprintf(stderr, "cannot start ovrin-sim\n");
        return 1;
    }
    // The simulator took a free port ("TCP <addr>:<port>"): Quorin connects there.
    SetScannerTcpPortForTests(tcpSim.pty.section(QLatin1Char(':'), -1).toUShort());
    qputenv("OVRIN_COM1", serialSim.pty.toLocal8Bit());
    SaveSetting(kSettingsApp, "ScannerIP", kHost, "bench");

    // The login dialog, answered as a user would once it shows (no polling:
    // a timer here would wake this process and count in its CPU).
    struct PasswordAnswer : QObject {
        QString password;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Show)
                if (auto* d = qobject_cast<frmPassword*>(o))
                    QTimer::singleShot(0, d, [this, d] {
                        d->txtPassword->setText(password);
                        d->OKButton->click();
                    });
            return false;
        }
    } answer;
    answer.password = password;
    app.installEventFilter(&answer);

    // Any box is a failure of the run: print it and answer it.
    setDialogResponder([](const DialogRequest& r) {
        std::fprintf(stderr, "box: %s\n", qPrintable(r.text));
        return DialogAnswer{};
    });
    auto win = std::make_unique<frmMDIMain>();
    win->ShowPage("Connect");
    auto* page = qobject_cast<frmConnection*>(win->CurrentPage());
    if (!page) {
        std::fprintf(stderr, "no connection page\n");
        return 1;
    }
    std::printf("Connect and retrieve %d parameters, ovrin-sim in its own process, line at %d baud\n", kParams, kBaud);
    bool ok = true;
    auto run = [&](const char* what, SimProcess& sim, QPushButton* button, auto connected) {
        qint64 rx0 = 0, tx0 = 0, rx1 = 0, tx1 = 0;
        if (!sim.stats(rx0, tx0))
            std::fprintf(stderr, "no stats\n");
        const qint64 cpu0 = CpuNs();
        const long sleeps0 = Sleeps();
        QElapsedTimer t;
        t.start();
        button->click();
        const qint64 ns = t.nsecsElapsed();
        const qint64 cpu = CpuNs() - cpu0;
        const long wakes = Sleeps() - sleeps0;
        sim.stats(rx1, tx1);
        if (!connected() || gParams.Count != kParams + 1) {
            std::fprintf(stderr, "%s failed (%d entries, link %d, stats %lld/%lld)\n", what, gParams.Count, gConnected,
                         rx1, tx1);
            ok = false;
            return;
        }
        Print(what, ns, cpu, (rx1 - rx0) + (tx1 - tx0), wakes);
    };

    // The far end goes away: from its close to the page, and the status
    // strip, showing the link closed. The wait wakes every millisecond to
    // look (this part measures no CPU).
    auto closed = [&](const char* what, SimProcess& sim, auto pageShowsClosed) {
        qint64 pageAt = 0, stripAt = 0;
        QTimer look;
        look.setTimerType(Qt::PreciseTimer);
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (!pageAt && pageShowsClosed())
                pageAt = MonotonicNs();
            if (!stripAt && win->ConnectModeTxt->text() == "Disconnected")
                stripAt = MonotonicNs();
        });
        look.start(1);
        const qint64 dropAt = sim.drop();
        const bool shown = WaitUntil([&] { return pageAt && stripAt; }, 5000);
        look.stop();
        if (!dropAt || !shown) {
            std::fprintf(stderr, "%s: the close was not shown (%d)\n", what, gConnected);
            ok = false;
            return;
        }
        const double pageMs = double(pageAt - dropAt) / 1e6, stripMs = double(stripAt - dropAt) / 1e6;
        std::printf("%-28s page shows it closed %7.1f ms | status strip \"Disconnected\" %7.1f ms (target < 1000)\n",
                    what, pageMs, stripMs);
        if (qMax(pageMs, stripMs) >= 1000)
            ok = false;
    };

    page->SerialOpt->click();
    run("Open Port (pty) to set shown", serialSim, page->OpenBtn, [&] { return page->OpenBtn->text() == "&Close"; });
    closed("Pty far end closed", serialSim, [&] { return page->OpenBtn->text() == "&Open Port"; });

    page->NetWorkOpt->click();
    run("Connect (TCP, login) to set", tcpSim, page->ConnectBtn, [&] { return page->ConnectBtn->text() == "&Disconnect"; });
    std::printf("  (the TCP run includes the TCP connect and the login)\n");
    closed("TCP closed by the scanner", tcpSim, [&] { return page->ConnectBtn->text() == "&Connect"; });

    win->RequestClose(UnloadMode::SessionEnding);
    win.reset();
    ForgetProgramDir();
    return ok ? 0 : 1;
}
