// Tessway against the simulated scanner: framed round trips per second
// (send, ACK, reply frame) over loopback TCP and over a pty, unpaced and
// paced at 57600 baud (10 bits a byte, beside the wire time of the bytes),
// and the CPU that an idle open COM port costs over 10 s.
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
        // Only the simulator's output is paced (a pty ignores the rate):
        // ACK and "SCANARMREV=42" framed, 22 bytes a round trip.
        const double wire = done * 22.0 * 10.0 / baud;
        std::printf(", paced wire time %.3f s (ratio %.2f)", wire, secs / wire);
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
    roundTrips("pty, paced at 57600 baud", sim, 200, 57600);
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
