// Full retrieve and full save of 999 parameters through libTessway against
// the simulated scanner: over loopback TCP, and over a pty with the
// simulator pacing its output at 57600 baud (10 bits a byte). Each run is
// printed beside the simulator's own service time and the wire time of the
// bytes exchanged; on the paced pty the ratio to the paced wire time shows
// the program's own overhead (1.0 = none).
#include "commlink.h"
#include "globals.h"
#include "retrieve.h"
#include "save.h"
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

// Bytes of the frames of these payloads (8 bytes of framing each).
qint64 FrameBytes(const QStringList& payloads)
{
    qint64 n = 0;
    for (const QString& p : payloads)
        n += p.size() + 8;
    return n;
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
void Print(const char* what, const char* transport, qint64 elapsedNs, qint64 ourCpuNs, qint64 simServiceNs,
           qint64 toScanner, qint64 fromScanner, bool paced)
{
    const double ms = double(elapsedNs) / 1e6;
    const double wireAll = WireMs(toScanner + fromScanner, kBaud);
    const double wireOut = WireMs(fromScanner, kBaud);
    std::printf("%-8s %-18s %9.1f ms | sim service %7.1f ms | bytes to/from scanner %7lld/%7lld | "
                "wire@57600 both %8.1f ms, scanner->PC %8.1f ms",
                what, transport, ms, double(simServiceNs) / 1e6, (long long)toScanner, (long long)fromScanner, wireAll,
                wireOut);
    std::printf(" | our CPU %7.1f ms", double(ourCpuNs) / 1e6);
    if (paced)
        std::printf(" | ratio to paced wire %.3f", ms / wireOut);
    std::printf("\n");
}

bool RunOne(bool pty, bool pacedTcp = false)
{
    ScannerSim sim;
    sim.setParams(MakeParams());
    const char* transport = pty ? "pty (paced 57600)" : pacedTcp ? "TCP (paced 57600)" : "loopback TCP";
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
    QStringList fromScanner;
    for (int i = 0; i < gParams.Count; ++i)
        fromScanner << gParams.Names[i] + "=" + gParams.Values[i];
    Print("retrieve", transport, ns, cpu - (sim.serviceNanos() - service0), sim.serviceNanos() - service0, sim.rawReceived().size(),
          FrameBytes(fromScanner) + sim.acksSent(), paced);

    // Save of the whole set.
    sim.clearLog();
    const int acks0 = sim.acksSent();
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
    QStringList echoes = sent.mid(0, kParams);
    echoes << QStringLiteral("SAVEHEAD=OK");
    Print("save", transport, ns, cpu - (sim.serviceNanos() - service0), sim.serviceNanos() - service0, sim.rawReceived().size(),
          FrameBytes(echoes) + (sim.acksSent() - acks0), paced);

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
    if (!InitCommLink()) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(CommLibPath()));
        return 1;
    }
    std::printf("Full retrieve and save of %d parameters against the simulated scanner\n", kParams);
    // The paced TCP run tells the serial link's own read latency apart.
    const bool ok = RunOne(false) && RunOne(true) && RunOne(false, true);
    CloseCommLink();
    return ok ? 0 : 1;
}
