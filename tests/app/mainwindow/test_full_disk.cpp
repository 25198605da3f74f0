// A full disk never cuts a file: every writer of the program (a .pam file
// through File > Save Parameters to Disk, the comparison report, the log
// view, a firmware image, the settings file) fails, leaves the old file
// byte for byte and no temporary file, and names the cause. The full disk
// is made in a child process: a file size limit, or a small tmpfs where this
// machine lets a test mount one.
#include "commands_fixture.h"

#include "connection/filecommands.h"
#include "full_disk.h"
#include "image.h"
#include "loadererror.h"
#include "mainwindow/endsignals.h"
#include "mainwindow/paramcompare.h"
#include "pages/diagnostics/frmlogviewer.h"
#include "pages/frmaddipaddr.h"
#include "pages/frmconnection.h"

#include <QDesktopServices>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>
#include <sys/resource.h>

namespace {

// Stands in for the desktop's text editor that a saved report opens in.
class ReportOpener : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl&) {}
};

// One writer of the program, run as the user runs it.
struct WriterCase {
    const char* name;
    QString fileName;   // the file it replaces, in the case's folder
    QByteArray oldBytes;
    // Runs the write of path; what the user was told.
    std::function<WriteVerdict(const QString& path)> write;
    // The boxes (or the error) the user gets when the disk refuses with cause.
    std::function<QStringList(const QString& cause, const QString& path)> told;
};

QByteArray Repeated(const QByteArray& line, int times)
{
    QByteArray out;
    for (int i = 0; i < times; ++i)
        out += line;
    return out;
}

// The size this process's files may grow to (the soft limit only: the
// write under test may raise it again).
bool LimitFileSize(rlim_t bytes)
{
    struct rlimit lim = {bytes, RLIM_INFINITY};
    return ::setrlimit(RLIMIT_FSIZE, &lim) == 0;
}

// The rows of the Connect page's list of known scanners, "address|name".
QStringList KnownRows(const frmConnection* page)
{
    QStringList out;
    for (int i = 0; i < page->IPAddrListView->topLevelItemCount(); ++i)
        out << page->IPAddrListView->topLevelItem(i)->text(0) + "|" + page->IPAddrListView->topLevelItem(i)->text(1);
    return out;
}

// Types an address and a name into the address dialog the page opened, and
// clicks its Add (or Edit) button; the dialog is left by Exit if it stays.
// entriesKept: the address was still in the boxes after the click.
void OnAddressDialog(frmConnection* page, const QString& ip, const QString& name, bool* entriesKept = nullptr)
{
    WhenModalShown(page, [page, ip, name, entriesKept] {
        frmAddIPAddr* d = page->AddressDialog();
        const QStringList octets = ip.split('.');
        for (int i = 0; i < 4; ++i)
            d->txtOctet[i]->setText(octets.value(i));
        d->NewScannerNameEdit->setText(name);
        d->AddBtn->click();
        if (entriesKept)
            *entriesKept = d->txtOctet[3]->text() == octets.value(3) && d->NewScannerNameEdit->text() == name;
        if (d->isVisible())
            d->ExitBtn->click();
    });
}

class FullDiskTest : public CommandsTest {
protected:
    void SetUp() override
    {
        CommandsTest::SetUp();
        folder = dir.filePath("disk");
        ASSERT_TRUE(QDir().mkpath(folder));
        QDesktopServices::setUrlHandler("file", &opener, "open");
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler("file");
        CommandsTest::TearDown();
    }

    // The message boxes shown since the dialogs were last cleared.
    QStringList Boxes() const { return dialogs.messageTexts(); }
    WriteVerdict FromBoxes() const
    {
        const QStringList boxes = Boxes();
        return {boxes.isEmpty(), boxes};
    }

    QList<WriterCase> Cases()
    {
        const auto onDisk = [](const QString& cause, const QString& path) {
            return cause + " while trying to open " + path + " for writing.";
        };
        QList<WriterCase> cases;
        cases.append({"a .pam file through File > Save Parameters to Disk", "params.pam",
                      Repeated("OLDPARAM=old value\r\n", 200),
                      [this](const QString& path) {
                          dialogs.answer(MsgResult::Ok, path);
                          Click("mnuFileSave");
                          return FromBoxes();
                      },
                      [onDisk](const QString& cause, const QString& path) {
                          return QStringList{onDisk(cause, path), FileCmdText::kSaveFailed};
                      }});
        cases.append({"the comparison report", "compare.txt", Repeated("old report line\r\n", 100),
                      [this](const QString& path) {
                          frmParamCompare* w = frmParamCompare::instance();
                          for (int i = 0; i < 200; ++i) {
                              auto* item = new QTreeWidgetItem(w->ResultListView);
                              item->setText(0, QString::number(i + 1));
                              item->setText(1, QStringLiteral("NAME%1").arg(i));
                              item->setText(2, QStringLiteral("value %1").arg(i));
                              item->setText(3, QStringLiteral("NAME%1").arg(i));
                              item->setText(4, QStringLiteral("other %1").arg(i));
                          }
                          dialogs.answer(MsgResult::Ok, path);
                          w->SndToNotePad->click();
                          return FromBoxes();
                      },
                      [](const QString& cause, const QString& path) {
                          return QStringList{cause + " while try to open " + path + " for writing.",
                                             "Failed to save the result to " + path + "."};
                      }});
        cases.append({"the log view through Tools > Save logview to disk", "view.log",
                      Repeated("old log line\r\n", 100),
                      [this](const QString& path) {
                          win->ShowPage("LogViewer");
                          auto* page = qobject_cast<frmLogViewer*>(win->CurrentPage());
                          if (!page)
                              return WriteVerdict{false, {"no log viewer"}};
                          for (int i = 0; i < 300; ++i)
                              new QTreeWidgetItem(page->LogListView,
                                                  {QString::number(i + 1), QStringLiteral("LOGLINE%1=12345").arg(i)});
                          dialogs.answer(MsgResult::Ok, path);
                          Click("mnuToolSaveLogView");
                          return FromBoxes();
                      },
                      [onDisk](const QString& cause, const QString& path) { return QStringList{onDisk(cause, path)}; }});
        cases.append({"a firmware image", "image.bin", QByteArray(3000, 'o'),
                      [](const QString& path) {
                          caldrix::FirmwareImage image;
                          image.bytes = QByteArray(12 * 1024, 'n');
                          try {
                              image.save(path);
                          } catch (const caldrix::LoaderError& e) {
                              return WriteVerdict{false, {e.description}};
                          }
                          return WriteVerdict{true, {}};
                      },
                      [](const QString& cause, const QString&) { return QStringList{cause}; }});
        // 300 known scanners; storing the folder of a file dialog's pick
        // rewrites the file. Two picks: the user is told once.
        QByteArray ini = "[OvrinQuorin]\n";
        for (int i = 0; i < 300; ++i)
            ini += QStringLiteral("ScannerIP\\10.0.%1.%2=Scanner on line %3\n").arg(i / 200).arg(i % 200).arg(i).toLatin1();
        cases.append({"the settings file after two file dialogs", "OvrinQuorin.ini", ini,
                      [this](const QString& path) {
                          SetSettingsFileOverride(path);
                          dialogs.answer(MsgResult::Ok, QDir(folder).filePath("first.pam"));
                          GetOpenFileName("Open", "Parameter files (*.pam)|*.pam");
                          dialogs.answer(MsgResult::Ok, dir.filePath("second.pam"));
                          GetSaveFileName("Save", "Parameter files (*.pam)|*.pam");
                          return FromBoxes();
                      },
                      [](const QString& cause, const QString& path) {
                          return QStringList{"The setting could not be kept: " + cause + " while trying to open " + path +
                                             " for writing."};
                      }});
        return cases;
    }

    QString folder;
    ReportOpener opener;
};

// Not a whole number of blocks: the write that meets the limit is cut short
// first and refused next, the way a disk fills up part-way through a write.
constexpr qint64 kRoom = 4096 + 100;

// Each writer with room to spare first: the case really writes its file.
TEST_F(FullDiskTest, EachWriterReplacesItsFileWhenThereIsRoom)
{
    for (const WriterCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        const QString path = QDir(folder).filePath(c.fileName);
        const FullDiskRun run = WriteOnAFullDisk(FullDisk::FileSizeLimit, folder, c.fileName, c.oldBytes, 1 << 20,
                                                 [&] { return c.write(path); });
        ASSERT_TRUE(run.broken.isEmpty()) << run.broken.toStdString();
        EXPECT_TRUE(run.ok) << run.told.join(" | ").toStdString();
        EXPECT_TRUE(run.fileExists);
        EXPECT_NE(run.fileAfter, c.oldBytes);
        EXPECT_GT(run.fileAfter.size(), kRoom);
        EXPECT_EQ(run.folderAfter, QStringList{c.fileName});
        QFile::remove(path);
    }
}

void ExpectOldFileKept(FullDisk how, const QString& folder, const QList<WriterCase>& cases, ScriptedDialogs& dialogs)
{
    const QString cause = FullDiskCause(how);
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        const QString path = QDir(folder).filePath(c.fileName);
        const FullDiskRun run =
            WriteOnAFullDisk(how, folder, c.fileName, c.oldBytes, kRoom, [&] { return c.write(path); });
        ASSERT_TRUE(run.broken.isEmpty()) << run.broken.toStdString();
        if (!run.skipped.isEmpty())
            GTEST_SKIP() << "no full tmpfs here: " << run.skipped.toStdString();
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.told.join(" | ").toStdString(), c.told(cause, path).join(" | ").toStdString());
        EXPECT_TRUE(run.fileExists);
        EXPECT_TRUE(run.fileAfter == c.oldBytes) << "the old file changed; now " << run.fileAfter.size() << " bytes";
        EXPECT_EQ(run.folderAfter, QStringList{c.fileName}); // no temporary file left
        QFile::remove(path);
    }
}

TEST_F(FullDiskTest, AFileSizeLimitLeavesEachOldFileWholeAndSaysWhy)
{
    ExpectOldFileKept(FullDisk::FileSizeLimit, folder, Cases(), dialogs);
}

TEST_F(FullDiskTest, AFullTmpfsLeavesEachOldFileWholeAndSaysWhy)
{
    ExpectOldFileKept(FullDisk::SmallTmpfs, folder, Cases(), dialogs);
}

// A shell's `ulimit -f` leaves SIGXFSZ at its default action, which ends a
// process whose write passes the limit, unsaved edits and all. After the
// program's start-up signal setup a .pam saved through the File menu fails
// instead: the user is told why ("File too large"), the old file stays whole
// and the program goes on.
TEST_F(FullDiskTest, ASaveUnderAShellsFileSizeLimitSaysWhyAndTheProgramLives)
{
    const QList<WriterCase> cases = Cases();
    const auto pam = std::find_if(cases.begin(), cases.end(),
                                  [](const WriterCase& c) { return c.fileName.endsWith(".pam"); });
    ASSERT_NE(pam, cases.end());
    const QString path = QDir(folder).filePath(pam->fileName);
    const FullDiskRun run =
        WriteOnAFullDisk(FullDisk::FileSizeLimitUnguarded, folder, pam->fileName, pam->oldBytes, kRoom, [&] {
            InstallEndSignalHandlers(); // what main() runs first
            return pam->write(path);
        });
    ASSERT_TRUE(run.broken.isEmpty()) << run.broken.toStdString();
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.told.join(" | ").toStdString(),
              pam->told(FullDiskCause(FullDisk::FileSizeLimitUnguarded), path).join(" | ").toStdString());
    EXPECT_TRUE(run.fileAfter == pam->oldBytes) << "the old file changed; now " << run.fileAfter.size() << " bytes";
    EXPECT_EQ(run.folderAfter, QStringList{pam->fileName});
}

// The user hears of a failed settings write once per run of failures: the
// next failure after a write that worked is told again.
TEST_F(FullDiskTest, ASettingsFailureIsToldOncePerRunOfFailures)
{
    const QString path = QDir(folder).filePath("OvrinQuorin.ini");
    const QByteArray old = "[OvrinQuorin]\nFiles\\LastFolder=/old\n";
    const auto storeFolder = [](const QString& value) { SaveSetting(kSettingsApp, "Files", "LastFolder", value); };
    const QString longer(kRoom, QLatin1Char('x'));
    const FullDiskRun run = WriteOnAFullDisk(FullDisk::FileSizeLimit, folder, "OvrinQuorin.ini", old, kRoom, [&] {
        SetSettingsFileOverride(path);
        storeFolder("/a" + longer);
        storeFolder("/b" + longer);
        const int toldWhileFull = Boxes().size();
        if (!LimitFileSize(RLIM_INFINITY))
            return WriteVerdict{false, {"limit not raised"}};
        storeFolder("/c");
        const bool kept = GetSetting(kSettingsApp, "Files", "LastFolder") == "/c";
        if (!LimitFileSize(kRoom))
            return WriteVerdict{false, {"limit not set"}};
        storeFolder("/d" + longer);
        storeFolder("/e" + longer);
        QStringList told = Boxes();
        told.prepend(QStringLiteral("told while full: %1, kept when room came: %2").arg(toldWhileFull).arg(int(kept)));
        return WriteVerdict{true, told};
    });
    ASSERT_TRUE(run.broken.isEmpty()) << run.broken.toStdString();
    const QString box = "The setting could not be kept: " + FullDiskCause(FullDisk::FileSizeLimit) +
                        " while trying to open " + path + " for writing.";
    EXPECT_EQ(run.told.join(" | ").toStdString(),
              QStringList({"told while full: 1, kept when room came: 1", box, box}).join(" | ").toStdString());
    EXPECT_EQ(run.fileAfter, QByteArray("[OvrinQuorin]\nFiles\\LastFolder=/c\n"));
    EXPECT_EQ(run.folderAfter, QStringList{"OvrinQuorin.ini"});
}

// Two scanners added through the Connect page's "&Add IP" on a full disk:
// each add is told, naming the scanner and the cause, and neither is listed
// as if it were kept (the typed entry stays in the dialog for another try).
// The folder of a file chosen next cannot be kept either, and is not told
// again. With room again the next add keeps the file, every byte of it,
// with the new scanner's line.
TEST_F(FullDiskTest, EachAddedScannerThatCannotBeKeptIsToldByName)
{
    const QString path = QDir(folder).filePath("OvrinQuorin.ini");
    QByteArray known = "; the scanners of hall 2\n[OvrinQuorin]\nConnection\\Serial=0\n";
    for (int i = 1; i <= 100; ++i)
        known += QStringLiteral("ScannerIP\\10.0.0.%1=Dock %1\n").arg(i).toLatin1();
    // Filled up to a few bytes short of the room: any added line is too much.
    const QByteArray tail = ";" + QByteArray(kRoom - 5 - known.size() - 2, '-') + "\n";
    const QByteArray old = known + tail;
    ASSERT_EQ(old.size(), kRoom - 5);

    const FullDiskRun run = WriteOnAFullDisk(FullDisk::FileSizeLimit, folder, "OvrinQuorin.ini", old, kRoom, [&] {
        SetSettingsFileOverride(path);
        win->ShowPage(QStringLiteral("Connect"));
        auto* page = qobject_cast<frmConnection*>(win->CurrentPage());
        if (!page || !page->NetWorkOpt->isChecked())
            return WriteVerdict{false, {"no Connect page in network mode"}};
        const QStringList before = KnownRows(page);
        bool entriesKept = false;
        OnAddressDialog(page, "10.9.0.1", "Line 1", &entriesKept);
        page->AddNewBtn->click();
        OnAddressDialog(page, "10.9.0.2", "Line 2");
        page->AddNewBtn->click();
        const bool listedAsBefore = KnownRows(page) == before;
        dialogs.answer(MsgResult::Ok, dir.filePath("chosen.pam"));
        GetOpenFileName("Open", "Parameter files (*.pam)|*.pam");
        QStringList told = Boxes();
        if (!LimitFileSize(RLIM_INFINITY))
            return WriteVerdict{false, {"limit not raised"}};
        OnAddressDialog(page, "10.9.0.3", "Line 3");
        page->AddNewBtn->click();
        QStringList added = KnownRows(page);
        for (const QString& row : before)
            added.removeOne(row);
        told.prepend(QStringLiteral("listed as before: %1, entry kept for another try: %2, told with room: %3, "
                                    "added with room: %4")
                         .arg(int(listedAsBefore))
                         .arg(int(entriesKept))
                         .arg(Boxes().size() - told.size())
                         .arg(added.join(" ")));
        return WriteVerdict{true, told};
    });
    ASSERT_TRUE(run.broken.isEmpty()) << run.broken.toStdString();
    const QString tellTail =
        ": " + FullDiskCause(FullDisk::FileSizeLimit) + " while trying to open " + path + " for writing.";
    EXPECT_EQ(run.told.join("\n").toStdString(),
              QStringList({"listed as before: 1, entry kept for another try: 1, told with room: 0, "
                           "added with room: 10.9.0.3|Line 3",
                           "The scanner 10.9.0.1 (Line 1) could not be kept" + tellTail,
                           "The scanner 10.9.0.2 (Line 2) could not be kept" + tellTail})
                  .join("\n")
                  .toStdString());
    EXPECT_EQ(run.fileAfter.toStdString(), (known + "ScannerIP\\10.9.0.3=Line 3\n" + tail).toStdString());
    EXPECT_EQ(run.folderAfter, QStringList{"OvrinQuorin.ini"});
}

// Every other setting the user keeps by their own act, on a disk that takes
// no settings file at all: removing and editing a known scanner, the
// connection chosen on the Connect page (each time it is left), the setup
// mode at exit. Each failure is told, naming the setting and the cause; the
// list still shows what the file keeps.
TEST_F(FullDiskTest, EveryActOfTheUserThatCannotBeKeptIsTold)
{
    const QString path = QDir(folder).filePath("OvrinQuorin.ini");
    const QByteArray old = "[OvrinQuorin]\nConnection\\Serial=0\nScannerIP\\10.0.0.1=Dock 1\n"
                           "ScannerIP\\10.0.0.2=Dock 2\n";
    const FullDiskRun run = WriteOnAFullDisk(FullDisk::FileSizeLimit, folder, "OvrinQuorin.ini", old, 16, [&] {
        SetSettingsFileOverride(path);
        QStringList told;
        const auto showConnect = [&] {
            win->ShowPage(QStringLiteral("Connect"));
            return qobject_cast<frmConnection*>(win->CurrentPage());
        };
        frmConnection* page = showConnect();
        if (!page)
            return WriteVerdict{false, {"no Connect page"}};
        page->IPAddrListView->setCurrentItem(page->IPAddrListView->topLevelItem(1));
        dialogs.answer(MsgResult::Yes);
        page->RemoveBtn->click();
        told << QStringLiteral("listed after Remove: %1").arg(KnownRows(page).join(" "));
        page->IPAddrListView->setCurrentItem(page->IPAddrListView->topLevelItem(0));
        OnAddressDialog(page, "10.0.0.9", "Dock 1");
        page->IPAddrListView_DblClick();
        told << QStringLiteral("listed after Edit: %1").arg(KnownRows(page).join(" "));
        for (int leave = 0; leave < 2; ++leave) {
            page->SerialOpt->click();
            win->ShowPage(QStringLiteral("Save/RetrieveSettings"));
            page = showConnect();
            if (!page)
                return WriteVerdict{false, {"no Connect page"}};
        }
        Click("mnuConfigSetupAdvanced");
        dialogs.answer(MsgResult::Yes); // the exit question
        if (!win->RequestClose(UnloadMode::Program))
            return WriteVerdict{false, {"no exit"}};
        return WriteVerdict{true, told + Boxes()};
    });
    ASSERT_TRUE(run.broken.isEmpty()) << run.broken.toStdString();
    const QString tellTail =
        ": " + FullDiskCause(FullDisk::FileSizeLimit) + " while trying to open " + path + " for writing.";
    EXPECT_TRUE(run.ok);
    EXPECT_EQ(run.told.join("\n").toStdString(),
              QStringList({"listed after Remove: 10.0.0.1|Dock 1 10.0.0.2|Dock 2",
                           "listed after Edit: 10.0.0.1|Dock 1 10.0.0.2|Dock 2",
                           "Are you sure you wish to delete this IP Address Entry?",
                           "The scanner 10.0.0.2 (Dock 2) could not be removed" + tellTail,
                           "The scanner 10.0.0.9 (Dock 1) could not be kept" + tellTail,
                           "The connection choice (COM1) could not be kept" + tellTail,
                           "The connection choice (COM1) could not be kept" + tellTail,
                           "Any unsaved changes will be lost.  Do you still want to exit?",
                           "The setup mode (Advanced) could not be kept" + tellTail})
                  .join("\n")
                  .toStdString());
    EXPECT_EQ(run.fileAfter, old);
    EXPECT_EQ(run.folderAfter, QStringList{"OvrinQuorin.ini"});
}

} // namespace

#include "test_full_disk.moc"
