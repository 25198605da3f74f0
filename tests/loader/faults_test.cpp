// Retries and repairs, units that fail or fall silent, and what the text of
// the protocol leaves open (bad sizes, stale acknowledges, byte-wise code
// checks).
#include "loader_fixture.h"

#include "protocol.h"

using namespace loadertest;
using caldrix::errorNumber;

class LoaderFaults : public UnitFixture
{
};

TEST_F(LoaderFaults, SpoiltFramesAndLostRepliesAreRepaired)
{
    struct Case
    {
        const char* name;
        std::function<void(ovrinsim::BootFaults&)> set;
    };
    const Case cases[] = {
        {"block stored wrongly once", [](auto& f) { f.corruptStoreOf = 9; }},
        {"store fails 4 times", [](auto& f) { f.storeFailures = 4; }},
        {"received frame spoilt", [](auto& f) { f.corruptReceivedFrame = 30; }},
        {"sent frame spoilt", [](auto& f) { f.corruptSentFrame = 30; }},
        {"reply dropped", [](auto& f) { f.dropReply = 40; }},
        {"wrong storage CRC", [](auto& f) { f.wrongStorageCrc = 1; }},
    };
    shortenTimeouts(0.1);
    for (const Case& c : cases) {
        const QByteArray image = newImage(64, quint32(qHash(QByteArray(c.name))));
        useImage(image);
        unit->faults = {};
        unit->setFlash(QByteArray(), 64 * 1024);
        c.set(unit->faults);
        EXPECT_TRUE(control->Burn(1)) << c.name << " " << error();
        EXPECT_EQ(unit->flash(), image) << c.name;
    }
}

TEST_F(LoaderFaults, AFetchedBlockIsRepaired)
{
    shortenTimeouts(0.1);
    const QByteArray flash = newImage(32, 21);
    unit->setFlash(flash, 32 * 1024);
    unit->faults.shortFetchOf = 5;  // a reply one block short is no reply
    unit->faults.corruptSentFrame = 20;
    control->setProperty("FileNamePath", path("out.img"));
    EXPECT_TRUE(control->ExtractImage(1)) << error();
    EXPECT_EQ(readFile(path("out.img")), flash);
}

// What is asserted is where the exchange ended, never how many sends a
// wall-clock time-out let through: the one answered handshake (before the
// switch) runs against a real pty under shortened time-outs, so on a loaded
// machine a late answer may rightly cost another HELLO.
TEST_F(LoaderFaults, UnitsThatNeverAnswerEndWithTheFailureError)
{
    shortenTimeouts(0.05);
    struct Case
    {
        const char* name;
        std::function<void(ovrinsim::BootFaults&)> set;
        std::function<void()> check;  // the protocol's state at the end
    };
    const auto hellos = [this] { return framesOfType(0x01); };
    const Case cases[] = {
        // Never in its loader: one handshake of 40 unanswered HELLOs, nothing heard.
        {"stays in its application", [](auto& f) { f.stayInApplication = true; },
         [&] {
             EXPECT_EQ(hellos(), 40);
             EXPECT_EQ(unit->reboots(), 0);
             EXPECT_TRUE(unit->receivedTypes().isEmpty());
         }},
        // Answers HELLO, takes the switch, then nothing more: the unit heard
        // HELLOs and one switch; the control tried again at 19200 and gave up
        // with a handshake there, having sent no block.
        {"never answers after the switch", [](auto& f) { f.silentAfterSwitch = true; },
         [&] {
             const QList<quint8> heard = unit->receivedTypes();
             ASSERT_FALSE(heard.isEmpty());
             EXPECT_EQ(heard.last(), 0x06);
             EXPECT_EQ(unit->count(0x06), 1);
             EXPECT_EQ(unit->count(0x01), heard.size() - 1);
             EXPECT_TRUE(unit->stores().isEmpty());
             EXPECT_EQ(writeSequence().last(), "type 01 @19200");
             EXPECT_EQ(port->opens.last(), 19200);
         }},
        // Noise for every HELLO is no answer: one handshake of 40.
        {"answers garbage", [](auto& f) { f.garbage = true; },
         [&] {
             EXPECT_EQ(hellos(), 40);
             EXPECT_EQ(unit->count(0x06), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(newUnit());
        c.set(unit->faults);
        useImage(newImage(4));
        log.events.clear();
        if (port)
            port->writes.clear();
        EXPECT_FALSE(control->Burn(1));
        EXPECT_EQ(control->errorNumber(), errorNumber(caldrix::uBurnFailed));
        EXPECT_EQ(control->errorDescription(), "Burn failed.");
        EXPECT_EQ(log.events, QStringList{"TaskStarted"});
        EXPECT_FALSE(control->link().isOpen());
        c.check();
    }
}

TEST_F(LoaderFaults, ASwitchNeverAnsweredIsSentAgainAt19200ThenTheTaskStartsOver)
{
    // While the unit answers (up to the switch) the waits keep their length:
    // a late answer on a loaded machine would otherwise rightly cost another
    // HELLO, and its reply could cross the switch. The silence after it is
    // waited out shortened.
    QObject::connect(unit.get(), &ovrinsim::BootUnit::frameHandled, control.get(), [this](quint8 type) {
        if (type == 0x06)
            shortenTimeouts(0.1);
    });
    useImage(newImage(4));
    unit->faults.silentAfterSwitch = true;
    EXPECT_FALSE(control->Burn(1));
    EXPECT_EQ(control->errorDescription(), "Burn failed.");
    const QStringList expected{
        // first attempt: handshake at 19200, the switch
        "reboot @19200", "wake @57600", "type 01 @19200", "type 06 @19200",
        // handshake at the new rate fails: the switch again at 19200, one more handshake
        "reboot @115200", "wake @57600", "type 01 @115200", "type 06 @19200",
        "reboot @115200", "wake @57600", "type 01 @115200",
        // the port reopened at 19200 and the task from its handshake, which fails: no more
        "reboot @19200", "wake @57600", "type 01 @19200",
    };
    EXPECT_EQ(writeSequence(), expected);
    EXPECT_EQ(port->opens.first(), 19200);
}

TEST_F(LoaderFaults, EachTaskEndsWithItsOwnFailureError)
{
    shortenTimeouts(0.02);
    useImage(newImage(4));
    control->setProperty("FileNamePath", path("image.img"));
    struct Case
    {
        const char* name;
        std::function<bool()> run;
        int number;
        const char* text;
    };
    const Case cases[] = {
        {"Burn", [&] { return control->Burn(1); }, errorNumber(caldrix::uBurnFailed), "Burn failed."},
        {"ExtractImage", [&] { return control->ExtractImage(1); }, errorNumber(caldrix::uExtractFailed),
         "Extract failed."},
        {"Bootload", [&] { return control->Bootload(); }, errorNumber(caldrix::uBootLoadFailed),
         "Bootload failed."},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(newUnit());
        unit->faults.stayInApplication = true;
        log.events.clear();
        EXPECT_FALSE(c.run()) << c.name;
        EXPECT_EQ(control->errorNumber(), c.number) << c.name;
        EXPECT_EQ(control->errorDescription(), c.text) << c.name;
        EXPECT_EQ(control->errorSource(), "Ferrovin") << c.name;
        EXPECT_EQ(log.events, QStringList{"TaskStarted"}) << c.name;
        EXPECT_FALSE(control->link().isOpen()) << c.name;
    }
    // The image file of the burn was left alone by the failed extract.
    EXPECT_EQ(readFile(path("image.img")), newImage(4));
}

TEST_F(LoaderFaults, BadFlashSizesAndBlockCountsFailTheStep)
{
    shortenTimeouts(0.02);
    for (qint64 size : {qint64(0), qint64(1000), qint64(0x40000 + 512), qint64(0xFFFFFC00)}) {
        ASSERT_TRUE(writeFile(path("user.img"), "keep me"));
        control->setProperty("FileNamePath", path("user.img"));
        unit->faults = {};
        unit->faults.reportedFlashSize = size;
        EXPECT_FALSE(control->ExtractImage(1)) << size;
        EXPECT_EQ(control->errorDescription(), "Extract failed.") << size;
        EXPECT_EQ(readFile(path("user.img")), "keep me") << size;
    }

    useImage(newImage(8));
    unit->faults = {};
    unit->setLayout(ovrinsim::BootLayout::NewLimited);
    unit->faults.reportedMaxBlocks = 0;
    EXPECT_FALSE(control->Burn(1));
    EXPECT_EQ(control->errorDescription(), "Burn failed.");
    EXPECT_EQ(unit->burns(), 0);
}

TEST_F(LoaderFaults, AFailedExtractLeavesTheUsersFileAlone)
{
    shortenTimeouts(0.02);
    // An old-layout unit with less flash than the control expects: the
    // last block never comes.
    unit->setLayout(ovrinsim::BootLayout::Old);
    unit->setFlash(oldImage(128), 0x40000 - 1024);
    ASSERT_TRUE(writeFile(path("user.img"), "precious"));
    control->setProperty("FileNamePath", path("user.img"));
    EXPECT_FALSE(control->ExtractImage(1));
    EXPECT_EQ(control->errorDescription(), "Extract failed.");
    EXPECT_EQ(readFile(path("user.img")), "precious");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"user.img"});
    EXPECT_FALSE(control->link().isOpen());
}

TEST_F(LoaderFaults, AnExtractWhoseCodeIsNotConfirmedWritesNoFile)
{
    shortenTimeouts(0.02);
    for (auto layout : {ovrinsim::BootLayout::New, ovrinsim::BootLayout::Old}) {
        unit->setLayout(layout);
        unit->setFlash(layout == ovrinsim::BootLayout::Old ? oldImage(8) : newImage(8), 0x40000);
        unit->faults.wrongCode = true;
        ASSERT_TRUE(writeFile(path("user.img"), "precious"));
        control->setProperty("FileNamePath", path("user.img"));
        EXPECT_FALSE(control->ExtractImage(1));
        EXPECT_EQ(control->errorDescription(), "Extract failed.");
        EXPECT_EQ(readFile(path("user.img")), "precious");
        control->setProperty("FileNamePath", path("new.img"));
        EXPECT_FALSE(control->ExtractImage(1));
        EXPECT_FALSE(QFile::exists(path("new.img")));
    }
}

// ---------------------------------------------------------------- exchanges

class LoaderExchange : public UnitFixture
{
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        control->link().openPort(kTestPort);
        unit->enterLoader();
    }
    caldrix::BootProtocol& protocol() { return control->tasks().protocol(); }
    caldrix::FirmwareImage& image() { return control->tasks().image(); }
};

TEST_F(LoaderExchange, HandshakeLearnsTheLayoutAndTheLimitedStorage)
{
    unit->setLayout(ovrinsim::BootLayout::NewLimited);
    image().newFormat = 0;
    EXPECT_EQ(protocol().handshake(), 3);
    EXPECT_EQ(image().newFormat, 1);
    EXPECT_EQ(protocol().maxBlocks, 1);

    unit->setLayout(ovrinsim::BootLayout::New);
    EXPECT_EQ(protocol().handshake(), 3);
    EXPECT_EQ(protocol().maxBlocks, 1);  // a later hello does not clear it; a new task does

    unit->setLayout(ovrinsim::BootLayout::Old);
    EXPECT_EQ(protocol().handshake(), 3);
    EXPECT_EQ(image().newFormat, 0);
    EXPECT_EQ(unit->count(0x01), 9);
}

TEST_F(LoaderExchange, AStaleAckDoesNotConfirmABootCommand)
{
    shortenTimeouts(0.1);
    unit->faults.silentBoot = true;
    unit->sendRaw(QByteArray(1, 0x06));
    ASSERT_TRUE(WaitUntil([&] { return control->link().ackSeen(); }, 10000));
    EXPECT_FALSE(protocol().bootFlash());
    EXPECT_FALSE(protocol().bootRam());
    unit->faults.silentBoot = false;
    EXPECT_TRUE(protocol().bootFlash());
}

TEST_F(LoaderExchange, TheCodeIsComparedByteForByte)
{
    shortenTimeouts(0.05);
    QByteArray mine = newImage(1);
    mine[144] = 1;
    mine[145] = 23;
    QByteArray theirs = mine;
    theirs[144] = 12;
    theirs[145] = 3;  // as decimal text "1" "23" and "12" "3" read the same
    image().bytes = mine;
    unit->setFlash(theirs, 1024);
    EXPECT_FALSE(protocol().verifyCodeNew());
    unit->setFlash(mine, 1024);
    EXPECT_TRUE(protocol().verifyCodeNew());
    // "I HAVE NO CODE" confirms in both layouts.
    unit->faults.noCode = true;
    unit->setFlash(theirs, 1024);
    EXPECT_TRUE(protocol().verifyCodeNew());
    EXPECT_TRUE(protocol().verifyCodeOld());
}

TEST_F(LoaderExchange, BlockFormsFallBackAndStay)
{
    shortenTimeouts(0.1);
    image().bytes = newImage(4);
    unit->setFlash(image().bytes, 4 * 1024);
    unit->faults.oneByteForm = false;
    EXPECT_TRUE(protocol().checkFlashBlockCrc(2));
    EXPECT_EQ(protocol().blkMode, 1);
    EXPECT_EQ(protocol().blkFieldExtra, 1);
    // The next block message starts in the 2-byte form at once.
    const int oneByteSends = framesOfType(0x21);
    EXPECT_EQ(oneByteSends, 2);
    EXPECT_TRUE(protocol().checkFlashBlockCrc(3));
    EXPECT_EQ(framesOfType(0x21), 2);
    EXPECT_EQ(framesOfType(0x36), 2);
    // A unit answering neither form fails and the next message starts over.
    unit->faults.twoByteForm = false;
    EXPECT_FALSE(protocol().checkFlashBlockCrc(1));
    EXPECT_EQ(protocol().blkMode, 2);
}

TEST_F(LoaderExchange, EachExchangeKeepsItsTimeOutAndNumberOfSends)
{
    const double scale = 0.01;
    shortenTimeouts(scale);
    // A unit still in its application answers no frame at all.
    ASSERT_NO_FATAL_FAILURE(newUnit());
    control->link().openPort(kTestPort);
    image().bytes = newImage(4);
    image().fileSize = image().imageSize = 4096;
    image().blocks = 4;
    image().newFormat = 1;

    struct Case
    {
        const char* name;
        std::function<void()> run;
        quint8 type;   // sent first (the 1-byte form of a block message)
        quint8 type2;  // then, for block messages, the 2-byte form
        int timeoutMs;
        int sends;     // per form
    };
    auto& p = protocol();
    const Case cases[] = {
        {"BOOT YOUR RAM", [&] { EXPECT_FALSE(p.bootRam()); }, 0x07, 0, 2500, 1},
        {"BOOT YOUR FLASH", [&] { EXPECT_FALSE(p.bootFlash()); }, 0x08, 0, 3500, 1},
        {"SEND MAX BLOCKS", [&] { EXPECT_FALSE(p.getMaxBlocks()); }, 0x29, 0, 500, 2},
        {"SEND FLASH SIZE", [&] { EXPECT_FALSE(p.getFlashSize()); }, 0x23, 0, 1000, 2},
        {"storage CRC of a window", [&] { EXPECT_FALSE(p.chunkStorageCrc(0, 4)); }, 0x15, 0, 500, 2},
        {"storage CRC of the file", [&] { EXPECT_FALSE(p.compareStorageCrc()); }, 0x15, 0, 30000, 2},
        {"BURN FLASH WITH STORAGE", [&] { EXPECT_FALSE(p.burnFlash()); }, 0x18, 0, 30000, 2},
        {"WHAT IS FLASH CRC", [&] { EXPECT_FALSE(p.compareFlashCrc()); }, 0x14, 0, 3000, 2},
        {"WHATS YOUR CODE, new", [&] { EXPECT_FALSE(p.verifyCodeNew()); }, 0x03, 0, 5000, 2},
        {"WHATS YOUR CODE, old", [&] { EXPECT_FALSE(p.verifyCodeOld()); }, 0x03, 0, 5000, 2},
        {"STORE CODE BLOCK", [&] { EXPECT_FALSE(p.storeBlock(1)); }, 0x11, 0x31, 500, 2},
        {"SEND CRC OF BLOCK", [&] { EXPECT_FALSE(p.checkBlockCrc(1)); }, 0x12, 0x32, 500, 2},
        {"SEND CRC OF FLASH", [&] { EXPECT_FALSE(p.checkFlashBlockCrc(1)); }, 0x21, 0x36, 2000, 2},
        {"SEND CODE BLOCK", [&] { EXPECT_FALSE(p.fetchBlock(1)); }, 0x16, 0x34, 2000, 2},
    };
    for (const Case& c : cases) {
        const qsizetype before = port->writes.size();
        c.run();
        const qint64 endNs = port->clock.nsecsElapsed();
        QList<qint64> times;
        QList<quint8> types;
        for (const auto& w : port->writes.mid(before)) {
            ASSERT_GE(w.bytes.size(), 7) << c.name;
            types << quint8(w.bytes[3]);
            times << w.atNs;
        }
        QList<quint8> expected(c.sends, c.type);
        if (c.type2)
            expected += QList<quint8>(c.sends, c.type2);
        EXPECT_EQ(types, expected) << c.name;
        // Each send waits its whole time-out before the next one (or the end).
        const qint64 t = qint64(c.timeoutMs * scale * 1e6);
        times << endNs;
        for (qsizetype i = 1; i < times.size(); ++i) {
            const qint64 gap = times[i] - times[i - 1];
            EXPECT_GE(gap, t - 500'000) << c.name << " gap " << i;
            EXPECT_LT(gap, 3 * t + 200'000'000) << c.name << " gap " << i;
        }
    }
}

TEST_F(LoaderExchange, ChunkStorageCrcStartsOneBlockBeforeTheWindow)
{
    image().bytes = newImage(40);
    image().fileSize = image().bytes.size();
    const auto crcs = protocol().chunkStorageCrc(16, 32);
    ASSERT_TRUE(crcs.has_value());
    EXPECT_EQ(crcs->pc, caldrix::crcOfArray(image().bytes.mid(15360, 32768 - 15360)));
    const auto first = protocol().chunkStorageCrc(0, 16);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->pc, caldrix::crcOfArray(image().bytes.mid(0, 16384)));
}
