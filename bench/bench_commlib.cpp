// Tessway against the simulated scanner: framed round trips per second
// (send, ACK, reply frame) over loopback TCP and over a pty, unpaced and
// with the simulator modelling a 57600-baud line (10 bits a byte), and the
// CPU that an idle open COM port costs over 10 s.
//
// On the modelled line both directions take wire time (the simulator gets
// the command, and the program the reply, at the end of each byte's 10 bit
// times; see tests/sim/sim_channel.h). One round trip at a time, so the
// wire time of every byte that crossed, counted at the simulator, is the
// least a run can take: the ratio to it (1.00 = none) and the time beyond it
// per round trip are the overhead of the library, the pty and the
// simulator (whose own service time is printed too).
#include "scanner_sim.h"
#include "tessway/tessway.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr uint32_t kSize = 32767;
uint8_t gBuffer[kSize + 1];

QEventLoop* gLoop = nullptr;
int gLeft = 0;
int gTimeouts = 0;
const QByteArray kPayload = QByteArrayLiteral("SCANARMREV=");

// Each reply frame sends the next command from inside the callback, so the
// measured time is the link's own (no polling anywhere).
extern "C" void onReceive(int32_t code)
{
    if (code == 0)
        ++gTimeouts;
    if (code >= 2 || code == 0) {
        if (--gLeft > 0)
            Dll_SendPkg(kPayload.constData(), uint8_t(kPayload.size()), 0);
        else if (gLoop)
            gLoop->quit();
    }
}

qint64 cpuMicros()
{
    rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000000LL + ru.ru_utime.tv_usec + ru.ru_stime.tv_usec;
}

void roundTrips(const char* label, ScannerSim& sim, int count, int baud)
{
    sim.clearLog();
    QEventLoop loop;
    gLoop = &loop;
    gLeft = count;
    gTimeouts = 0;
    QElapsedTimer clock;
    clock.start();
    Dll_SendPkg(kPayload.constData(), uint8_t(kPayload.size()), 0);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    gLoop = nullptr;
    const double secs = clock.nsecsElapsed() / 1e9;
    const int done = count - gLeft;
    std::printf("%-28s %6d round trips in %7.3f s: %8.0f /s, %6.1f us each", label, done, secs, done / secs,
                secs * 1e6 / qMax(1, done));
    if (baud > 0) {
        // Command 19 bytes, ACK and reply 22: 41 bytes a round trip.
        const qint64 bytes = sim.rawReceived().size() + sim.bytesSent();
        const double wire = double(bytes) * 10.0 / baud;
        std::printf(", %lld bytes, wire time %.3f s (ratio %.3f, %.1f us/round trip beyond)", (long long)bytes, wire,
                    secs / wire, (secs - wire) * 1e6 / qMax(1, done));
    }
    std::printf(", simulator %.1f us/call%s\n", sim.serviceNanos() / 1e3 / qMax<qint64>(1, sim.serviceCalls()),
                gTimeouts ? " TIMEOUTS!" : "");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!Dll_InitDllObjs(onReceive, gBuffer, kSize)) {
        std::fprintf(stderr, "Dll_InitDllObjs failed\n");
        return 1;
    }
    ScannerSim sim;
    sim.setParams({{QStringLiteral("SCANARMREV"), QStringLiteral("42")}});

    if (!sim.listenTcp(QHostAddress::LocalHost, 0)
        || !Dll_OpenConnection("127.0.0.1", sim.tcpPort(), 1000)) {
        std::fprintf(stderr, "TCP connect to the simulator failed\n");
        return 1;
    }
    roundTrips("loopback TCP", sim, 20000, 0);
    Dll_CloseConnection();

    if (!sim.openPty()) {
        std::fprintf(stderr, "no pty\n");
        return 1;
    }
    qputenv("OVRIN_COM9", sim.ptyPath().toLocal8Bit());
    if (!Dll_OpenComPort(8, 3, 0, 8, 0)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(sim.ptyPath()));
        return 1;
    }
    roundTrips("pty, unpaced", sim, 20000, 0);
    sim.setBaud(57600);
    roundTrips("pty, line at 57600 baud", sim, 200, 57600);
    sim.setBaud(0);

    // An open COM port with nothing on the line.
    QEventLoop idle;
    QTimer::singleShot(10000, Qt::PreciseTimer, &idle, &QEventLoop::quit);
    const qint64 cpu0 = cpuMicros();
    QElapsedTimer wall;
    wall.start();
    idle.exec();
    const qint64 cpu = cpuMicros() - cpu0;
    std::printf("idle open COM port: %.1f ms CPU in %.1f s (%.3f %%)\n", cpu / 1e3, wall.elapsed() / 1e3,
                100.0 * cpu / 1e3 / qMax<qint64>(1, wall.elapsed()));
    Dll_CloseComPort();
    return 0;
}
