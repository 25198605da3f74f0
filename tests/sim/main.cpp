// ovrin-sim: the simulated scanner as a program for manual runs.
//
//   ovrin-sim [--tcp ADDR:PORT] [--pty] [--params FILE.pam] [--baud N] [--password TEXT] [--silent]
//
// Prints "TCP <addr>:<port>" and/or "PTY <slave path>" once it listens, then
// serves until killed. With --pty, point a COM port at the path:
// OVRIN_COM1=<path>. --silent accepts every frame and never answers one.
// A line "stats" on standard input prints "STATS <bytes received> <bytes
// sent> <frames received>" (for benchmarks that run the simulator apart);
// "diag [PATH]" prints "DIAG <frames> <bytes> <codes> <monitor lines>" of the
// diagnostic stream and writes the codes and monitor lines sent to PATH;
// "drop" closes the link as a scanner that goes away (the TCP client, the
// pty) and prints "DROPPED <CLOCK_MONOTONIC nanoseconds just after>".
// --diag-interval MS and --diag-flood pace the stream that DIAGENABLE starts.
#include "scanner_sim.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <QSocketNotifier>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser cl;
    cl.setApplicationDescription(QStringLiteral("Simulated Ovrin scanner"));
    cl.addHelpOption();
    const QCommandLineOption tcp(QStringLiteral("tcp"), QStringLiteral("Listen on ADDR:PORT (port 0: any free port)."),
                                 QStringLiteral("ADDR:PORT"));
    const QCommandLineOption pty(QStringLiteral("pty"), QStringLiteral("Open a pseudo-terminal and print its path."));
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
    cl.addOptions({tcp, pty, params, baud, password, silent, diagInterval, diagFlood});
    cl.process(app);

    if (!cl.isSet(tcp) && !cl.isSet(pty)) {
        std::fprintf(stderr, "ovrin-sim: give --tcp ADDR:PORT and/or --pty\n");
        return 2;
    }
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
    if (cl.isSet(pty)) {
        if (!sim.openPty()) {
            std::fprintf(stderr, "ovrin-sim: cannot open a pty\n");
            return 1;
        }
        std::printf("PTY %s\n", qPrintable(sim.ptyPath()));
    }
    std::fflush(stdout);

    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&sim, &input] {
        char line[64];
        const ssize_t n = ::read(0, line, sizeof line - 1);
        if (n <= 0) {
            input.setEnabled(false); // standard input closed
            return;
        }
        line[n] = 0;
        if (std::strncmp(line, "stats", 5) == 0) {
            std::printf("STATS %lld %lld %lld\n", (long long)sim.rawReceived().size(), (long long)sim.bytesSent(),
                        (long long)sim.wireLog().size());
            std::fflush(stdout);
        }
        if (std::strncmp(line, "drop", 4) == 0) {
            sim.dropLink();
            timespec ts {};
            clock_gettime(CLOCK_MONOTONIC, &ts);
            std::printf("DROPPED %lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
            std::fflush(stdout);
        }
        if (std::strncmp(line, "diag", 4) == 0) {
            // "diag": counts of the diagnostic stream; "diag PATH": also the
            // DIAGBARCODE values, then the MONITOR values, one a line, to PATH.
            const QString path = QString::fromLocal8Bit(line + 4).trimmed();
            if (!path.isEmpty()) {
                QFile f(path);
                if (f.open(QIODevice::WriteOnly)) {
                    for (const QString& v : sim.diagBarcodesSent())
                        f.write(v.toLatin1() + "\n");
                    for (const QString& v : sim.diagMonitorSent())
                        f.write(v.toLatin1() + "\n");
                }
            }
            std::printf("DIAG %lld %lld %lld %lld\n", (long long)sim.diagFramesSent(), (long long)sim.diagBytesSent(),
                        (long long)sim.diagBarcodesSent().size(), (long long)sim.diagMonitorSent().size());
            std::fflush(stdout);
        }
    });
    return app.exec();
}
