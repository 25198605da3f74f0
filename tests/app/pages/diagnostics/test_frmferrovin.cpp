// The firmware-update page: its rules, its picture, and the FTP path
// against a real FTP server (pyftpdlib) on a loopback address.
#include "firmware_fixture.h"
#include "full_disk.h"

#include "model/optionflags.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

using namespace fwtest;

namespace {
// The single box every successful burn or extract ends with; tests compare the whole list of boxes
// against it, so any extra box fails them.
const QString kCompleted = QStringLiteral("Completed.  You will need to reconnect to the Ovrin.");
// Failure boxes are built as prefix, cause, suffix; tests whose cause comes from the server check
// only the prefix, the reply code and the suffix.
const QString kBurnFailPrefix = QStringLiteral("An error occured while atempting to burn the flash (");
const QString kExtractFailPrefix = QStringLiteral("An error occured while atempting to extract from the flash (");
const QString kFailSuffix = QStringLiteral(").  You will need to reconnect to the Ovrin.");
// A distinctive password, so that ExpectPasswordNowhere can search URLs, logs, boxes and files for
// it without false hits.
const QString kPassword = QStringLiteral("Qv7-xk2Pw");
} // namespace

TEST(FerrovinRules, ButtonsByConnectionAndRevision)
{
    // Each row pairs a connection state and a revision string with the expected state of both
    // buttons; for example over the network "29.9" is off and "30" on, "42B" still counts, and an
    // empty revision enables only over serial.
    struct Case {
        int connected;
        const char* rev;
        bool enabled;
    } cases[] = {
        {ConnSerial, "12", true},  {ConnSerial, "", true},    {ConnNetwork, "29.9", false},
        {ConnNetwork, "30", true}, {ConnNone, "30", true},    {ConnNone, "42B", true},
        {ConnNone, "", false},     {ConnLoader, "29", false}, {ConnNetwork, "abc", false},
    };
    // The connection and revision are streamed on failure so the failing row can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(FirmwareButtonsEnabled(c.connected, c.rev), c.enabled) << c.connected << " " << c.rev;
}

TEST(FerrovinRules, FtpPasswordDecodedOnlyWhenSetScannerAndHistoryAgree)
{
    // The rotated form must differ from the plain one, otherwise a pass-through and a decode would
    // give the same result and the table below could not tell them apart.
    const QString rotated = EncodeSysPassword(QStringLiteral("secret1"));
    ASSERT_NE(rotated, QStringLiteral("secret1"));
    // The password is decoded only in the first two rows: revision 40 or above, the fw40 flag set
    // and the history known; revision 39, either flag false or an empty revision leaves the stored
    // form as it is.
    struct Case {
        const char* rev;
        bool fw40, known;
        bool decoded;
    } cases[] = {
        {"40", true, true, true},   {"42", true, true, true},   {"39", true, true, false},
        {"42", false, true, false}, {"42", true, false, false}, {"", true, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FtpLoginPassword(rotated, c.rev, c.fw40, c.known), c.decoded ? QStringLiteral("secret1") : rotated)
            << c.rev << c.fw40 << c.known;
}

TEST(FerrovinRules, TheScannersFtpPortAndTheStallLimit)
{
    // Zero clears both test overrides, so the checks below see the defaults: port 21 and a 30000
    // ms stall limit.
    SetFtpPortForTests(0);
    SetFtpStallLimitForTests(0);
    EXPECT_EQ(FtpPort(), 21);
    EXPECT_EQ(FtpStallLimitMs(), 30000);
    SetFtpPortForTests(2121);
    EXPECT_EQ(FtpPort(), 2121);
    // Cleared again so later tests in the same process do not inherit port 2121.
    SetFtpPortForTests(0);
}

TEST(FirmwareAnimation, DrawnFramesMoveAndShowTheDirection)
{
    const QSize size(412, 351);
    const QImage burn0 = FirmwareAnimation::RenderFrame(FirmwareAnimation::Clip::Burn, 0, size);
    const QImage burn1 = FirmwareAnimation::RenderFrame(FirmwareAnimation::Clip::Burn, 1, size);
    const QImage extract0 = FirmwareAnimation::RenderFrame(FirmwareAnimation::Clip::Extract, 0, size);
    const QImage none = FirmwareAnimation::RenderFrame(FirmwareAnimation::Clip::None, 0, size);
    EXPECT_NE(burn0, burn1);
    EXPECT_NE(burn0, extract0);
    // Frame kFrames renders the same as frame 0, so the clip repeats with a period of kFrames
    // frames.
    EXPECT_EQ(burn0, FirmwareAnimation::RenderFrame(FirmwareAnimation::Clip::Burn, FirmwareAnimation::kFrames, size));
    // The lit block starts at the sender: left for a burn, right for an extract.
    auto litSide = [&](const QImage& img) {
        const QRgb lit = img.pixel(0, 0); // transparent corner, never lit
        int left = 0, right = 0;
        // Only the middle row is scanned; each strongly blue or strongly green pixel counts toward
        // the half of the width it lies in.
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, img.height() / 2);
            if (c.blue() > 200 && c.red() < 60)
                (x < img.width() / 2 ? left : right)++;
            if (c.green() > 150 && c.red() < 60 && c.blue() < 80)
                (x < img.width() / 2 ? left : right)++;
        }
        Q_UNUSED(lit);
        // -1 when the left half holds more lit pixels, 1 when the right does, 0 on a tie.
        return left > right ? -1 : (right > left ? 1 : 0);
    };
    EXPECT_EQ(litSide(burn0), -1);
    EXPECT_EQ(litSide(extract0), 1);
    // The None clip leaves the centre fully transparent.
    EXPECT_EQ(none.pixel(size.width() / 2, size.height() / 2), qRgba(0, 0, 0, 0));
}

TEST_F(FerrovinPage, ShownAndLeftChangesNothingAndStandsAtTheBottom)
{
    // Revision 29 over the network is below the bar shown in the rules table, so both buttons
    // start disabled.
    SetParam("SCANARMREV", "29");
    gConnected = ConnNetwork;
    Show();
    EXPECT_FALSE(page->cmdBurn->isEnabled());
    EXPECT_FALSE(page->cmdExtract->isEnabled());
    EXPECT_EQ(page->cmdBurn->text(), "Burn Flash");
    EXPECT_EQ(page->cmdExtract->text(), "Extract Image");
    EXPECT_LT(page->cmdExtract->x(), page->cmdBurn->x());
    EXPECT_TRUE(page->lblTask->text().isEmpty());
    for (auto* s : page->Shape1)
        EXPECT_TRUE(s->isHidden());
    // Strip at the bottom, status above it, animation above both, all centred.
    EXPECT_EQ(page->fraFerrovin->geometry().bottom(), page->height() - 1);
    // QRect::bottom() is top plus height minus one, so bottom() + 1 equal to the next widget's y
    // means the widgets touch with no gap and no overlap.
    EXPECT_EQ(page->picFerrovin->geometry().bottom() + 1, page->fraFerrovin->y());
    EXPECT_EQ(page->Animation1->geometry().bottom() + 1, page->picFerrovin->y());
    // One pixel of slack allows for rounding when the widths differ by an odd amount.
    EXPECT_LE(qAbs(page->fraFerrovin->geometry().center().x() - page->width() / 2), 1);
    EXPECT_TRUE(page->Ferrovin) << page->LoaderUnavailableReason().toStdString();
    // Saving and leaving the page must record no changed parameter names.
    EXPECT_TRUE(page->SaveFormValues());
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});
}

TEST_F(FerrovinPage, BusyLightsComeOnePerTickThenAllGoDark)
{
    Show();
    // Renders the lamps in Shape1 order as a string, 'o' for shown and '.' for hidden.
    auto shown = [&] {
        QString s;
        for (auto* l : page->Shape1)
            s += l->isHidden() ? '.' : 'o';
        return s;
    };
    QStringList seen;
    for (int i = 0; i < 7; ++i) {
        // The timeout is emitted by hand, so each pass is exactly one tick without waiting on the
        // timer.
        emit page->tmrFerrovin->timeout();
        seen << shown();
    }
    // Four ticks light the lamps one by one, the fifth clears them all and the sixth starts the
    // cycle again.
    EXPECT_EQ(seen, (QStringList{"o...", "oo..", "ooo.", "oooo", "....", "o...", "oo.."}));
}

TEST_F(FerrovinPage, CancelledFileDialogDoesNothing)
{
    SetParam("SCANARMREV", "35");
    Show();
    // A Cancel answer to the file dialog must end the click there: no box, no page switch, and
    // both buttons still enabled.
    dialogs.answer(MsgResult::Cancel);
    page->cmdBurn->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, DialogRequest::OpenFile);
    // Burn opens a file with the wider *.im* filter, while extract saves with *.img only; both use
    // the pipe-separated filter form.
    EXPECT_EQ(dialogs.shown()[0].filter, "Image files (*.im*)|*.im*|All files (*.*)|*.*");
    dialogs.answer(MsgResult::Cancel);
    page->cmdExtract->click();
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].kind, DialogRequest::SaveFile);
    EXPECT_EQ(dialogs.shown()[1].filter, "Image files (*.img)|*.img|All files (*.*)|*.*");
    EXPECT_TRUE(host.shownPages.isEmpty());
    EXPECT_TRUE(page->cmdBurn->isEnabled());
}

// ---------------------------------------------------------------- FTP

class FerrovinFtp : public FerrovinPage {
protected:
    void SetUp() override
    {
        // Revision 35 with no connection enables the buttons, and the password is stored as it is,
        // so each FTP test can click at once.
        FerrovinPage::SetUp();
        SetParam("SCANARMREV", "35");
        SetParam("SYSPASSWORD", kPassword);
        gConnected = ConnNone;
    }

    void UseServer(const QString& address, quint16 port)
    {
        // Points the task at the test server's loopback address and at the port it listens on in
        // place of 21.
        gCurrentIp = address;
        SetFtpPortForTests(port);
    }

    // Nothing of ours carries the password: not the URL, a log line, a box
    // or the file written.
    void ExpectPasswordNowhere(const LogCatcher& log, const QString& writtenFile = QString())
    {
        // An ASSERT here returns only from this helper, and the test goes on to its later checks.
        ASSERT_TRUE(page);
        EXPECT_FALSE(page->InetFTP->LastUrl().contains(kPassword)) << page->InetFTP->LastUrl().toStdString();
        // No '@' in the URL means no user or password is embedded in it.
        EXPECT_FALSE(page->InetFTP->LastUrl().contains('@'));
        for (const QString& l : log.lines)
            EXPECT_FALSE(l.contains(kPassword)) << l.toStdString();
        for (const QString& t : Boxes())
            EXPECT_FALSE(t.contains(kPassword)) << t.toStdString();
        if (!writtenFile.isEmpty()) {
            // The file holds bytes, so the password is searched for in its Latin-1 form.
            EXPECT_FALSE(ReadAll(writtenFile).contains(kPassword.toLatin1()));
        }
    }
};

TEST_F(FerrovinFtp, BurnSendsTheImageThenVerifiesAndBurnsTwelveSecondsEach)
{
    // Each test uses its own loopback address, so servers from different tests do not meet.
    FtpServer server("127.0.0.61", "ovrin", kPassword);
    ASSERT_TRUE(server.started()) << server.log().toStdString();
    UseServer("127.0.0.61", server.port());
    // An odd size, so the comparison also covers a tail that is no whole number of kilobytes.
    const QByteArray image = Pattern(300 * 1024 + 17, 1);
    ASSERT_TRUE(WriteAll(local.filePath("new.img"), image));
    LogCatcher log;
    Show();
    ASSERT_TRUE(page->cmdBurn->isEnabled());
    // Queued answers are taken in order by the dialogs the task raises; the file dialog takes the
    // path.
    dialogs.answer(MsgResult::Ok, local.filePath("new.img"));
    dialogs.answer(MsgResult::Ok);
    page->cmdBurn->click();
    // WaitForEnd gives false if the task has not ended in time, and the checks below would then be
    // meaningless.
    ASSERT_TRUE(WaitForEnd());

    // The server stores the upload as ovrin.img, whatever the local file was called.
    EXPECT_EQ(ReadAll(server.path("ovrin.img")), image);
    EXPECT_EQ(page->StageLog(), (QStringList{"Loading", "Verifying", "Burning", "Complete"}));
    ASSERT_EQ(Boxes(), QStringList{kCompleted});
    EXPECT_EQ(dialogs.shown().last().icon, MsgIcon::Information);
    EXPECT_EQ(dialogs.shown().last().title, kProgramTitle);
    // Responses raised the bar while loading; then 70, 85 at the stages,
    // each held for 12 s on the program's clock, and 0 at the end.
    const auto& steps = services->progress;
    // Each index keeps the last step that matches, and -1 remains when no such step was reported.
    int at70 = -1, at85 = -1;
    for (int i = 0; i < steps.size(); ++i) {
        if (steps[i].value == 70 && steps[i].stage == "Verifying")
            at70 = i;
        if (steps[i].value == 85 && steps[i].stage == "Burning")
            at85 = i;
    }
    // An index of 1 or more means at least one Loading step came before Verifying.
    ASSERT_GE(at70, 1);
    ASSERT_GT(at85, at70);
    EXPECT_EQ(steps[0].stage, "Loading");
    EXPECT_EQ(steps[0].value, 10);
    // Time is read on the program's clock, so the 12 s holds are measured without the test waiting
    // that long.
    EXPECT_GE(steps[at85].atMs - steps[at70].atMs, 12000);
    EXPECT_GE(steps.last().atMs - steps[at85].atMs, 12000);
    EXPECT_EQ(steps.last().value, 0);
    // The window stays locked through the stages; the ending unlocks it.
    EXPECT_TRUE(steps[0].busy && steps[at70].busy && steps[at85].busy);
    EXPECT_FALSE(services->busy);
    EXPECT_EQ(services->looks.last(), 0);
    // The stage timer is left at the 12000 ms hold the stages used.
    EXPECT_EQ(page->tmrFTP->interval(), 12000);
    // The lights stay dark on this path; the task leaves the program disconnected.
    for (auto* s : page->Shape1)
        EXPECT_TRUE(s->isHidden());
    EXPECT_EQ(gConnected, ConnNone);
    // The task always ends by selecting the Connect page, on success as well as on failure.
    EXPECT_EQ(host.selected, "Connect");
    EXPECT_TRUE(page->cmdBurn->isEnabled());
    EXPECT_TRUE(page->lblTask->text().isEmpty());
    EXPECT_FALSE(page->Animation1->IsPlaying());
    ExpectPasswordNowhere(log);
}

TEST_F(FerrovinFtp, ExtractFetchesTheImageWithTheDecodedPassword)
{
    // Revision 42 everywhere: the stored form is rotated and goes out plain.
    SetParam("SCANARMREV", "42");
    // With revision 42, fw40 set and the history known, the page decodes this rotated form; the
    // server accepts only the plain kPassword, so the login proves that it was decoded.
    SetParam("SYSPASSWORD", EncodeSysPassword(kPassword));
    gFwRev40 = true;
    gFwRevKnown = true;
    FtpServer server("127.0.0.62", "ovrin", kPassword);
    ASSERT_TRUE(server.started()) << server.log().toStdString();
    UseServer("127.0.0.62", server.port());
    // The scanner hands out its flash for "*.img".
    const QByteArray flash = Pattern(512 * 1024, 2);
    // A file literally named "*.img" on the server is what it hands back for the extract's
    // request.
    ASSERT_TRUE(WriteAll(server.path("*.img"), flash));
    LogCatcher log;
    Show();
    const QString target = local.filePath("out.img");
    dialogs.answer(MsgResult::Ok, target);
    dialogs.answer(MsgResult::Ok);
    page->cmdExtract->click();
    ASSERT_TRUE(WaitForEnd());

    EXPECT_EQ(ReadAll(target), flash);
    EXPECT_EQ(page->StageLog(), (QStringList{"Extracting", "Complete"}));
    EXPECT_EQ(Boxes(), QStringList{kCompleted});
    // The bar reaches 100 during the download and is reset to 0 at the end.
    EXPECT_TRUE(services->values().contains(100));
    EXPECT_EQ(services->values().last(), 0);
    // Only the target is left in the folder: no partial or temporary file remains beside it.
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files), QStringList{"out.img"});
    ExpectPasswordNowhere(log, target);
}

TEST_F(FerrovinFtp, ExtractOfAMissingImageFailsAndLeavesTheOldFile)
{
    FtpServer server("127.0.0.63", "ovrin", kPassword);
    ASSERT_TRUE(server.started());
    UseServer("127.0.0.63", server.port());
    const QString target = local.filePath("keep.img");
    ASSERT_TRUE(WriteAll(target, "old image"));
    Show();
    dialogs.answer(MsgResult::Ok, target);
    dialogs.answer(MsgResult::Ok);
    page->cmdExtract->click();
    ASSERT_TRUE(WaitForEnd());

    ASSERT_EQ(Boxes().size(), 1);
    const QString text = Boxes()[0];
    // 550 is the FTP reply for a file that cannot be had; the server's own text follows it inside
    // the parentheses.
    EXPECT_TRUE(text.startsWith(kExtractFailPrefix + "550 ")) << text.toStdString();
    EXPECT_TRUE(text.endsWith(kFailSuffix)) << text.toStdString();
    EXPECT_EQ(LastIcon(), MsgIcon::Critical);
    // The failed download must not touch the existing file, nor leave anything else in the folder.
    EXPECT_EQ(ReadAll(target), "old image");
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files), QStringList{"keep.img"});
    EXPECT_FALSE(page->StageLog().contains("Complete"));
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_TRUE(page->cmdExtract->isEnabled());
}

TEST_F(FerrovinFtp, WrongPasswordEndsTheBurnWithTheServersAnswer)
{
    // The server expects a different password, so the login is refused with FTP reply 530.
    FtpServer server("127.0.0.64", "ovrin", "another");
    ASSERT_TRUE(server.started());
    UseServer("127.0.0.64", server.port());
    ASSERT_TRUE(WriteAll(local.filePath("new.img"), Pattern(4096, 3)));
    LogCatcher log;
    Show();
    dialogs.answer(MsgResult::Ok, local.filePath("new.img"));
    dialogs.answer(MsgResult::Ok);
    page->cmdBurn->click();
    ASSERT_TRUE(WaitForEnd());

    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_TRUE(Boxes()[0].startsWith(kBurnFailPrefix + "530 ")) << Boxes()[0].toStdString();
    EXPECT_TRUE(Boxes()[0].endsWith(kFailSuffix));
    EXPECT_FALSE(QFileInfo::exists(server.path("ovrin.img")));
    // What the FTP client still had queued is delivered: no stage follows
    // the error, none is timed to follow, and nothing reports success.
    QCoreApplication::sendPostedEvents();
    // Queued events from the FTP client are delivered now, so a late reply cannot add a stage or a
    // second box after the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(page->StageLog(), QStringList{"Loading"});
    EXPECT_FALSE(page->tmrFTP->isActive());
    EXPECT_EQ(Boxes().size(), 1);
    EXPECT_FALSE(services->busy);
    ExpectPasswordNowhere(log);
}

TEST_F(FerrovinFtp, SilentServerEndsInTheErrorPathAfterTheLimit)
{
    SilentServer server("127.0.0.65");
    ASSERT_TRUE(server.ok());
    UseServer("127.0.0.65", server.port());
    // The full 30 s limit is used here, so the box text names the product's own figure.
    SetFtpStallLimitForTests(30000); // the product's limit, on the fast clock
    ASSERT_TRUE(WriteAll(local.filePath("new.img"), Pattern(4096, 4)));
    Show();
    dialogs.answer(MsgResult::Ok, local.filePath("new.img"));
    dialogs.answer(MsgResult::Ok);
    // Start time on the program's clock, the same clock the stall limit is counted on.
    const qint64 t0 = timeSource()->nowMs();
    page->cmdBurn->click(); // returns once the wait has ended
    ASSERT_TRUE(WaitForEnd());
    EXPECT_GE(timeSource()->nowMs() - t0, 30000);
    // Exactly one connection: the task does not retry after the stall.
    EXPECT_EQ(server.accepted, 1);
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_EQ(Boxes()[0], kBurnFailPrefix + "The FTP server did not answer within 30 seconds." + kFailSuffix);
    EXPECT_EQ(page->StageLog(), QStringList{"Loading"});
    EXPECT_FALSE(page->InetFTP->StillExecuting());
}

TEST_F(FerrovinFtp, ExtractCutOffHalfWayLeavesNoFile)
{
    FtpServer server("127.0.0.66", "ovrin", kPassword, 64 * 1024);
    ASSERT_TRUE(server.started()) << server.log().toStdString();
    UseServer("127.0.0.66", server.port());
    ASSERT_TRUE(WriteAll(server.path("*.img"), Pattern(1024 * 1024, 5)));
    const QString target = local.filePath("cut.img");
    Show();
    dialogs.answer(MsgResult::Ok, target);
    dialogs.answer(MsgResult::Ok);
    // The server goes away once the first bytes have arrived.
    QTimer watch;
    // Polls every 5 ms and stops the server as soon as any bytes of the download have been
    // counted.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (page && page->InetFTP->BytesDone() > 0)
            server.Stop();
    });
    watch.start(5);
    page->cmdExtract->click();
    ASSERT_TRUE(WaitForEnd());
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_TRUE(Boxes()[0].startsWith(kExtractFailPrefix)) << Boxes()[0].toStdString();
    EXPECT_FALSE(Boxes().contains(kCompleted));
    // Hidden files are listed as well, so a hidden partial file would also fail the test.
    EXPECT_TRUE(QDir(local.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A full disk (here a file size limit in a child process, not a whole number
// of blocks, so one write is cut short before the next is refused) stops the
// download part-way: the old file stays, nothing else is left, and the box
// names the cause.
TEST_F(FerrovinFtp, ExtractOntoAFullDiskKeepsTheOldFileAndSaysWhy)
{
    FtpServer server("127.0.0.70", "ovrin", kPassword);
    ASSERT_TRUE(server.started()) << server.log().toStdString();
    UseServer("127.0.0.70", server.port());
    ASSERT_TRUE(WriteAll(server.path("*.img"), Pattern(512 * 1024, 6)));
    const QString target = local.filePath("keep.img");
    Show();
    const FullDiskRun run =
        WriteOnAFullDisk(FullDisk::FileSizeLimit, local.path(), "keep.img", "old image", 64 * 1024 + 1000, [&] {
            dialogs.answer(MsgResult::Ok, target);
            dialogs.answer(MsgResult::Ok);
            page->cmdExtract->click();
            if (!WaitForEnd())
                return WriteVerdict{false, {"the task did not end"}};
            return WriteVerdict{Boxes().contains(kCompleted), Boxes()};
        });
    // A non-empty broken field means the harness itself failed, not the page.
    ASSERT_TRUE(run.broken.isEmpty()) << run.broken.toStdString();
    EXPECT_FALSE(run.ok);
    ASSERT_EQ(run.told.size(), 1) << run.told.join(" | ").toStdString();
    EXPECT_TRUE(run.told[0].startsWith(kExtractFailPrefix)) << run.told[0].toStdString();
    EXPECT_TRUE(run.told[0].contains(FullDiskCause(FullDisk::FileSizeLimit))) << run.told[0].toStdString();
    // The old contents survive even though the download had already written past the limit.
    EXPECT_EQ(run.fileAfter, "old image");
    EXPECT_EQ(run.folderAfter, QStringList{"keep.img"});
}

TEST_F(FerrovinFtp, TasksThatCannotStartEndInTheErrorPath)
{
    // No scanner address, and an image file that is not there.
    struct Case {
        const char* ip;
        bool burn;
        const char* file;
        QString expected;
    } cases[] = {
        {"", true, "new.img", kBurnFailPrefix + "Invalid address \"\"." + kFailSuffix},
        {"127.0.0.69\r\nDELE x", true, "new.img",
         kBurnFailPrefix + "Invalid address \"127.0.0.69\r\nDELE x\"." + kFailSuffix},
        {"127.0.0.69", true, "missing.img",
         kBurnFailPrefix + "Cannot read " + local.filePath("missing.img") + ": No such file or directory" +
             kFailSuffix},
        {"127.0.0.69", false, "nodir/x.img",
         kExtractFailPrefix + "Cannot write " + local.filePath("nodir/x.img") + ": No such file or directory" +
             kFailSuffix},
    };
    // new.img exists, so the address cases fail only because of the address.
    ASSERT_TRUE(WriteAll(local.filePath("new.img"), "img"));
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Boxes and page switches are cleared for each case, so each expectation sees only that
        // case.
        dialogs.clear();
        host.shownPages.clear();
        gCurrentIp = c.ip;
        dialogs.answer(MsgResult::Ok, local.filePath(c.file));
        dialogs.answer(MsgResult::Ok);
        (c.burn ? page->cmdBurn : page->cmdExtract)->click();
        EXPECT_EQ(Boxes(), QStringList{c.expected}) << Boxes().join(" | ").toStdString();
        // A task that cannot start still goes to the Connect page, like any other failure.
        EXPECT_EQ(host.shownPages, QStringList{"Connect"});
        EXPECT_TRUE(page->cmdBurn->isEnabled());
        EXPECT_FALSE(page->Animation1->IsPlaying());
    }
}

TEST_F(FerrovinFtp, ALineBreakOrNulInThePasswordStopsTheTaskBeforeItConnects)
{
    // Had the password gone out, the server would have taken the text after
    // the line break as a command of its own and deleted the file.
    FtpServer server("127.0.0.75", "ovrin", kPassword);
    ASSERT_TRUE(server.started()) << server.log().toStdString();
    UseServer("127.0.0.75", server.port());
    // keep.txt is the file the injected DELE command would remove; it must still be there at the
    // end.
    ASSERT_TRUE(WriteAll(server.path("keep.txt"), "keep"));
    ASSERT_TRUE(WriteAll(local.filePath("new.img"), Pattern(4096, 6)));
    // The same cause text is expected for a CR LF, a lone LF and a NUL, for a burn and for an
    // extract alike.
    const QString why = QStringLiteral("The FTP password holds a line break or a NUL character; nothing was sent");
    struct Case {
        QString password;
        bool burn;
    } cases[] = {
        {kPassword + "\r\nDELE keep.txt", true},
        {kPassword + "\nDELE keep.txt", false},
        {kPassword + QChar(0) + "x", true},
    };
    // The server logs each session as it opens: its start-up probe so far.
    QString log;
    // Appends what the server has logged and counts the session openings in everything gathered so
    // far.
    const auto sessions = [&] {
        log += server.log();
        return log.count("FTP session opened");
    };
    // The baseline is taken only after the start-up probe's session has been logged, so it does
    // not move later.
    ASSERT_TRUE(WaitUntil([&] { return sessions() >= 1; }, 60000));
    const qsizetype before = sessions();
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        dialogs.clear();
        host.shownPages.clear();
        // The bad password is stored for this case alone, so the page reads it when the task
        // starts.
        SetParam("SYSPASSWORD", c.password);
        dialogs.answer(MsgResult::Ok, local.filePath(c.burn ? "new.img" : "out.img"));
        dialogs.answer(MsgResult::Ok);
        (c.burn ? page->cmdBurn : page->cmdExtract)->click();
        EXPECT_EQ(Boxes(), QStringList{(c.burn ? kBurnFailPrefix : kExtractFailPrefix) + why + kFailSuffix})
            << Boxes().join(" | ").toStdString();
        EXPECT_EQ(LastIcon(), MsgIcon::Critical);
        EXPECT_EQ(host.shownPages, QStringList{"Connect"});
        EXPECT_EQ(gConnected, ConnNone);
        EXPECT_TRUE(page->cmdBurn->isEnabled());
    }
    EXPECT_EQ(ReadAll(server.path("keep.txt")), "keep");
    EXPECT_FALSE(QFileInfo::exists(server.path("ovrin.img")));
    EXPECT_FALSE(QFileInfo::exists(local.filePath("out.img")));

    // Sessions are logged in the order they open: the next one the server
    // sees is this marker's, so no task reached it.
    QTcpSocket marker;
    // A bare TCP connection opens one new session that serves as a marker in the server's log.
    marker.connectToHost("127.0.0.75", server.port());
    ASSERT_TRUE(marker.waitForConnected(5000));
    ASSERT_TRUE(WaitUntil([&] { return sessions() > before; }, 60000));
    marker.abort();
    // Exactly one session beyond the baseline, the marker's, and no login at all: no task ever
    // connected.
    EXPECT_EQ(sessions(), before + 1) << log.toStdString();
    EXPECT_FALSE(log.contains("logged in")) << log.toStdString();
}

// The page goes away by code inside the task's wait (the user cannot: the
// window is locked): the task ends by its failure path all the same, told,
// disconnected, back on the connection page.
TEST_F(FerrovinFtp, PageGoneInsideTheWaitEndsByTheFailurePath)
{
    // The server accepts connections but never answers, so the task stays inside its FTP wait.
    SilentServer server("127.0.0.67");
    ASSERT_TRUE(server.ok());
    UseServer("127.0.0.67", server.port());
    gConnected = ConnNetwork;
    const QString target = local.filePath("gone.img");
    Show();
    dialogs.answer(MsgResult::Ok, target);
    dialogs.answer(MsgResult::Ok);
    QTimer switcher;
    // Once the server has accepted, the page is closed the way the window would close it, and
    // deferred deletes are flushed so it is destroyed while the task still waits.
    QObject::connect(&switcher, &QTimer::timeout, [&] {
        if (server.accepted && page) {
            page->hide();
            page->QueryUnload();
            page->deleteLater();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    });
    switcher.start(5);
    // Held by QPointer because the button is destroyed with the page during its own click.
    QPointer<QPushButton> extract = page->cmdExtract;
    extract->click();
    // The page is already gone by the time the click returns.
    EXPECT_FALSE(page);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(QDir(local.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(services->values().last(), 0);
    // The failure box names the closed page as the cause of the failure.
    EXPECT_EQ(Boxes(), QStringList{kExtractFailPrefix + "The page was closed while the task ran." + kFailSuffix});
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_EQ(host.shownPages, QStringList{"Connect"});
    EXPECT_FALSE(services->busy);
}
