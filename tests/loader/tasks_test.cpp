// The three tasks end to end against the simulated unit on a pty.
#include "loader_fixture.h"

#include "protocol.h"

using namespace loadertest;
using caldrix::errorNumber;


class LoaderTask : public UnitFixture
{
};

// Burns a 256-block new-layout image at interval 1. The expected log is built as one Progress and
// one UploadProgress pair for each percent from 1 to 100, in that order, between TaskStarted and
// TaskComplete. Any skipped, repeated or reordered percent fails the comparison.
TEST_F(LoaderTask, BurnWritesTheImageWithProgressInOrder)
{
    const QByteArray image = newImage(256);
    useImage(image);
    unit->setLayout(ovrinsim::BootLayout::New);

    EXPECT_TRUE(control->Burn(1)) << error();
    EXPECT_EQ(control->errorNumber(), 0);
    EXPECT_EQ(unit->flash(), image);
    EXPECT_TRUE(unit->bootedFromFlash());
    // The unit ends at the 115200 rate set on the control in SetUp, so the task's baud switch
    // reached it.
    EXPECT_EQ(unit->rate(), 115200);

    QStringList expected{"TaskStarted"};
    for (int p = 1; p <= 100; ++p)
        expected << QString("Progress %1").arg(p) << QString("UploadProgress %1").arg(p);
    expected << "TaskComplete";
    EXPECT_EQ(log.events, expected);
    // The port is given back.
    EXPECT_FALSE(control->link().isOpen());
}

// Same burn with the old layout, where the image is identified by "KV7215" and a CRC at 16 rather
// than the layout CRC at 992.
TEST_F(LoaderTask, BurnOfAnOldLayoutImage)
{
    const QByteArray image = oldImage(256);
    useImage(image);
    unit->setLayout(ovrinsim::BootLayout::Old);
    EXPECT_TRUE(control->Burn(1)) << error();
    EXPECT_EQ(unit->flash(), image);
    EXPECT_TRUE(unit->bootedFromFlash());
}

TEST_F(LoaderTask, BurnWithoutProgressWhenTheIntervalIsOutOfRange)
{
    const QByteArray image = newImage(16);
    useImage(image);
    // Each interval here (above 100, negative, zero) yields only the two task events. The flash is
    // erased before every burn so each burn must write the image again.
    for (int interval : {150, -1, 0}) {
        log.events.clear();
        unit->setFlash(QByteArray(), 16 * 1024);
        EXPECT_TRUE(control->Burn(interval)) << error();
        EXPECT_EQ(unit->flash(), image);
        EXPECT_EQ(log.events, (QStringList{"TaskStarted", "TaskComplete"})) << interval;
        // The caller's own variable is set to 0 as well.
        int variable = interval;
        unit->setFlash(QByteArray(), 16 * 1024);
        // Called through tasks() with an int lvalue, so the task can write the interval back; the
        // expectation after it shows that each out-of-range value is stored as 0.
        ASSERT_NO_THROW(control->tasks().burn(variable));
        EXPECT_EQ(variable, 0) << interval;
    }
}

TEST_F(LoaderTask, BurnOfAStorageThatHoldsTheImageSendsNoBlocks)
{
    const QByteArray image = newImage(32);
    useImage(image);
    // Flash already holds the image, and with preloading each reboot copies it into storage, so
    // the storage CRC matches the file from the start.
    unit->setFlash(image, 32 * 1024);
    unit->setStoragePreloaded(true);
    EXPECT_TRUE(control->Burn(1)) << error();
    // None of the four types (store and block-CRC query, in one- and two-byte form) was handled,
    // yet one burn still happened.
    EXPECT_EQ(unit->count(0x11) + unit->count(0x31) + unit->count(0x12) + unit->count(0x32), 0);
    EXPECT_EQ(unit->burns(), 1);
    EXPECT_EQ(log.events, (QStringList{"TaskStarted", "TaskComplete"}));
}

TEST_F(LoaderTask, ChunkedBurnBurnsEveryWindowInTurn)
{
    const QByteArray image = newImage(256, 5);
    useImage(image);
    // NewLimited with 64 blocks of storage: a 256-block image has to go out in four windows of 64,
    // each burnt before the next is stored.
    unit->setLayout(ovrinsim::BootLayout::NewLimited);
    unit->setMaxBlocks(64);
    EXPECT_TRUE(control->Burn(1)) << error();
    EXPECT_EQ(unit->flash(), image);
    EXPECT_EQ(unit->burntRanges(), (QList<QPair<int, int>>{{0, 64}, {64, 128}, {128, 192}, {192, 256}}));
    // No progress events on this path.
    EXPECT_EQ(log.events, (QStringList{"TaskStarted", "TaskComplete"}));
}

TEST_F(LoaderTask, ChunkedBurnNeverBurnsAWindowWithAFailedStore)
{
    const QByteArray image = newImage(128, 6);
    useImage(image);
    unit->setLayout(ovrinsim::BootLayout::NewLimited);
    unit->setMaxBlocks(64);
    unit->setFlash(QByteArray(), 128 * 1024);
    // The unit drops the first three stores but still answers them with the CRC its storage holds.
    // The expected ranges have no repeated window, so each failed block was sent again before its
    // window was burnt.
    unit->faults.storeFailures = 3;
    EXPECT_TRUE(control->Burn(1)) << error();
    // Every window reached the flash whole.
    EXPECT_EQ(unit->flash(), image);
    EXPECT_EQ(unit->burntRanges(), (QList<QPair<int, int>>{{0, 64}, {64, 128}}));
}

TEST_F(LoaderTask, ChunkedBurnRetriesAWindowWhoseBurnWentUnanswered)
{
    const QByteArray image = newImage(128, 7);
    useImage(image);
    unit->setLayout(ovrinsim::BootLayout::NewLimited);
    unit->setMaxBlocks(64);
    unit->setFlash(QByteArray(), 128 * 1024);
    // The first burn reply is dropped, and the control waits a whole time-out before giving up on
    // it; scaling time-outs by 0.03 keeps that wait short.
    shortenTimeouts(0.03);
    unit->faults.dropFirstReplyTo = 0x18;  // BURN FLASH WITH STORAGE
    EXPECT_TRUE(control->Burn(1)) << error();
    EXPECT_EQ(unit->flash(), image);
    // Window 0..64 appears twice: the unit burnt it, but with no answer the control issued the
    // burn again before moving on to 64..128.
    EXPECT_EQ(unit->burntRanges(), (QList<QPair<int, int>>{{0, 64}, {0, 64}, {64, 128}}));
}

TEST_F(LoaderTask, ExtractWritesTheFlashToTheFile)
{
    struct Case
    {
        const char* name;
        ovrinsim::BootLayout layout;
        QByteArray flash;
        // Whole flash size, not the image size: 96 blocks in a 128-block flash, 200 blocks in
        // 0x40000 (256 blocks). The file must hold every flash byte, including the 0xFF fill past
        // the image.
        qint64 flashSize;
    };
    const Case cases[] = {
        {"new layout", ovrinsim::BootLayout::New, newImage(96, 11), 128 * 1024},
        {"old layout", ovrinsim::BootLayout::Old, oldImage(200, 12), 0x40000},
    };
    for (const Case& c : cases) {
        log.events.clear();
        unit->setLayout(c.layout);
        unit->setFlash(c.flash, c.flashSize);
        const QString out = path(QString(c.name) + ".img");
        control->setProperty("FileNamePath", out);
        EXPECT_TRUE(control->ExtractImage(1)) << c.name << error();
        EXPECT_EQ(readFile(out), unit->flash()) << c.name;
        EXPECT_EQ(readFile(out).size(), c.flashSize) << c.name;
        EXPECT_EQ(log.events.first(), "TaskStarted");
        EXPECT_EQ(log.events.last(), "TaskComplete");
        // Whatever progress comes in between, the last one before TaskComplete must be
        // DownloadProgress 100.
        EXPECT_EQ(log.events.mid(1, log.events.size() - 2).last(), "DownloadProgress 100") << c.name;
    }
}

TEST_F(LoaderTask, BootloadRunsTheImageInRam)
{
    const QByteArray image = newImage(64, 13);
    useImage(image);
    EXPECT_TRUE(control->Bootload()) << error();
    EXPECT_EQ(unit->ramImage(), image);
    EXPECT_TRUE(unit->bootedFromRam());
    EXPECT_FALSE(unit->bootedFromFlash());
    EXPECT_EQ(log.events, (QStringList{"TaskStarted", "TaskComplete"}));
}

TEST_F(LoaderTask, BootloadIsRefusedByALimitedStorageButNotByTheNextUnit)
{
    const QByteArray image = newImage(64, 14);
    useImage(image);
    unit->setLayout(ovrinsim::BootLayout::NewLimited);
    unit->setMaxBlocks(16);
    // The burn succeeds in windows of 16, but Bootload needs the whole 64-block image in storage
    // at once and is refused.
    EXPECT_TRUE(control->Burn(1)) << error();

    EXPECT_FALSE(control->Bootload());
    EXPECT_EQ(control->errorNumber(), errorNumber(caldrix::uRamSizeFailure));
    EXPECT_EQ(control->errorDescription(), "Unit does not have enough RAM to perform serial load");
    EXPECT_EQ(control->errorSource(), "Ferrovin");
    EXPECT_FALSE(control->link().isOpen());

    // Another unit, whose storage takes the whole image, on the same port.
    ASSERT_NO_FATAL_FAILURE(newUnit());
    unit->setLayout(ovrinsim::BootLayout::New);
    EXPECT_TRUE(control->Bootload()) << error();
    EXPECT_EQ(unit->ramImage(), image);
}

TEST_F(LoaderTask, BlocksAbove255NeverGoOutInTheOneByteForm)
{
    // 512 blocks: numbers 256 to 511 cannot fit one byte. Each store's data CRC must equal the CRC
    // of the block its number names, so a truncated number would store one block's bytes under
    // another's number and fail here.
    const QByteArray image = newImage(512, 15);
    useImage(image);
    unit->setFlash(QByteArray(), 512 * 1024);
    EXPECT_TRUE(control->Burn(1)) << error();
    EXPECT_EQ(unit->flash(), image);
    // Every store names the block whose bytes it carries.
    int oneByte = 0;
    for (const auto& s : unit->stores()) {
        EXPECT_EQ(s.dataCrc, caldrix::crcOfArray(image.mid(qint64(s.block) * 1024, 1024)))
            << "form " << s.form << " block " << s.block;
        oneByte += s.form == 1;
    }
    // Exactly the 256 blocks 0..255 went in one-byte form, and 512 stores means each block was
    // stored once.
    EXPECT_EQ(oneByte, 256);
    EXPECT_EQ(unit->stores().size(), 512);
}

TEST_F(LoaderTask, TheBaudSwitchChangesTheRateAfterTheSwitchMessage)
{
    useImage(newImage(4));
    ASSERT_TRUE(control->Burn(1)) << error();
    ASSERT_NE(port, nullptr);

    // The rate at which each kind of output went out, in order.
    const QStringList seen = writeSequence();
    const QStringList expectedStart{
        "reboot @19200", "wake @57600", "type 01 @19200",   // handshake at 19200
        "type 06 @19200",                                   // the switch message
        "reboot @115200", "wake @57600", "type 01 @115200", // handshake at the new rate
        "type 15 @115200",                                  // storage CRC at the new rate
    };
    EXPECT_EQ(seen.mid(0, expectedStart.size()), expectedStart);
    // From the eleventh write on, every write is at the new rate or at the 57600 that wake bytes
    // use in the sequence above.
    for (const auto& w : port->writes.mid(10))
        EXPECT_TRUE(w.baud == 115200 || w.baud == 57600);
    // The switch message carries the rate: 115200 = 00 C2 01.
    for (const auto& f : framesWritten()) {
        if (quint8(f[3]) == 0x06) {
            // The rate goes little-endian in three bytes: 115200 is 0x01C200, so 00 C2 01.
            EXPECT_EQ(f.mid(4, 3), QByteArray::fromHex("00c201"));
        }
    }
}

TEST_F(LoaderTask, BadImageFilesEndTheTaskBeforeItStarts)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        int number;
        const char* text;
    };
    QByteArray badCrc = newImage(8);
    badCrc[5000] = char(badCrc[5000] ^ 1);
    const Case cases[] = {
        {"empty", QByteArray(), errorNumber(caldrix::uEmptyFile), "File is empty."},
        {"odd size", QByteArray(1500, 'a'), errorNumber(caldrix::uBadFileSize), "File not evenly divisible by 1024."},
        {"wrong CRC", badCrc, errorNumber(caldrix::uCRCFailure), "File CRC failed."},
    };
    for (const Case& c : cases) {
        log.events.clear();
        // Each case gets its own file name, so a file from an earlier case is never reused.
        useImage(c.bytes, c.name);
        EXPECT_FALSE(control->Burn(1)) << c.name;
        EXPECT_EQ(control->errorNumber(), c.number) << c.name;
        EXPECT_EQ(control->errorDescription(), c.text) << c.name;
        EXPECT_EQ(control->errorSource(), "Ferrovin");
        // No TaskStarted: the file is checked before the task begins and the port is never opened.
        EXPECT_TRUE(log.events.isEmpty()) << c.name;
        EXPECT_FALSE(control->link().isOpen()) << c.name;
        // Bootload reads the same file and fails with the same description.
        EXPECT_FALSE(control->Bootload()) << c.name;
        EXPECT_EQ(control->errorDescription(), c.text) << c.name;
    }
    // An unreadable file: its own error.
    control->setProperty("FileNamePath", path("missing.img"));
    EXPECT_FALSE(control->Burn(1));
    EXPECT_NE(control->errorNumber(), 0);
    EXPECT_FALSE(control->errorDescription().isEmpty());
    EXPECT_TRUE(log.events.isEmpty());
}

TEST_F(LoaderTask, APortThatDoesNotExistIsACommFailure)
{
    useImage(newImage(4));
    pointTestPortAt(path("no-such-tty"));
    EXPECT_FALSE(control->Burn(1));
    EXPECT_EQ(control->errorNumber(), errorNumber(caldrix::uCommFailure));
    EXPECT_FALSE(control->errorDescription().isEmpty());
    EXPECT_TRUE(log.events.isEmpty());

    // A port number of 0.5 or less is taken and names port 0: the open fails.
    qunsetenv("OVRIN_COM0");
    // Setting the property leaves errorNumber at 0, so 0.4 is accepted rather than rejected as a
    // bad value. Port 0 has no mapping because OVRIN_COM0 was just unset, and only the open fails.
    control->setProperty("CommPortNumber", 0.4);
    EXPECT_EQ(control->errorNumber(), 0);
    EXPECT_FALSE(control->Burn(1));
    EXPECT_EQ(control->errorNumber(), errorNumber(caldrix::uCommFailure)) << error();
    EXPECT_TRUE(log.events.isEmpty());
}

TEST_F(LoaderTask, APortThatVanishesEndsTheTask)
{
    useImage(newImage(256));
    QObject::connect(control.get(), &caldrix::Ferrovin::Progress, [this](int p) {
        if (p == 20)
            unit.reset();  // the adapter is pulled out
    });
    EXPECT_FALSE(control->Burn(1));
    EXPECT_EQ(control->errorNumber(), errorNumber(caldrix::uCommFailure)) << error();
    EXPECT_FALSE(control->errorDescription().isEmpty());
    EXPECT_FALSE(control->link().isOpen());
    // The task stops with a comm failure: TaskComplete is never raised, and the port is closed.
    EXPECT_FALSE(log.events.contains("TaskComplete"));
}
