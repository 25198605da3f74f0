// Parameter files through the File menu, the toolbar and the dialog service,
// and the Standard/Advanced switch with an edited page shown.
#include "commands_fixture.h"

#include "common/settingsstore.h"
#include "connection/filecommands.h"
#include "connection/paramfile.h"
#include "connection/scannercommands.h"
#include "pages/scanning/frmtriggerrelays.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Returns the file's bytes, or the marker text "<unreadable>" when the open fails, so a content
// check on a missing file fails rather than comparing as empty.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Compares only the first Count names and values, pair by pair, in order, so entries past Count
// never affect the result.
bool SameSet(const ParamSet& a, const ParamSet& b)
{
    if (a.Count != b.Count)
        return false;
    for (int i = 0; i < a.Count; ++i) {
        if (a.Names[i] != b.Names[i] || a.Values[i] != b.Values[i])
            return false;
    }
    return true;
}

// The ASSERT_TRUE here only leaves this helper on failure; the calling test goes on and its later
// checks against the file report the problem.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Save writes CRLF lines, a load over edits asks first, and a finished load makes the working set
// and the scanner reference equal, so no change is reported.
TEST_F(CommandsTest, SaveAndLoadRoundTripThroughTheDialogs)
{
    const QString path = dir.filePath("saved.pam");
    ASSERT_TRUE(SetParamValue("TRIGDEBOUNCE", "44", gParams));
    // Answers are used in the order the dialogs appear; this one gives the save dialog Ok and the
    // path.
    dialogs.answer(MsgResult::Ok, path);
    Click("SaveToDisk");
    // Saving shows only the file dialog: no question comes before it.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, DialogRequest::SaveFile);
    EXPECT_EQ(dialogs.shown()[0].title, FileCmdText::kSaveTitle);
    EXPECT_EQ(dialogs.shown()[0].filter, FileCmdText::kFilter);
    EXPECT_TRUE(ReadAll(path).contains("TRIGDEBOUNCE=44\r\n"));
    // This snapshot is what the later load must restore exactly, after the edit to 55 below.
    const ParamSet saved = gParams;

    // Edits, then the file again: the question (No keeps everything), then Yes.
    ASSERT_TRUE(SetParamValue("TRIGDEBOUNCE", "55", gParams));
    dialogs.clear();
    // No to the lose-changes question stops the load before any open dialog, so only the
    // question's text is recorded and the edit to 55 stays.
    dialogs.answer(MsgResult::No);
    Click("mnuFileLoadParam");
    EXPECT_EQ(dialogs.texts(), QStringList{FileCmdText::kLoadChanged});
    // The question defaults to No, so pressing Enter keeps the edits.
    EXPECT_EQ(dialogs.shown()[0].defaultButton, MsgResult::No);
    EXPECT_EQ(GetParamValue("TRIGDEBOUNCE", gParams), QStringLiteral("55"));

    dialogs.clear();
    dialogs.answer(MsgResult::Yes);
    // Two answers in order: Yes to the question, then Ok with the path for the open dialog, which
    // makes two dialogs in all.
    dialogs.answer(MsgResult::Ok, path);
    Click("RetrieveFromDisk");
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].kind, DialogRequest::OpenFile);
    EXPECT_EQ(dialogs.shown()[1].title, FileCmdText::kLoadTitle);
    EXPECT_TRUE(SameSet(gParams, saved));
    // The load also copies into the scanner reference, which is why IsAnyChangeOfParam turns false
    // below.
    EXPECT_TRUE(SameSet(gScannerParams, gParams));
    EXPECT_FALSE(IsAnyChangeOfParam());
}

TEST_F(CommandsTest, ACancelledOpenDialogChangesNothing)
{
    ASSERT_TRUE(SetParamValue("TRIGDEBOUNCE", "55", gParams));
    const ParamSet working = gParams, reference = gScannerParams;
    // Only the question gets an answer; the open dialog that follows is cancelled, yet it still
    // counts among the two shown.
    dialogs.answer(MsgResult::Yes); // lose the changes? yes ...
    Click("mnuFileLoadParam");      // ... but the open dialog is cancelled
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(SameSet(gParams, working));
    // The reference keeps its old values, so the edit to 55 still differs from it and is still
    // reported as a change.
    EXPECT_TRUE(SameSet(gScannerParams, reference)); // the changes are still reported
    EXPECT_TRUE(IsAnyChangeOfParam());

    // A cancelled save dialog writes nothing either.
    dialogs.clear();
    // No answer is queued, so the save dialog is cancelled and nothing is written.
    Click("mnuFileSave");
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(SameSet(gParams, working));
}

TEST_F(CommandsTest, AFailedLoadKeepsTheWorkingSet)
{
    ASSERT_TRUE(SetParamValue("TRIGDEBOUNCE", "55", gParams));
    const ParamSet working = gParams, reference = gScannerParams;
    const QString missing = dir.filePath("missing.pam");
    const QString folder = dir.path();
    // Files that hold no parameter set: empty, or text of another kind.
    const QString empty = dir.filePath("empty.pam");
    const QString text = dir.filePath("notes.pam");
    WriteFile(empty, "");
    WriteFile(text, "hello world\r\nSCANARMREV=42\r\n");
    // The four files are a path that does not exist, a folder, a zero-byte file, and text without
    // the header line; each must fail the same way.
    for (const QString& path : {missing, folder, empty, text}) {
        SCOPED_TRACE(path.toStdString());
        dialogs.clear();
        dialogs.answer(MsgResult::Yes);
        dialogs.answer(MsgResult::Ok, path);
        Click("RetrieveFromDisk");
        // The question, the open dialog, the reader's message and the load's.
        ASSERT_EQ(dialogs.texts().size(), 4);
        // Index 2 is the reader's message; index 1 belongs to the open dialog.
        EXPECT_TRUE(dialogs.texts()[2].endsWith(" while trying to open " + path + " for reading."));
        EXPECT_EQ(dialogs.texts().last(), FileCmdText::kLoadFailed);
        EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Error"));
        // The last box is titled Error and uses the critical icon.
        EXPECT_EQ(dialogs.shown().last().icon, MsgIcon::Critical);
        EXPECT_TRUE(SameSet(gParams, working));
        EXPECT_TRUE(SameSet(gScannerParams, reference));
    }
}

// A file that holds fewer parameter lines than its header announces, or whose
// header count no set can hold, asks before it replaces the working set; a
// file with a byte-order mark, one whose count matches and a long one with an
// honest header load without a word.
TEST_F(CommandsTest, ACutFileAsksBeforeItReplacesTheWorkingSet)
{
    // Builds n lines P1=1 to Pn=n; behind a header line, the set has n+1 entries, e.g. lines(3)
    // gives a Count of 4.
    const auto lines = [](int n) {
        QByteArray out;
        for (int i = 1; i <= n; ++i)
            out += "P" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
        return out;
    };
    // A null QString; cases test isNull, so none means no cut question is expected.
    const QString none; // no cut question
    struct Case {
        const char* what;
        QByteArray file;
        bool edited;            // unsaved edits in the working set (that question answered Yes)
        QString question;       // the cut question, or none
        MsgResult answer;       // to it
        // For 1499 lines plus the header (1500 entries) the cases expect 1000, so the loaded set
        // stops at its first 1000 entries, with no extra question.
        int count;              // entries of the working set after, 0: as before
    } cases[] = {
        {"cut, No", "DUMPALL=459\r\n" + lines(3), false,
         "The file holds 3 of the 459 parameters its header announces. Load it anyway?", MsgResult::No, 0},
        {"cut, No, over edits", "DUMPALL=459\r\n" + lines(3), true,
         "The file holds 3 of the 459 parameters its header announces. Load it anyway?", MsgResult::No, 0},
        {"cut, Yes", "DUMPALL=459\r\n" + lines(3), false,
         "The file holds 3 of the 459 parameters its header announces. Load it anyway?", MsgResult::Yes, 4},
        {"byte-order mark", "\xEF\xBB\xBF" "DUMPALL=3\r\n" + lines(3), false, none, MsgResult::Ok, 4},
        {"matching", "DUMPALL=3\r\n" + lines(3), true, none, MsgResult::Ok, 4},
        {"more lines than announced", "DUMPALL=2\r\n" + lines(3), false, none, MsgResult::Ok, 4},
        {"1500 lines, honest header", "DUMPALL=1499\r\n" + lines(1499), false, none, MsgResult::Ok, 1000},
        {"1500 lines, cut, Yes", "DUMPALL=2000\r\n" + lines(1499), false,
         "The file holds 1499 of the 2000 parameters its header announces. Load it anyway?", MsgResult::Yes, 1000},
        // A header count no set can hold cannot be honest about what
        // follows: the same question, the count as the header writes it.
        {"count past any set's, No", "DUMPALL=99999999999\r\n" + lines(100), false,
         "The file holds 100 of the 99999999999 parameters its header announces. Load it anyway?", MsgResult::No, 0},
        {"one past the largest count, No, over edits", "DUMPALL=2147483648\r\n" + lines(100), true,
         "The file holds 100 of the 2147483648 parameters its header announces. Load it anyway?", MsgResult::No, 0},
        {"no number, No", "DUMPALL=abc\r\n" + lines(100), false,
         "The file holds 100 of the abc parameters its header announces. Load it anyway?", MsgResult::No, 0},
        {"a negative count, No", "DUMPALL= -5 \r\n" + lines(5), false,
         "The file holds 5 of the -5 parameters its header announces. Load it anyway?", MsgResult::No, 0},
        {"no number, Yes", "DUMPALL=abc\r\n" + lines(100), false,
         "The file holds 100 of the abc parameters its header announces. Load it anyway?", MsgResult::Yes, 101},
        // A count longer than a box's line is shown by its start.
        {"a count of 5000 digits, No", "DUMPALL=" + QByteArray(5000, '7') + "\r\n" + lines(3), false,
         "The file holds 3 of the " + QString(40, '7') + "... parameters its header announces. Load it anyway?",
         MsgResult::No, 0},
        {"a whole count with a sign", "DUMPALL=+5\r\n" + lines(5), false, none, MsgResult::Ok, 6},
        {"a whole count with a point", "DUMPALL=5.0\r\n" + lines(5), false, none, MsgResult::Ok, 6},
    };
    const ParamSet start = gParams;
    const QString path = dir.filePath("load.pam");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both sets are reset to the same start for each case, so no case inherits edits or a
        // loaded file from the one before.
        gParams = start;
        gScannerParams = start;
        // An edit makes the lose-changes question come first; it is answered Yes further down.
        if (c.edited) {
            ASSERT_TRUE(SetParamValue("TRIGDEBOUNCE", "55", gParams));
        }
        const ParamSet working = gParams, reference = gScannerParams;
        WriteFile(path, c.file);
        dialogs.clear();
        QStringList expected;
        if (c.edited) {
            dialogs.answer(MsgResult::Yes);
            expected << FileCmdText::kLoadChanged;
        }
        dialogs.answer(MsgResult::Ok, path);
        // A null text stands for the open dialog's entry in texts(), between the question and the
        // cut question.
        expected << QString(); // the open dialog
        if (!c.question.isNull()) {
            dialogs.answer(c.answer);
            expected << c.question;
        }
        // Strict mode is on only for this click and off again before the checks and the next
        // case's setup.
        dialogs.setStrict(true);
        Click("RetrieveFromDisk");
        dialogs.setStrict(false);
        // On a count mismatch, every recorded text is printed, joined by "|".
        ASSERT_EQ(dialogs.texts().size(), expected.size()) << dialogs.texts().join("|").toStdString();
        if (!c.question.isNull()) {
            const DialogRequest& q = dialogs.shown().last();
            EXPECT_EQ(q.text, c.question);
            EXPECT_EQ(q.icon, MsgIcon::Question);
            EXPECT_EQ(q.buttons, MsgButtons::YesNo);
            EXPECT_EQ(q.defaultButton, MsgResult::No);
        }
        // A count of 0 means the file was refused: both sets are unchanged, and the edit flag
        // matches whether the case made an edit.
        if (c.count == 0) {
            EXPECT_TRUE(SameSet(gParams, working));
            EXPECT_TRUE(SameSet(gScannerParams, reference));
            EXPECT_EQ(IsAnyChangeOfParam(), c.edited); // the edits are still there, and reported
            continue;
        }
        EXPECT_EQ(gParams.Count, c.count);
        // Even the byte-order-mark case must give the plain name DUMPALL, so the mark is stripped
        // before the header is split.
        EXPECT_EQ(gParams.Names[0], QStringLiteral("DUMPALL")); // no mark left in the header
        EXPECT_EQ(gParams.Names[1], QStringLiteral("P1"));
        // The last name is P(count-1): count 4 gives P3, count 101 gives P100, count 1000 gives
        // P999, so a capped load keeps the file's first lines.
        EXPECT_EQ(gParams.Names[c.count - 1], QStringLiteral("P%1").arg(c.count - 1));
        EXPECT_TRUE(SameSet(gScannerParams, gParams));
    }

    // What Yes to a cut file means: a save to disk carries only its lines.
    const QString saved = dir.filePath("saved.pam");
    // No edits this time, so the answers are the open dialog's Ok and then Yes to the cut
    // question.
    WriteFile(path, "DUMPALL=459\r\n" + lines(3));
    dialogs.clear();
    dialogs.answer(MsgResult::Ok, path);
    dialogs.answer(MsgResult::Yes);
    Click("RetrieveFromDisk");
    dialogs.answer(MsgResult::Ok, saved);
    Click("SaveToDisk");
    // The saved file repeats the header's 459 as written: the header is kept as an ordinary entry,
    // not recounted.
    EXPECT_EQ(ReadAll(saved), "DUMPALL=459\r\n" + lines(3));
}

TEST_F(CommandsTest, ASetAFileCannotKeepIsNotSavedAndTheOldFileStays)
{
    // Values as a scanner may send them: a line break, a character outside
    // Latin-1. Written, they would come back as other entries or as "?".
    const QString path = dir.filePath("kept.pam");
    WriteFile(path, "DUMPALL=1\r\nOLD=1\r\n");
    // The first value has a line break that would read back as an extra SCANARMREV entry; the
    // second has a euro sign, outside Latin-1.
    const QString values[] = {"AB\r\nSCANARMREV=1", "Prix 5\u20ac"};
    for (const QString& v : values) {
        SCOPED_TRACE(v.toStdString());
        ASSERT_TRUE(SetParamValue("MSG0HEADER", v, gParams));
        const ParamSet working = gParams;
        dialogs.clear();
        dialogs.answer(MsgResult::Ok, path);
        // Two Ok answers, one for each message box after the save dialog: the refusal naming the
        // parameter, then kSaveFailed.
        dialogs.answer(MsgResult::Ok);
        dialogs.answer(MsgResult::Ok);
        Click("SaveToDisk");
        ASSERT_EQ(dialogs.texts().size(), 3);
        EXPECT_TRUE(dialogs.texts()[1].startsWith("The value of MSG0HEADER holds ")) << dialogs.texts()[1].toStdString();
        EXPECT_EQ(dialogs.texts()[2], FileCmdText::kSaveFailed);
        // The refused save leaves the old file byte for byte.
        EXPECT_EQ(ReadAll(path), "DUMPALL=1\r\nOLD=1\r\n");
        EXPECT_TRUE(SameSet(gParams, working));
    }
    // Only kept.pam matches kept*, so no other file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList({"kept*"}, QDir::Files), QStringList{"kept.pam"});
}

TEST_F(CommandsTest, ALoadedFileKeepsTheScannersModelAndFacets)
{
    struct Case {
        QByteArray file;
        QString model, facets; // in the working set before
        QString wantModel, wantFacets;
        bool rev42After;
    } cases[] = {
        {"DUMPALL=3\r\nSCANMODEL=Y\r\nLASERFACETS=10\r\nSCANARMREV=42\r\n", "X", "8", "X", "8", true},
        {"DUMPALL=3\r\nSCANMODEL=Y\r\nLASERFACETS=10\r\nSCANARMREV=30\r\n", "", "", "", "0", false},
        {"DUMPALL=2\r\nTRIGDEBOUNCE=5\r\nSCANARMREV=42\r\n", "X", "8", "", "", true},
    };
    // With SCANARMREV=42 in the file, the working set's model and facets win over the file's. With
    // 30, empty ones come back as "" and "0". A file without these names drops them, whatever the
    // set held.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Set to true before each load; the file's SCANARMREV decides the flag afterwards: 42
        // leaves it true, 30 clears it.
        gFwRev42 = true;
        const QString path = dir.filePath("f.pam");
        WriteFile(path, c.file);
        // Starts from a DUMPALL=0 header; add writes at index Count and then increments it.
        ParamSet start;
        start.Count = 1;
        start.Names[0] = "DUMPALL";
        start.Values[0] = "0";
        auto add = [&start](const QString& n, const QString& v) {
            start.Names[start.Count] = n;
            start.Values[start.Count++] = v;
        };
        if (!c.model.isEmpty())
            add("SCANMODEL", c.model);
        if (!c.facets.isEmpty())
            add("LASERFACETS", c.facets);
        gParams = start;
        gScannerParams = start;
        dialogs.clear();
        dialogs.answer(MsgResult::Ok, path);
        // The slot is called directly; the working set equals the reference, so no lose-changes
        // question comes and one answer is enough.
        win->mnuFileLoadParam_Click();
        EXPECT_EQ(GetParamValue("SCANMODEL", gParams), c.wantModel);
        EXPECT_EQ(GetParamValue("LASERFACETS", gParams), c.wantFacets);
        EXPECT_EQ(gFwRev42, c.rev42After);
        EXPECT_TRUE(SameSet(gScannerParams, gParams));
    }
}

TEST_F(CommandsTest, SwitchingTheModeSavesTheShownPageFirst)
{
    win->ShowPage("TriggerRelays");
    auto* page = qobject_cast<frmTriggerRelays*>(win->CurrentPage());
    ASSERT_TRUE(page);
    // The text is set only in the widget, so gParams still holds the old debounce until the page
    // is saved.
    page->txtDebounce->setText("37");
    Click("mnuConfigSetupAdvanced");
    EXPECT_TRUE(win->IsAdvancedMode());
    EXPECT_FALSE(win->Item("mnuConfigSetupStandard")->isChecked());
    // Switching the mode copied the shown page's text into the set before the mode changed.
    EXPECT_EQ(GetParamValue("TRIGDEBOUNCE", gParams), QStringLiteral("37"));
    ASSERT_EQ(win->CurrentPage(), page);
    EXPECT_EQ(page->txtDebounce->text(), QStringLiteral("37"));
    // Next is enabled in Advanced mode here and disabled again after the switch back to Standard.
    EXPECT_TRUE(page->cmdNext->isEnabled());

    page->txtDebounce->setText("38");
    Click("mnuConfigSetupStandard");
    EXPECT_FALSE(win->IsAdvancedMode());
    EXPECT_TRUE(win->Item("mnuConfigSetupStandard")->isChecked());
    EXPECT_EQ(GetParamValue("TRIGDEBOUNCE", gParams), QStringLiteral("38"));
    EXPECT_FALSE(page->cmdNext->isEnabled());
}

TEST_F(CommandsTest, StandardModeTakesTheUserOffAnAdvancedPage)
{
    Click("mnuConfigSetupAdvanced");
    ASSERT_TRUE(win->TreeNodeExists("JWB"));
    // The JWB node exists only in Advanced mode, so Standard must move the user off its page.
    win->treOptions_NodeClick("JWB");
    ASSERT_EQ(win->CurrentPageName(), QStringLiteral("frmJwb"));
    Click("mnuConfigSetupStandard");
    // Leaving an Advanced-only page lands on frmSaveRetrieve, with the tree selection following it
    // and no dialog shown.
    EXPECT_EQ(win->CurrentPageName(), QStringLiteral("frmSaveRetrieve"));
    EXPECT_EQ(win->SelectedTreeKey(), QStringLiteral("Save/RetrieveSettings"));
    EXPECT_FALSE(win->TreeNodeExists("JWB"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(CommandsTest, TheModeIsRestoredAtTheNextStart)
{
    Click("mnuConfigSetupAdvanced");
    // The exit question is answered Yes so RequestClose returns true.
    dialogs.answer(MsgResult::Yes); // the exit question
    ASSERT_TRUE(win->RequestClose(UnloadMode::Program));
    // The setting is read back only after the window is destroyed, and it holds "1".
    win.reset();
    EXPECT_EQ(GetSetting(kSettingsApp, "Advanced", "Advanced", "0"), QStringLiteral("1"));
    // A new window must read the stored mode, with both the mode and the Advanced menu check
    // restored.
    win = std::make_unique<frmMDIMain>();
    EXPECT_TRUE(win->IsAdvancedMode());
    EXPECT_TRUE(win->Item("mnuConfigSetupAdvanced")->isChecked());
}

} // namespace
