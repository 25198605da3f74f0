// Full retrieve and full save of 999 parameters through libTessway against
// the simulated scanner: over loopback TCP, and over a pty (and TCP) with the
// simulator modelling a serial line at 57600 baud, 10 bits a byte. Each run
// is printed beside the simulator's own service time and the wire time of
// the bytes exchanged.
//
// What the ratio measures: the simulator models the line both ways (its
// output reaches the program, and the program's bytes reach the simulator,
// only at the end of each byte's wire time; see tests/sim/sim_channel.h), as
// a real line does. The protocol is strictly one exchange at a time, so no
// run can take less than the wire time of every byte that crossed, counted
// at the simulator: the bytes it received and the bytes it wrote. Time
// beyond that is ours (program, library, pty) plus the simulator's service
// time, printed beside it; "ratio to wire" 1.000 means no overhead at all,
// and "beyond wire" gives the overhead itself, in all and per exchange. Of
// that, "program's reaction" is the time from the simulator writing the last
// byte of a reply to its reading the program's next command: the program,
// the library and the pty both ways; the rest is the simulator's (its
// service time and its wake-ups). "our CPU" is the process's CPU less the
// simulator's service time; on the modelled line it also holds the
// simulator's wake-up for every byte both ways and the program's read of
// every byte, so there it is no measure of the program alone.
#include "common/dialogs.h"
#include "connection/commlink.h"
#include "connection/exchangeclock.h"
#include "model/globals.h"
#include "connection/retrieve.h"
#include "connection/save.h"
#include "scanner_sim.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>

#include <cstdio>
#include <ctime>

namespace {

constexpr int kParams = 999;
constexpr int kBaud = 57600;

ovrinsim::ParamList MakeParams()
{
    ovrinsim::ParamList p;
    p.append({QStringLiteral("SCANARMREV"), QStringLiteral("42")});
    for (int i = 1; i < kParams; ++i)
        p.append({QStringLiteral("PARAM%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("%1").arg(i * 37 % 100000)});
    return p;
}

qint64 CpuNs()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

double WireMs(qint64 bytes, int baud)
{
    return double(bytes) * 10.0 * 1000.0 / double(baud);
}

// ourCpuNs: CPU time of the process (program, library and simulator share
// it) less the simulator's service time.
// exchanges: commands the program sent (each waits for its reply).
void Print(const char* what, const char* transport, qint64 elapsedNs, qint64 ourCpuNs, qint64 simServiceNs,
           const ScannerSim& sim, int exchanges, bool paced)
{
    const qint64 toScanner = sim.rawReceived().size();
    const qint64 fromScanner = sim.bytesSent();
    const double ms = double(elapsedNs) / 1e6;
    const double wire = WireMs(toScanner + fromScanner, kBaud);
    std::printf("%-8s %-18s %9.1f ms | sim service %6.1f ms | bytes to/from scanner %6lld/%6lld | "
                "wire@57600 %7.1f ms | our CPU %6.1f ms",
                what, transport, ms, double(simServiceNs) / 1e6, (long long)toScanner, (long long)fromScanner, wire,
                double(ourCpuNs) / 1e6);
    if (paced) {
        std::printf(" | ratio to wire %.3f, beyond wire %6.1f ms (%5.1f us/exchange", ms / wire, ms - wire,
                    (ms - wire) * 1e3 / qMax(1, exchanges));
        // From the last byte of a reply written to the next command read.
        std::printf(", of it program's reaction %5.1f us)", double(sim.peerGapNanos()) / 1e3 / qMax(1, exchanges));
    }
    std::printf("\n");
}

bool RunOne(bool pty, bool pacedTcp = false)
{
    ScannerSim sim;
    sim.setParams(MakeParams());
    const char* transport = pty ? "pty (line 57600)" : pacedTcp ? "TCP (line 57600)" : "loopback TCP";
    const bool paced = pty || pacedTcp;
    if (pty) {
        if (!sim.openPty()) {
            std::fprintf(stderr, "no pty\n");
            return false;
        }
        sim.setBaud(kBaud);
        qputenv("OVRIN_COM16", sim.ptyPath().toLocal8Bit());
        if (!gCommLib.OpenComPort(15, 3, 0, 8, 0)) {
            std::fprintf(stderr, "cannot open the pty\n");
            return false;
        }
        gConnected = ConnSerial;
    } else {
        if (pacedTcp)
            sim.setBaud(kBaud);
        if (!sim.listenTcp(QHostAddress(QStringLiteral("127.0.0.1")), 0)
            || !gCommLib.OpenConnection("127.0.0.1", sim.tcpPort(), 1000)) {
            std::fprintf(stderr, "cannot connect over TCP\n");
            return false;
        }
        gConnected = ConnNetwork;
    }

    // Retrieve.
    sim.clearLog();
    qint64 service0 = sim.serviceNanos();
    qint64 cpu0 = CpuNs();
    QElapsedTimer t;
    t.start();
    const bool ok = RetrieveAllFromScanner();
    qint64 ns = t.nsecsElapsed();
    qint64 cpu = CpuNs() - cpu0;
    if (!ok || gParams.Count != kParams + 1) {
        std::fprintf(stderr, "retrieve failed (%d entries)\n", gParams.Count);
        return false;
    }
    Print("retrieve", transport, ns, cpu - (sim.serviceNanos() - service0), sim.serviceNanos() - service0, sim,
          int(sim.wireLog().size()), paced);

    // Save of the whole set.
    sim.clearLog();
    service0 = sim.serviceNanos();
    cpu0 = CpuNs();
    t.restart();
    SaveParamsToScanner(gParams);
    ns = t.nsecsElapsed();
    cpu = CpuNs() - cpu0;
    const QStringList sent = sim.wireLogText();
    if (sent.size() != kParams + 1 || sent.last() != QLatin1String("SAVEHEAD")) {
        std::fprintf(stderr, "save failed (%lld commands)\n", (long long)sent.size());
        return false;
    }
    Print("save", transport, ns, cpu - (sim.serviceNanos() - service0), sim.serviceNanos() - service0, sim,
          int(sent.size()), paced);

    if (pty)
        gCommLib.CloseComPort();
    else
        gCommLib.CloseConnection();
    gConnected = ConnNone;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    SetCommLibPath(QCoreApplication::applicationDirPath() + QStringLiteral("/libTessway.so"));
    // The exchange's time-outs and the waits' tick, as in the program.
    ExchangeClock exchange;
    if (!InitCommLink()) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(CommLibPath()));
        return 1;
    }
    // A box (an error of a retrieve or a save) fails the run: printed and
    // answered, never left waiting for a person.
    int boxes = 0;
    setDialogResponder([&boxes](const DialogRequest& r) {
        std::fprintf(stderr, "box: %s\n", qPrintable(r.text));
        ++boxes;
        DialogAnswer a;
        a.result = r.kind == DialogRequest::Message ? r.defaultButton : MsgResult::Cancel;
        return a;
    });
    std::printf("Full retrieve and save of %d parameters against the simulated scanner\n", kParams);
    // The paced TCP run tells the serial link's own read latency apart.
    const bool ok = RunOne(false) && RunOne(true) && RunOne(false, true);
    CloseCommLink();
    setDialogResponder({});
    return ok && boxes == 0 ? 0 : 1;
}
