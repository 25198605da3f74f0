// The firmware-update page's serial path end to end: the program connected
// to the simulated scanner on a pty through libTessway.so, "REBOOT", the COM
// port handed to the loader control from libCaldrix.so, and the simulated
// boot loader answering on the same COM port.
#include "firmware_fixture.h"

#include "boot_unit.h"
#include "connection/commlink.h"
#include "scanner_sim.h"

#include <QLabel>
#include <QPushButton>
#include <QSerialPort>

using namespace fwtest;

namespace {

constexpr int kPort = 9; // COM9 of this test

const QString kCompleted = QStringLiteral("Completed.  You will need to reconnect to the Ovrin.");

// A new-layout image the loader accepts: the layout CRC at 992.
QByteArray LoaderImage(int blocks, int seed)
{
    QByteArray b = Pattern(qsizetype(blocks) * 1024, seed);
    for (int i = 0; i < 16; ++i)
        b[144 + i] = char(0xA0 + i);
    ovrinsim::BootUnit::stampLayoutCrc(b);
    return b;
}

void PointComAt(const QString& device)
{
    qputenv(("OVRIN_COM" + QByteArray::number(kPort)).constData(), device.toLocal8Bit());
}

} // namespace

class FerrovinSerial : public FerrovinPage {
protected:
    void SetUp() override
    {
        FerrovinPage::SetUp();
        if (HasFatalFailure())
            return;
        SetCommLibPath(QCoreApplication::applicationDirPath() + QStringLiteral("/libTessway.so"));
        ASSERT_TRUE(InitCommLink());
        ASSERT_TRUE(sim.openPty());
        QString why;
        ASSERT_TRUE(unit.open(&why)) << why.toStdString();
        unit.setLayout(ovrinsim::BootLayout::New);
        PointComAt(sim.ptyPath());
        ASSERT_NE(gCommLib.OpenComPort(uint8_t(kPort - 1), 3, 0, 8, 0), 0);
        gConnected = ConnSerial;
        gComPortIndex = kPort - 1;
        // The scanner reboots into its boot loader, which the COM port then reaches.
        QObject::connect(&sim, &ScannerSim::payloadReceived, [this](const QByteArray& p) {
            if (p == "REBOOT")
                PointComAt(unit.devicePath());
        });
        // No clip files anywhere: the animation is the program's own.
        gAppDir = local.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        CloseCommLink();
        FerrovinPage::TearDown();
    }

    // The COM port is free: another program can open it now.
    static bool PortFree(const QString& device)
    {
        QSerialPort p(device);
        const bool ok = p.open(QIODevice::ReadWrite);
        p.close();
        return ok;
    }

    ScannerSim sim;
    ovrinsim::BootUnit unit;
};

TEST_F(FerrovinSerial, BurnRebootsAndHandsTheComPortToTheLoader)
{
    const QByteArray image = LoaderImage(32, 7);
    unit.setFlash(QByteArray(), 32 * 1024);
    ASSERT_TRUE(WriteAll(local.filePath("fw.img"), image));
    Show();
    QList<int> connectedDuring;
    QObject::connect(&unit, &ovrinsim::BootUnit::frameHandled, [&] { connectedDuring << gConnected; });
    dialogs.answer(MsgResult::Ok, local.filePath("fw.img"));
    dialogs.answer(MsgResult::Ok);
    page->cmdBurn->click(); // the whole task runs inside the click
    ASSERT_TRUE(WaitForEnd());

    EXPECT_EQ(sim.wireLogText(), QStringList{"REBOOT"});
    EXPECT_EQ(unit.flash().left(image.size()), image);
    EXPECT_TRUE(unit.bootedFromFlash());
    EXPECT_EQ(unit.rate(), 115200);
    ASSERT_FALSE(connectedDuring.isEmpty());
    EXPECT_EQ(connectedDuring.last(), ConnLoader);
    EXPECT_EQ(page->StageLog(), (QStringList{"Loading", "Complete"}));
    EXPECT_EQ(Boxes(), QStringList{kCompleted});
    QList<int> values = services->values();
    ASSERT_GE(values.size(), 3);
    EXPECT_EQ(values[values.size() - 2], 100);
    EXPECT_EQ(values.last(), 0);
    EXPECT_EQ(services->looks, (QList<int>{1, 0}));
    // Locked while the loader ran, unlocked by the ending.
    EXPECT_TRUE(services->progress.first().busy);
    EXPECT_FALSE(services->busy);
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_TRUE(PortFree(unit.devicePath()));
    EXPECT_TRUE(page->cmdBurn->isEnabled());
    EXPECT_EQ(host.selected, "Connect");
}

TEST_F(FerrovinSerial, ExtractReadsTheFlashIntoTheFile)
{
    const QByteArray flash = LoaderImage(24, 8);
    unit.setFlash(flash, 24 * 1024);
    Show();
    const QString target = local.filePath("flash.img");
    dialogs.answer(MsgResult::Ok, target);
    dialogs.answer(MsgResult::Ok);
    page->cmdExtract->click();
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(ReadAll(target), flash);
    EXPECT_EQ(page->StageLog(), (QStringList{"Extracting", "Complete"}));
    EXPECT_EQ(Boxes(), QStringList{kCompleted});
    EXPECT_EQ(gConnected, ConnNone);
}

TEST_F(FerrovinSerial, FailedTaskShowsTheLoadersReasonAndReleasesThePort)
{
    ASSERT_TRUE(WriteAll(local.filePath("empty.img"), QByteArray()));
    Show();
    dialogs.answer(MsgResult::Ok, local.filePath("empty.img"));
    dialogs.answer(MsgResult::Ok);
    page->cmdBurn->click();
    ASSERT_TRUE(WaitForEnd());
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_EQ(Boxes()[0], "An error occured while atempting to burn the flash (File is empty.).  You will "
                          "need to reconnect to the Ovrin.");
    EXPECT_EQ(LastIcon(), MsgIcon::Critical);
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_TRUE(PortFree(unit.devicePath()));
    EXPECT_TRUE(PortFree(sim.ptyPath()));
    EXPECT_EQ(services->values().last(), 0);
    EXPECT_TRUE(page->cmdBurn->isEnabled());
    EXPECT_TRUE(page->lblTask->text().isEmpty());
}

TEST_F(FerrovinSerial, UnconfirmedRebootKeepsTheConnection)
{
    sim.faults().unanswered.insert("REBOOT");
    ASSERT_TRUE(WriteAll(local.filePath("fw.img"), LoaderImage(4, 9)));
    Show();
    for (bool burn : {true, false}) {
        SCOPED_TRACE(burn);
        dialogs.clear();
        host.shownPages.clear();
        dialogs.answer(MsgResult::Ok, local.filePath("fw.img"));
        dialogs.answer(MsgResult::Ok);
        (burn ? page->cmdBurn : page->cmdExtract)->click();
        // Acknowledged without a reply: the exchange shows nothing itself.
        EXPECT_EQ(Boxes(), QStringList{"Please make a serial connection to the Ovrin."});
        EXPECT_EQ(LastIcon(), burn ? MsgIcon::Information : MsgIcon::Critical);
        EXPECT_EQ(host.shownPages, QStringList{"Connect"});
        EXPECT_EQ(gConnected, ConnSerial);
        EXPECT_TRUE(page->cmdBurn->isEnabled());
        EXPECT_EQ(unit.reboots(), 0);
    }
}

TEST_F(FerrovinSerial, PageSwitchedAwayDuringTheLoaderTaskNeverCrashes)
{
    const QByteArray image = LoaderImage(16, 10);
    unit.setFlash(QByteArray(), 16 * 1024);
    ASSERT_TRUE(WriteAll(local.filePath("fw.img"), image));
    Show();
    QPointer<QObject> loader = page->Ferrovin;
    // Half-way through the task the user picks another page.
    int frames = 0;
    QObject::connect(&unit, &ovrinsim::BootUnit::frameHandled, [&] {
        if (++frames == 20 && page) {
            page->hide();
            page->QueryUnload();
            page->deleteLater();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    });
    dialogs.answer(MsgResult::Ok, local.filePath("fw.img"));
    dialogs.answer(MsgResult::Ok);
    QPointer<QPushButton> burn = page->cmdBurn;
    burn->click();
    EXPECT_FALSE(page);
    // The task ran to its end and the program was told and put right.
    EXPECT_EQ(unit.flash().left(image.size()), image);
    EXPECT_EQ(Boxes().size(), 1);
    EXPECT_EQ(Boxes().last(), kCompleted);
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_EQ(services->values().last(), 0);
    EXPECT_FALSE(services->busy);
    EXPECT_EQ(host.shownPages, QStringList{"Connect"});
    // Given back once the call has returned (no event loop runs the test, so
    // the deferred deletion is delivered by hand).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(loader);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
