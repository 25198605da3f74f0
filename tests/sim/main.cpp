// ovrin-sim: the simulated scanner as a program for manual runs.
//
//   ovrin-sim [--tcp ADDR:PORT] [--pty] [--pty-link PATH] [--params FILE.pam] [--baud N] [--password TEXT] [--silent]
//
// Prints "TCP <addr>:<port>" and/or "PTY <slave path>" once it listens, then
// serves until ended (SIGTERM, SIGINT, SIGHUP end it cleanly). With --pty,
// point a COM port at the path: OVRIN_COM1=<path>. --pty-link PATH (implies
// --pty) keeps a symbolic link at PATH that names the current pty, prints
// "LINK <PATH>" after the pty, and removes the link at the end: point the COM
// port at PATH and it stays valid across a drop and a plug. --silent accepts
// every frame and never answers one.
// Lines on standard input:
// "stats" prints "STATS <bytes received> <bytes sent> <frames received>"
// (for benchmarks that run the simulator apart);
// "diag [PATH]" prints "DIAG <frames> <bytes> <codes> <monitor lines>" of the
// diagnostic stream and writes the codes and monitor lines sent to PATH;
// "drop" closes the link as a scanner that goes away (the TCP client, the
// pty and its link) and prints "DROPPED <CLOCK_MONOTONIC nanoseconds just
// after>";
// "plug" plugs the serial side back in after a drop: a new pty, the link
// re-pointed at it, and prints "PTY <slave path>" (and "LINK <PATH>"); with a
// pty in place it changes nothing and prints the same lines again.
// --diag-interval MS and --diag-flood pace the stream that DIAGENABLE starts.
#include "scanner_sim.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

int gEndPipe[2] = {-1, -1};

void OnEndSignal(int)
{
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = ::write(gEndPipe[1], &byte, 1);
}

// Prints where the serial side is: the pty, and the link that names it.
void PrintSerialSide(const ScannerSim& sim)
{
    std::printf("PTY %s\n", qPrintable(sim.ptyPath()));
    if (!sim.ptyLink().isEmpty())
        std::printf("LINK %s\n", qPrintable(sim.ptyLink()));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser cl;
    cl.setApplicationDescription(QStringLiteral("Simulated Ovrin scanner"));
    cl.addHelpOption();
    const QCommandLineOption tcp(QStringLiteral("tcp"), QStringLiteral("Listen on ADDR:PORT (port 0: any free port)."),
                                 QStringLiteral("ADDR:PORT"));
    const QCommandLineOption pty(QStringLiteral("pty"), QStringLiteral("Open a pseudo-terminal and print its path."));
    const QCommandLineOption ptyLink(QStringLiteral("pty-link"),
                                     QStringLiteral("Keep a symbolic link at PATH that names the current "
                                                    "pseudo-terminal, across a drop and a plug (implies --pty)."),
                                     QStringLiteral("PATH"));
    const QCommandLineOption params(QStringLiteral("params"), QStringLiteral("Parameter set to serve (.pam)."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption baud(QStringLiteral("baud"), QStringLiteral("Model a serial line at this baud rate (both ways)."),
                                  QStringLiteral("N"));
    const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("Require this login password."),
                                      QStringLiteral("TEXT"));
    const QCommandLineOption silent(QStringLiteral("silent"), QStringLiteral("Never acknowledge or answer a frame."));
    const QCommandLineOption diagInterval(QStringLiteral("diag-interval"),
                                          QStringLiteral("While DIAGENABLE is on, a round of diagnostic frames every MS."),
                                          QStringLiteral("MS"));
    const QCommandLineOption diagFlood(QStringLiteral("diag-flood"),
                                       QStringLiteral("While DIAGENABLE is on, diagnostic frames as fast as the line carries them."));
    cl.addOptions({tcp, pty, ptyLink, params, baud, password, silent, diagInterval, diagFlood});
    cl.process(app);

    const bool serial = cl.isSet(pty) || cl.isSet(ptyLink);
    if (!cl.isSet(tcp) && !serial) {
        std::fprintf(stderr, "ovrin-sim: give --tcp ADDR:PORT and/or --pty (or --pty-link PATH)\n");
        return 2;
    }
    // An end by signal leaves the event loop, so that the link is removed.
    if (::pipe2(gEndPipe, O_CLOEXEC) != 0) {
        std::perror("ovrin-sim: pipe");
        return 1;
    }
    struct sigaction end {};
    end.sa_handler = OnEndSignal;
    end.sa_flags = SA_RESTART;
    sigemptyset(&end.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &end, nullptr);
    QSocketNotifier ended(gEndPipe[0], QSocketNotifier::Read);
    QObject::connect(&ended, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });

    ScannerSim sim;
    if (cl.isSet(params)) {
        QString error;
        if (!sim.loadParams(cl.value(params), &error)) {
            std::fprintf(stderr, "ovrin-sim: cannot read %s: %s\n", qPrintable(cl.value(params)), qPrintable(error));
            return 1;
        }
    }
    if (cl.isSet(baud))
        sim.setBaud(cl.value(baud).toInt());
    if (cl.isSet(password))
        sim.setPassword(cl.value(password));
    if (cl.isSet(silent))
        sim.faults().noAck = -1;
    if (cl.isSet(diagInterval))
        sim.setDiagInterval(cl.value(diagInterval).toInt());
    sim.setDiagFlood(cl.isSet(diagFlood));
    if (cl.isSet(tcp)) {
        const QString spec = cl.value(tcp);
        const qsizetype colon = spec.lastIndexOf(QLatin1Char(':'));
        bool ok = colon > 0;
        const quint16 port = ok ? spec.mid(colon + 1).toUShort(&ok) : 0;
        const QHostAddress addr(ok ? spec.left(colon) : QString());
        if (!ok || addr.isNull() || !sim.listenTcp(addr, port)) {
            std::fprintf(stderr, "ovrin-sim: cannot listen on %s\n", qPrintable(spec));
            return 1;
        }
        std::printf("TCP %s:%u\n", qPrintable(sim.tcpAddress().toString()), unsigned(sim.tcpPort()));
    }
    if (serial) {
        QString error;
        if ((cl.isSet(ptyLink) && !sim.setPtyLink(cl.value(ptyLink), &error)) || !sim.openPty(&error)) {
            std::fprintf(stderr, "ovrin-sim: %s\n", qPrintable(error));
            return 1;
        }
        PrintSerialSide(sim);
    }
    std::fflush(stdout);

    // One command a line; a read may bring part of a line or several.
    const auto command = [&sim](const QByteArray& line) {
        const qsizetype space = line.indexOf(' ');
        const QByteArray word = line.left(space < 0 ? line.size() : space);
        const QString rest = space < 0 ? QString() : QString::fromLocal8Bit(line.mid(space + 1)).trimmed();
        if (word == "stats") {
            std::printf("STATS %lld %lld %lld\n", (long long)sim.rawReceived().size(), (long long)sim.bytesSent(),
                        (long long)sim.wireLog().size());
        } else if (word == "drop") {
            sim.dropLink();
            timespec ts {};
            clock_gettime(CLOCK_MONOTONIC, &ts);
            std::printf("DROPPED %lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
        } else if (word == "plug") {
            QString error;
            if (sim.openPty(&error))
                PrintSerialSide(sim);
            else
                std::fprintf(stderr, "ovrin-sim: %s\n", qPrintable(error));
        } else if (word == "diag") {
            // "diag": counts of the diagnostic stream; "diag PATH": also the
            // DIAGBARCODE values, then the MONITOR values, one a line, to PATH.
            if (!rest.isEmpty()) {
                QFile f(rest);
                if (f.open(QIODevice::WriteOnly)) {
                    for (const QString& v : sim.diagBarcodesSent())
                        f.write(v.toLatin1() + "\n");
                    for (const QString& v : sim.diagMonitorSent())
                        f.write(v.toLatin1() + "\n");
                }
            }
            std::printf("DIAG %lld %lld %lld %lld\n", (long long)sim.diagFramesSent(), (long long)sim.diagBytesSent(),
                        (long long)sim.diagBarcodesSent().size(), (long long)sim.diagMonitorSent().size());
        }
        std::fflush(stdout);
    };
    QByteArray pending;
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buf[4096];
        const ssize_t n = ::read(0, buf, sizeof buf);
        if (n <= 0) {
            input.setEnabled(false); // standard input closed
            if (!pending.trimmed().isEmpty())
                command(pending.trimmed());
            pending.clear();
            return;
        }
        pending.append(buf, n);
        for (qsizetype eol; (eol = pending.indexOf('\n')) >= 0;) {
            const QByteArray line = pending.left(eol).trimmed();
            pending.remove(0, eol + 1);
            command(line);
        }
    });
    return app.exec();
}
