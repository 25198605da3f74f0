// Burn of a 512-KiB image into the simulated unit, which paces every byte at
// its rate (115200 baud after the switch, 10 bits a byte). Prints the time
// the burn took beside the wire time of the bytes exchanged: a ratio near 1
// means no idle gaps of the loader's own between blocks.
#include "boot_unit.h"
#include "ferrovin.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    constexpr int kBlocks = 512;
    constexpr int kPort = 61;

    // A new-layout image: layout CRC at 992, bytes 992 and 993 taken as 0.
    QByteArray image(kBlocks * 1024, 0);
    QRandomGenerator gen(42);
    for (auto& c : image)
        c = char(gen.generate() & 0xFF);
    ovrinsim::BootUnit::stampLayoutCrc(image);

    QTemporaryDir dir;
    const QString file = dir.filePath("burn.img");
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(image) != image.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }

    ovrinsim::BootUnit unit;
    QString why;
    if (!unit.open(&why)) {
        std::fprintf(stderr, "no pty: %s\n", qPrintable(why));
        return 1;
    }
    unit.setLayout(ovrinsim::BootLayout::New);
    unit.setFlash(QByteArray(), image.size());
    unit.setPaced(true);
    qputenv("OVRIN_COM" + QByteArray::number(kPort), unit.devicePath().toLocal8Bit());

    caldrix::Ferrovin loader;
    loader.setProperty("CommPortNumber", kPort);
    loader.setProperty("Baud", "115200");
    loader.setProperty("FileNamePath", file);

    QElapsedTimer clock;
    clock.start();
    const bool ok = loader.Burn(1);
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (!ok || unit.flash() != image) {
        std::fprintf(stderr, "burn failed: %s\n", qPrintable(loader.errorDescription()));
        return 1;
    }
    const double wire = unit.wireSeconds();
    std::printf("bench_burn: 512 KiB burn at 115200 baud (paced unit)\n");
    std::printf("  bytes to unit      %lld\n", static_cast<long long>(unit.bytesIn()));
    std::printf("  bytes from unit    %lld\n", static_cast<long long>(unit.bytesOut()));
    std::printf("  wire time          %.3f s\n", wire);
    std::printf("  burn took          %.3f s\n", seconds);
    std::printf("  ratio              %.3f\n", seconds / wire);
    std::printf("  loader's own gaps  %.3f s (reply received to next request sent, summed)\n",
                unit.peerGapSeconds());
    return 0;
}
