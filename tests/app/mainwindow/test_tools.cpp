// The tools of the main window: the ASCII chart, the parameter comparison,
// the About box, and the Save/Retrieve, start and Modify pages.
#include "commands_fixture.h"
#include "page_checks.h"
#include "paramset_fill.h"

#include "connection/scannercommands.h"
#include "mainwindow/about.h"
#include "mainwindow/asciichart.h"
#include "mainwindow/paramcompare.h"
#include "pages/frmmodify.h"
#include "pages/frmsaveretrieve.h"
#include "pages/frmstart.h"
#include "pages/scanning/frmtriggerrelays.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The folder of .pam fixtures next to the test sources, fixed at build time through
// QT_TESTCASE_SOURCEDIR.
const QString kFixtures = QStringLiteral(QT_TESTCASE_SOURCEDIR "/app/mainwindow/fixtures");

// ---------------------------------------------------------------- ASCII chart

TEST(AsciiChart, ButtonsTextsAndEscapes)
{
    // One row per code: the button's caption, its tool tip, and what a click appends to the
    // composed text. Control codes and DEL append a backslash and two upper-case hex digits, for
    // example 13 gives "CR", "^M" and "\0D". Printable codes append themselves.
    struct Case {
        int code;
        const char* caption;
        const char* tip;
        const char* appends;
    } cases[] = {
        {0, "NUL", "^@", "\\00"},   {13, "CR", "^M", "\\0D"},   {17, "XON", "^Q", "\\11"},
        {19, "XOF", "^S", "\\13"},  {31, "US", "^_", "\\1F"},   {32, " SP", "Space", " "},
        {33, "!", "Exclamation Point", "!"}, {48, "#0", "Zero", "0"}, {57, "#9", "Nine", "9"},
        {65, "A", "A", "A"},        {92, "\\", "Backslash", "\\"}, {94, "^", "Carrot", "^"},
        {122, "z", "z", "z"},       {126, "~", "Tilda", "~"},   {127, "DEL", "Delete", "\\7F"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AsciiButtonCaption(c.code), QString::fromLatin1(c.caption)) << c.code;
        EXPECT_EQ(AsciiButtonToolTip(c.code), QString::fromLatin1(c.tip)) << c.code;
        EXPECT_EQ(AsciiButtonText(c.code), QString::fromLatin1(c.appends)) << c.code;
    }
    // Every printable code from 33 to 126 has a tool tip except 96.
    for (int code = 33; code < 127; ++code)
        EXPECT_EQ(AsciiButtonToolTip(code).isEmpty(), code == 96) << code; // the grave accent has none
    // ToHex2 pads to two digits in upper case: 13 gives "0D" and 127 gives "7F".
    EXPECT_EQ(ToHex2(0), "00");
    EXPECT_EQ(ToHex2(13), "0D");
    EXPECT_EQ(ToHex2(127), "7F");
}

// Every key shows its own caption: a button's text takes "&" as the mark of
// its access key, so the "&" key must not lose its character to that (nor
// any key get an access key).
TEST(AsciiChart, EveryKeyShowsItsOwnCaption)
{
    // gAsciiChartMode is global and shared by every test; 255 is the value the visual keyboard
    // command leaves set, and the tests put it back to 255 when they are done.
    gAsciiChartMode = 255;
    frmASCII chart;
    for (int code = 0; code < 128; ++code) {
        // Buttons are numbered from 1, so code c is button c + 1: Button(66) is "A" (65) and
        // Button('&' + 1) is the ampersand.
        const QToolButton* b = chart.Button(code + 1);
        const QString caption = AsciiButtonCaption(code);
        EXPECT_EQ(ShownText(b->text()), caption) << code;
        EXPECT_TRUE(QKeySequence::mnemonic(b->text()).isEmpty()) << code;
        // As Qt draws it: as wide as the caption itself.
        const QFontMetrics fm(b->font());
        // Measured the way Qt draws mnemonic text, the button's text must be exactly as wide as
        // the bare caption, so an escaped ampersand draws as one character.
        EXPECT_EQ(fm.size(Qt::TextShowMnemonic, b->text()).width(), fm.size(0, caption).width()) << code;
        // The printable characters other than the space and the digits show themselves.
        if (code > 32 && code < 127 && !(code >= '0' && code <= '9')) {
            EXPECT_EQ(caption, QString(QChar(code))) << code;
        }
    }
    EXPECT_EQ(ShownText(chart.Button('&' + 1)->text()), "&");
}

TEST(AsciiChart, ComposesClicksAndControlKeysAndCopies)
{
    gAsciiChartMode = 255;
    frmASCII chart;
    EXPECT_EQ(chart.windowTitle(), QStringLiteral("ASCII Chart"));
    chart.show();
    // Button 14 is code 13 (CR) and button 11 is code 10 (LF), which is why the text reads
    // "\0D\0A" followed by "A".
    QTest::mouseClick(chart.Button(14), Qt::LeftButton); // CR
    QTest::mouseClick(chart.Button(11), Qt::LeftButton); // LF
    QTest::mouseClick(chart.Button(66), Qt::LeftButton); // A
    EXPECT_EQ(chart.txtAsciiCode->text(), QStringLiteral("\\0D\\0AA"));
    // In mode 255 a clicked button does not stay down.
    EXPECT_FALSE(chart.Button(66)->isChecked()); // springs back from the Tools menu

    chart.txtAsciiCode->setFocus();
    chart.txtAsciiCode->setCursorPosition(chart.txtAsciiCode->text().size());
    // Ctrl+M in the box appends "\0D". A plain B key arrives as a lower-case "b", since no Shift
    // is sent. Ctrl+Backspace sent to the chart window appends "\7F". Together they give the
    // traced result.
    QTest::keyClick(chart.txtAsciiCode, Qt::Key_M, Qt::ControlModifier);
    QTest::keyClick(chart.txtAsciiCode, Qt::Key_B); // typed into the box itself
    QTest::keyClick(&chart, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(chart.txtAsciiCode->text(), QStringLiteral("\\0D\\0AA\\0Db\\7F"));

    // The copy button copies the text as it stands, without turning the escapes into characters.
    chart.txtAsciiCode->setText(QStringLiteral("\\02X\\03"));
    chart.BtnCpy2ClipBoard->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("\\02X\\03"));
    chart.BtnClear->click();
    EXPECT_TRUE(chart.txtAsciiCode->text().isEmpty());
}

TEST(AsciiChart, KeysAppendTheirEscapeAndOnlyExitCloses)
{
    // Typed into the composed text, cursor at its end. A key the chart turns
    // into an escape that would also edit the text or close the chart does
    // only the escape.
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* text;
    } cases[] = {
        {"Ctrl+M", Qt::Key_M, Qt::ControlModifier, "AB\\0D"},
        {"Return", Qt::Key_Return, Qt::NoModifier, "AB\\0D"},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "AB\\08"},
        {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier, "AB\\7F"},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, "AB\\1B"},
        {"Ctrl+U", Qt::Key_U, Qt::ControlModifier, "AB\\15"},
        {"a letter", Qt::Key_X, Qt::NoModifier, "ABx"},
    };
    // Each key gets a fresh chart in mode 1 holding "AB", so only that key's effect shows in the
    // text. The chart must still be open after every key, Escape and Return included.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gAsciiChartMode = 1;
        frmASCII chart;
        chart.show();
        chart.txtAsciiCode->setFocus();
        chart.txtAsciiCode->setText(QStringLiteral("AB"));
        QTest::keyClick(chart.txtAsciiCode, c.key, c.mods);
        EXPECT_EQ(chart.txtAsciiCode->text(), QString::fromLatin1(c.text));
        EXPECT_TRUE(chart.isVisible());
    }
    gAsciiChartMode = 1;
    frmASCII chart;
    chart.show();
    // Escape sent to the chart window itself, not to the text box, also leaves it open; only the
    // OK button hides it.
    QTest::keyClick(&chart, Qt::Key_Escape); // the window itself: still open
    EXPECT_TRUE(chart.isVisible());
    chart.cmdOK->click();
    EXPECT_FALSE(chart.isVisible());
    // Put back so that later tests begin in mode 255.
    gAsciiChartMode = 255;
}

// In mode 1 the buttons can be checked: the button clicked last stays down and the one before it
// is released, while the text is still composed.
TEST(AsciiChart, FromAnEntryBoxTheLastButtonStaysDown)
{
    gAsciiChartMode = 1;
    frmASCII chart;
    chart.show();
    QTest::mouseClick(chart.Button(66), Qt::LeftButton);
    QTest::mouseClick(chart.Button(67), Qt::LeftButton);
    EXPECT_FALSE(chart.Button(66)->isChecked());
    EXPECT_TRUE(chart.Button(67)->isChecked());
    EXPECT_EQ(chart.txtAsciiCode->text(), QStringLiteral("AB"));
    gAsciiChartMode = 255;
}

// The menu command sets mode 255 before it shows the chart, whatever value was there (1 here). The
// modal callback clicks OK so that the modal call returns.
TEST_F(CommandsTest, VisualKeyboardOpensTheChartInMode255)
{
    gAsciiChartMode = 1;
    QString modal;
    WhenModalShown(win.get(), [&] {
        auto* chart = qobject_cast<frmASCII*>(QApplication::activeModalWidget());
        if (chart) {
            modal = chart->windowTitle();
            chart->cmdOK->click();
        }
    });
    Click("mnuToolVKeyboard");
    EXPECT_EQ(modal, QStringLiteral("ASCII Chart"));
    EXPECT_EQ(gAsciiChartMode, 255);
}

TEST_F(CommandsTest, TheTriggerPageOpensTheChartWithoutModality)
{
    SetParamValue("TRIGCFG", "2", gParams);
    win->ShowPage("TriggerRelays");
    auto* page = qobject_cast<frmTriggerRelays*>(win->CurrentPage());
    ASSERT_TRUE(page);
    // A double-click on an entry field opens the chart as a modeless child of the main window, in
    // mode 1.
    QTest::mouseDClick(page->txtSWStart, Qt::LeftButton);
    const QList<frmASCII*> charts = win->findChildren<frmASCII*>();
    ASSERT_EQ(charts.size(), 1);
    QPointer<frmASCII> chart = charts.first();
    EXPECT_TRUE(chart->isVisible());
    EXPECT_FALSE(chart->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(gAsciiChartMode, 1);
    EXPECT_TRUE(chart->Button(66)->isCheckable()); // an entry box's chart

    // The page goes on working while the chart is open.
    QTest::mouseClick(chart->Button(66), Qt::LeftButton);
    page->txtSWEnd->setText(QString());
    QTest::keyClicks(page->txtSWEnd, "xy");
    EXPECT_EQ(page->txtSWEnd->text(), QStringLiteral("xy"));
    // A second double-click brings the same chart forward, its text kept.
    QTest::mouseDClick(page->txtSWEnd, Qt::LeftButton);
    EXPECT_EQ(win->findChildren<frmASCII*>().size(), 1);
    EXPECT_EQ(chart->txtAsciiCode->text(), QStringLiteral("A"));

    chart->cmdOK->click();
    // Closing schedules the chart's deletion; flushing the deferred deletes lets the QPointer turn
    // null, so the next opening builds a new chart.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(chart.isNull()); // the next opening starts empty
    // Saving the page writes the text typed into the end field to TRIGSWEND in the working set.
    ASSERT_TRUE(win->CurrentPage()->SaveFormValues());
    EXPECT_EQ(GetParamValue("TRIGSWEND", gParams), QStringLiteral("xy"));
}

// ---------------------------------------------------------------- comparison

TEST(ParamCompare, RowsOfEachKind)
{
    using R = CompareRow;
    // Sets are built from NAME=value lines, and the leading DUMPALL entry is a header that is
    // never compared. Each entry of A is matched, case counting, against B's first entry of that
    // name. The names B has and A lacks follow, numbered on from A's rows. With identical rows
    // dropped, the 6 rows become 5.
    const ParamSet a = ParamSetOf({"DUMPALL=4", "ALPHA=1", "BETA=two", "Gamma=x", "ALPHA=9"});
    const ParamSet b = ParamSetOf({"DUMPALL=4", "ALPHA=1", "BETA=2", "gamma=x", "BETA=dup", "NEW=n"});
    const QList<R> rows = CompareParamSets(a, b, false);
    const QList<R> want = {
        {R::Identical, "1", "ALPHA", "1", "ALPHA", "1"},
        {R::Different, "2", "BETA", "two", "BETA", "2"},
        {R::OnlyInA, "3", "Gamma", "x", "", ""},
        {R::Different, "4", "ALPHA", "9", "ALPHA", "1"}, // both of A's ALPHA against B's first
        {R::OnlyInB, "5", "", "", "gamma", "x"},         // case counts
        {R::OnlyInB, "6", "", "", "NEW", "n"},           // B's second BETA gives no row
    };
    EXPECT_EQ(rows, want);
    EXPECT_EQ(CompareParamSets(a, b, true).size(), 5);

    // Header only against parameters: numbered from 1; an empty B: all only-in-A.
    const QList<R> fromHeader = CompareParamSets(ParamSetOf({"DUMPALL=0"}), ParamSetOf({"DUMPALL=1", "X=1"}), false);
    // A side that is empty or holds only its header still numbers the rows from 1.
    EXPECT_EQ(fromHeader, (QList<R>{{R::OnlyInB, "1", "", "", "X", "1"}}));
    const QList<R> fromEmpty = CompareParamSets(ParamSet{}, ParamSetOf({"DUMPALL=1", "X=1"}), false);
    EXPECT_EQ(fromEmpty, (QList<R>{{R::OnlyInB, "1", "", "", "X", "1"}}));
    const QList<R> toEmpty = CompareParamSets(ParamSetOf({"DUMPALL=1", "X=1"}), ParamSet{}, false);
    EXPECT_EQ(toEmpty, (QList<R>{{R::OnlyInA, "1", "X", "1", "", ""}}));
    const ParamSet plain = ParamSetOf({"DUMPALL=2", "X=1", "Y=2"});
    // The same set against itself: nothing when identical rows are ignored, otherwise one row each
    // for X and Y, with the header never counted.
    EXPECT_TRUE(CompareParamSets(plain, plain, true).isEmpty());
    EXPECT_EQ(CompareParamSets(plain, plain, false).size(), 2);
}

TEST(ParamCompare, ResultLinesInPrintZones)
{
    // Each field fills a 14-column zone. "A" plus 13 spaces puts the value at column 14, and an
    // empty A side is 28 spaces.
    EXPECT_EQ(CompareResultLine("A", "1", "A", "2"), QStringLiteral("A             1             A             2"));
    EXPECT_EQ(CompareResultLine("", "", "X", "y"), QString(28, ' ') + QStringLiteral("X             y"));
    // A name of 15 characters pushes its value to column 29; one of 14 to column 29 too.
    EXPECT_EQ(CompareResultLine("ABCDEFGHIJKLMNO", "v", "", "").indexOf('v'), 28);
    // A name that fills or overruns its zone moves the value to the next zone boundary at column
    // 28, not right after the name.
    EXPECT_EQ(CompareResultLine("ABCDEFGHIJKLMN", "v", "", "").indexOf('v'), 28);
}

// Open() clicks the menu command, and the modal callback clicks Cancel at once so the call
// returns. The window is kept as a single instance and is returned for inspection. TearDown
// deletes that instance so the next test builds it anew.
class CompareWindow : public CommandsTest {
protected:
    frmParamCompare* Open()
    {
        frmParamCompare* w = nullptr;
        WhenModalShown(win.get(), [&w] {
            w = qobject_cast<frmParamCompare*>(QApplication::activeModalWidget());
            if (w)
                w->ParamCompCancelBtn->click();
        });
        Click("mnuToolsParamComp");
        return w;
    }
    void TearDown() override
    {
        if (frmParamCompare::exists())
            delete frmParamCompare::instance();
        CommandsTest::TearDown();
    }
};

TEST_F(CompareWindow, TwoFixtureFilesAndTheirReportByteForByte)
{
    frmParamCompare* w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Parameters compare"));
    EXPECT_TRUE(w->SrcCurrentOpt->isChecked());
    EXPECT_TRUE(w->SrcParamPathTxt->isHidden());
    EXPECT_EQ(w->DestParamPathTxt->text(), QDir::currentPath());

    // Choosing a saved file for side A shows its path box. The two scripted file answers go to the
    // two Browse clicks in order.
    w->SrcSavedOpt->click();
    EXPECT_FALSE(w->SrcParamPathTxt->isHidden());
    dialogs.answer(MsgResult::Ok, kFixtures + "/compare_a.pam");
    dialogs.answer(MsgResult::Ok, kFixtures + "/compare_b.pam");
    w->BrowseSrcBtn->click();
    w->BrowseDestBtn->click();
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("First saved parameter file"));
    EXPECT_EQ(dialogs.shown()[1].title, QStringLiteral("Second saved parameter file"));
    w->ParamCompOKBtn->click();
    // Five rows from the two fixtures: the identical first row is selected, row 1 has a bold value
    // in column 2 and blue text in column 4, and row 2 has red text in column 1.
    ASSERT_EQ(w->ResultListView->topLevelItemCount(), 5);
    EXPECT_TRUE(w->ResultListView->topLevelItem(0)->isSelected()); // identical rows are selected
    EXPECT_TRUE(w->ResultListView->topLevelItem(1)->font(2).bold());
    EXPECT_EQ(w->ResultListView->topLevelItem(1)->foreground(4).color(), QColor(0, 0, 255));
    EXPECT_EQ(w->ResultListView->topLevelItem(2)->foreground(1).color(), QColor(255, 0, 0));

    const QString report = dir.filePath("report.txt");
    dialogs.clear();
    dialogs.answer(MsgResult::Ok, report);
    w->SndToNotePad->click();
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Save compare result to disk"));
    EXPECT_EQ(dialogs.shown()[0].filter, QStringLiteral("Compare result text (*.txt)|*.txt"));
    QFile f(report);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The report uses CRLF line endings and the 14-column zones. An only-in-A row keeps its
    // trailing spaces for the empty B side, and the 15-character name pushes its value to column
    // 28.
    const QByteArray want =
                            "ALPHA         1             ALPHA         1\r\n"
                            "BETA          two           BETA          2\r\n"
                            "GammaLongName15             x                           \r\n"
                            "DELTA         4             DELTA         4\r\n"
                            "                            gammalongname15             x\r\n";
    // The check box off: the identical rows are in the report too.
    EXPECT_EQ(f.readAll(), want);
    f.close();

    // Identical rows suppressed: the box's click compares again.
    dialogs.clear();
    // Clicking the box compares again without any box or file dialog; dropping the two identical
    // rows (ALPHA and DELTA) leaves 3.
    w->IgnoreIdenticalChk->click();
    EXPECT_EQ(w->ResultListView->topLevelItemCount(), 3);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(CompareWindow, WorkingSetAgainstFilesAndTheMessages)
{
    frmParamCompare* w = Open();
    ASSERT_TRUE(w);
    // The working set against default.pam: all identical.
    w->DestParamPathTxt->setText(dir.filePath("default.pam"));
    w->IgnoreIdenticalChk->setChecked(true);
    w->ParamCompOKBtn->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"All parameters are identical."});
    EXPECT_EQ(dialogs.shown()[0].title, QString()); // an empty title, not the program's name
    EXPECT_EQ(w->ResultListView->topLevelItemCount(), 0);

    // An edit shows up as the one difference.
    SetParamValue("TRIGDEBOUNCE", "91", gParams);
    dialogs.clear();
    w->ParamCompOKBtn->click();
    ASSERT_EQ(w->ResultListView->topLevelItemCount(), 1);
    EXPECT_EQ(w->cellText(0, 1), QStringLiteral("TRIGDEBOUNCE"));
    EXPECT_EQ(w->cellText(0, 2), QStringLiteral("91"));

    // A folder as side B: the reader's message, then "Failed to load parameters.", no rows.
    dialogs.clear();
    // A folder cannot be read as a file: the reader's message comes first, then the load failure,
    // and the old rows are cleared.
    w->DestParamPathTxt->setText(dir.path());
    w->ParamCompOKBtn->click();
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Failed to load parameters."));
    EXPECT_EQ(w->ResultListView->topLevelItemCount(), 0);

    // An empty working set.
    w->DestParamPathTxt->setText(dir.filePath("default.pam"));
    // Setting Count to 0 empties the working set without touching its arrays, which gives the "no
    // valid parameters" box.
    gParams.Count = 0;
    dialogs.clear();
    w->ParamCompOKBtn->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Does not have valid parameters."});
}

// ShowFailedList reuses the same window in another layout, with OK hidden and a different frame
// title. Opening the comparison afterwards must restore its frames, controls, title and headers,
// with no rows. An empty result from ListColumnFaults means every header shows whole.
TEST_F(CompareWindow, ReturnsToItsComparisonLayoutAfterAFailedSaveAndEitherShowsItsHeadersWhole)
{
    WhenModalShown(win.get(), [] {
        if (auto* w = qobject_cast<frmParamCompare*>(QApplication::activeModalWidget()))
            w->ParamCompCancelBtn->click();
    });
    frmParamCompare::ShowFailedList({{"PARAM7", "70", "7"}});
    frmParamCompare* shown = frmParamCompare::instance();
    EXPECT_TRUE(shown->ParamCompOKBtn->isHidden());
    EXPECT_EQ(shown->Frame3->title(), QStringLiteral("These parameters failed to save to the Ovrin"));
    // Either display shows its column headers whole.
    EXPECT_EQ(ListColumnFaults(shown).join('\n').toStdString(), "");

    frmParamCompare* w = Open();
    ASSERT_EQ(w, shown);
    EXPECT_FALSE(w->ParamCompOKBtn->isHidden());
    EXPECT_FALSE(w->Frame1->isHidden());
    EXPECT_FALSE(w->Frame2->isHidden());
    EXPECT_FALSE(w->IgnoreIdenticalChk->isHidden());
    EXPECT_EQ(w->Frame3->title(), QStringLiteral("Result"));
    EXPECT_EQ(w->ResultListView->headerItem()->text(1), QStringLiteral("Param. Name(A)"));
    EXPECT_EQ(w->ResultListView->topLevelItemCount(), 0);
    EXPECT_EQ(ListColumnFaults(w).join('\n').toStdString(), "");
}

TEST_F(CompareWindow, AnUnwritableReportSaysSo)
{
    frmParamCompare* w = Open();
    ASSERT_TRUE(w);
    const QString bad = dir.filePath("no/such/folder/r.txt");
    dialogs.answer(MsgResult::Ok, bad);
    w->SndToNotePad->click();
    // The scripted file dialog counts as the first entry, then come the open error and the save
    // failure.
    ASSERT_EQ(dialogs.texts().size(), 3);
    EXPECT_TRUE(dialogs.texts()[1].endsWith(QStringLiteral(" while try to open ") + bad + " for writing."));
    EXPECT_EQ(dialogs.texts()[2], QStringLiteral("Failed to save the result to ") + bad + ".");
}

// A parameter file that cannot be read, chosen with Browse or typed, on
// either side: no crash, the reader's message and "Failed to load
// parameters.", an empty result, and nothing written anywhere.
TEST_F(CompareWindow, AnUnreadableFileIsToldAndWritesNothing)
{
    frmParamCompare* w = Open();
    ASSERT_TRUE(w);
    const QString good = dir.filePath("default.pam");
    QStringList unreadable;
    // Opens, but every read fails (as a failing disk does).
    if (QFile("/proc/self/mem").open(QIODevice::ReadOnly))
        unreadable << QStringLiteral("/proc/self/mem");
    // No read permission (the superuser reads it all the same).
    const QString locked = dir.filePath("locked.pam");
    {
        QFile f(locked);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("DUMPALL=1\r\nTRIGDEBOUNCE=7\r\n");
    }
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    if (!QFile(locked).open(QIODevice::ReadOnly))
        unreadable << locked;
    if (unreadable.isEmpty())
        GTEST_SKIP() << "no file here that cannot be read";

    // A copy of the working set, taken to show afterwards that no failed load changed it.
    const ParamSet working = gParams;
    // The settings file may note the folder of the file chosen; nothing else
    // may appear or change.
    const auto files = [this] {
        // settings.ini is left out because it may note the folder of the chosen file; any other
        // file appearing counts as written.
        QStringList names = QDir(dir.path()).entryList(QDir::Files);
        names.removeAll(QStringLiteral("settings.ini"));
        return names;
    };
    const QStringList filesBefore = files();
    // The reader's message must end with the exact path and carry some text before it, shown in a
    // critical box titled "Error".
    const auto readerSaid = [](const DialogRequest& box, const QString& path) {
        return box.text.endsWith(" while trying to open " + path + " for reading.") && box.title == "Error"
               && box.icon == MsgIcon::Critical && !box.text.startsWith(" while");
    };
    for (const QString& path : unreadable) {
        SCOPED_TRACE(path.toStdString());
        // Browse to it as the second file: both messages, the path is shown.
        w->SrcCurrentOpt->click();
        dialogs.clear();
        dialogs.answer(MsgResult::Ok, path);
        w->BrowseDestBtn->click();
        // Browsing gives three entries: the file dialog, the reader's message and the load
        // failure. The path still lands in the field.
        ASSERT_EQ(dialogs.shown().size(), 3) << dialogs.texts().join('|').toStdString();
        EXPECT_TRUE(readerSaid(dialogs.shown()[1], path)) << dialogs.shown()[1].text.toStdString();
        EXPECT_EQ(dialogs.shown()[2].text, "Failed to load parameters.");
        EXPECT_EQ(w->DestParamPathTxt->text(), path);

        // A comparison that listed rows, then one against the unreadable
        // file: the rows go and none come.
        w->DestParamPathTxt->setText(kFixtures + "/compare_b.pam");
        w->ParamCompOKBtn->click();
        ASSERT_GT(w->ResultListView->topLevelItemCount(), 0);
        dialogs.clear();
        w->DestParamPathTxt->setText(path);
        w->ParamCompOKBtn->click();
        ASSERT_EQ(dialogs.shown().size(), 2) << dialogs.texts().join('|').toStdString();
        EXPECT_TRUE(readerSaid(dialogs.shown()[0], path)) << dialogs.shown()[0].text.toStdString();
        EXPECT_EQ(dialogs.shown()[1].text, "Failed to load parameters.");
        EXPECT_EQ(dialogs.shown()[1].icon, MsgIcon::Critical);
        EXPECT_EQ(w->ResultListView->topLevelItemCount(), 0);

        // As the first file, browsed to and compared with a good one.
        w->SrcSavedOpt->click();
        w->DestParamPathTxt->setText(good);
        dialogs.clear();
        dialogs.answer(MsgResult::Ok, path);
        w->BrowseSrcBtn->click();
        ASSERT_EQ(dialogs.shown().size(), 3) << dialogs.texts().join('|').toStdString();
        EXPECT_TRUE(readerSaid(dialogs.shown()[1], path)) << dialogs.shown()[1].text.toStdString();
        EXPECT_EQ(dialogs.shown()[2].text, "Failed to load parameters.");
        EXPECT_EQ(w->SrcParamPathTxt->text(), path);
        dialogs.clear();
        w->ParamCompOKBtn->click();
        ASSERT_EQ(dialogs.shown().size(), 2) << dialogs.texts().join('|').toStdString();
        EXPECT_TRUE(readerSaid(dialogs.shown()[0], path)) << dialogs.shown()[0].text.toStdString();
        EXPECT_EQ(dialogs.shown()[1].text, "Failed to load parameters.");
        EXPECT_EQ(w->ResultListView->topLevelItemCount(), 0);
    }
    // Nothing written: the working set, the program's folder and the file.
    ASSERT_EQ(gParams.Count, working.Count);
    for (int i = 0; i < working.Count; ++i) {
        EXPECT_EQ(gParams.Names[i], working.Names[i]);
        EXPECT_EQ(gParams.Values[i], working.Values[i]);
    }
    EXPECT_EQ(files(), filesBefore);
    // Read permission is given back so that the file can be checked as unchanged and the temporary
    // folder removed.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QFile f(locked);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("DUMPALL=1\r\nTRIGDEBOUNCE=7\r\n"));
}

// ---------------------------------------------------------------- About box

TEST(AboutBox, TextsAndTheSystemInformationProgram)
{
    EXPECT_EQ(VersionText(4, 2, 4), QStringLiteral("Version 4.2.4"));
    frmAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Ovrin Quorin"));
    EXPECT_TRUE(about.lblVersion->text().startsWith("Version "));
    EXPECT_EQ(about.lblDescription->text(), QStringLiteral("Setup program for Ovrin series of bar code readers"));
    EXPECT_EQ(about.cmdSysInfo->text(), QStringLiteral("&System Info..."));
    EXPECT_TRUE(about.cmdOK->isDefault());

    QTemporaryDir empty;
    SetSysInfoSearchPaths({empty.path()});
    ScriptedDialogs dialogs;
    about.cmdSysInfo->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("System Information Is Unavailable At This Time."));
    EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::None);

    // A program of that kind on the search path is found by its name.
    QFile tool(empty.filePath(SysInfoCandidates().last()));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.write("#!/bin/true\n");
    tool.close();
    tool.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(FindSysInfoProgram({empty.path()}), tool.fileName());
    SetSysInfoSearchPaths({});
}

TEST_F(CommandsTest, HelpIndexWithoutTheHelpFileSaysSo)
{
    Click("mnuHelpIndex");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(win->HelpFile()));
}

// ---------------------------------------------------------------- pages

TEST_F(CommandsTest, SaveRetrievePageButtonsRunTheirCommands)
{
    win->ShowPage("Save/RetrieveSettings");
    auto* page = qobject_cast<frmSaveRetrieve*>(win->CurrentPage());
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->cmdNext->isEnabled());
    EXPECT_FALSE(page->cmdReset->isEnabled());
    EXPECT_TRUE(page->cmdPrevious->isEnabled());
    EXPECT_EQ(page->cmdDefault->text(), QStringLiteral("Default Ovrin"));

    Connect();
    page->cmdSaveBase->click();
    EXPECT_EQ(sim.wireLogText(), QStringList{"SAVEBASE"});
    EXPECT_EQ(dialogs.texts(), QStringList{CmdText::kBackupOk});

    dialogs.clear();
    sim.clearLog();
    dialogs.answer(MsgResult::No);
    page->cmdDefault->click();
    EXPECT_EQ(dialogs.texts(), QStringList{CmdText::kDefaultQuestion});
    EXPECT_TRUE(sim.wireLogText().isEmpty());

    dialogs.clear();
    page->cmdRetrieveScanner->click();
    EXPECT_EQ(sim.wireLogText(), QStringList{"DUMPALL="});

    // Leaving the page stores nothing and says nothing.
    const ParamSet before = gParams;
    dialogs.clear();
    win->ShowPage("Connect");
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(gParams.Count, before.Count);
}

TEST_F(CommandsTest, ModifyAndStartPages)
{
    auto* start = qobject_cast<frmStart*>(win->CurrentPage());
    ASSERT_TRUE(start);
    EXPECT_FALSE(start->cmdPrevious->isEnabled());
    EXPECT_FALSE(start->cmdReset->isEnabled());
    win->show();
    start->resize(900, 700);
    const QRect pic = start->imgStart->geometry();
    EXPECT_EQ(pic.size(), QSize(515, 375));
    EXPECT_EQ(pic.left(), (900 - 515) / 2);
    EXPECT_EQ(pic.top(), (700 - start->fraNavigate->height() - 375) / 2);
    start->cmdNext->click();
    EXPECT_EQ(win->CurrentPageName(), QStringLiteral("frmConnection"));

    win->ShowPage("Modify");
    auto* modify = qobject_cast<frmModify*>(win->CurrentPage());
    ASSERT_TRUE(modify);
    EXPECT_FALSE(modify->cmdReset->isEnabled());
    EXPECT_EQ(modify->lblIntro->text(),
              QStringLiteral("The Quorin software can be used to modify your readers's settings in two ways."));
    EXPECT_TRUE(modify->cmdPrevious->isEnabled());
    EXPECT_TRUE(modify->cmdNext->isEnabled());
}

} // namespace
