// The enabled symbologies page: round trips, the list of codes and its
// columns, the revision gates, the guard and the delimiter box. Its code
// slots' moves and removal are tested in test_frmsymbologies_slots.cpp, the
// tree nodes it switches in test_frmsymbologies_nodes.cpp.
#include "page_checks.h"
#include "setup_page_fixture.h"
#include "symbology_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {
// Sets of valid but odd stored values that a show and a leave keep byte for byte.
const FixtureSet kSets[] = {
    {"default", {}},
    {"revision 12, no function-character option", {{"SCANARMREV", "12"}, {"SCANIGNRFNC", "x"}}},
    {"revision 39, filters not read", {{"SCANARMREV", "39"}, {"FILTER0CODE", "A*"}, {"SCANIGNRFNC", "1"}}},
    {"revision 40, filters and UPC with extension",
     {{"SCANARMREV", "40"},
      {"CODE2TYPE", "6"},
      {"CODE2EXT", "5"},
      {"CODE2MINLEN", "12"},
      {"CODE2MAXLEN", "12"},
      {"FILTER2CODE", "0*"},
      {"SCANCODEEXT", "\\013"}}},
    {"numbers written oddly",
     {{"CODE0MINLEN", "04"},
      {"CODE0TYPE", "2x"},
      {"CODE1MAXQTY", " 3 "},
      {"CODE1GROUP", "0005"},
      {"CODE1MODCHK", "4"}}},
    {"unreadable stored numbers", {{"CODE0MINLEN", "abc"}, {"CODE1PADLEN", ""}, {"CODE2OPTION", "?"}}},
    {"a delimiter longer than the box takes", {{"SCANCODEEXT", "\\013\\010"}}},
    {"ten codes", TenCodes()},
};
} // namespace

// Hands the shared SetupPage typed suite its fixture sets through Sets(), so that suite runs its
// checks on this page once for each entry in kSets.
struct SymbologySets : SymbologyPage {
    static const auto& Sets() { return kSets; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(SymbologyPage, SetupPage, SymbologySets);

TEST_F(SymbologyPage, ShowsOneRowPerUsedSlot)
{
    // Slot 4's type 9 and mod check 8 have no names, so row 5 shows blanks in those columns yet
    // still counts as a used slot; the Extension column has text only on the EAN and UPC rows,
    // where 2 reads as the two-character extension and 3 as "No Extension".
    Reshow({{"CODE1MODCHK", "1"},
            {"CODE1MINQTY", "2"},
            {"CODE1MAXQTY", "4"},
            {"CODE2TYPE", "7"},
            {"CODE2EXT", "2"},
            {"CODE3TYPE", "6"},
            {"CODE3EXT", "3"},
            {"CODE4TYPE", "9"},
            {"CODE4MODCHK", "8"}});
    QTreeWidget* list = page->lvwBarcode;
    EXPECT_EQ(Column(list, 0), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Column(list, 1), (QStringList{"Code 128", "Code 39", "EAN", "UPC", ""}));
    EXPECT_EQ(Column(list, 2), (QStringList{"4 to 50", "4 to 38", "6 to 50", "4 to 50", "4 to 50"}));
    EXPECT_EQ(Column(list, 3), (QStringList{"None", "Stardard Mod 10", "None", "None", ""}));
    EXPECT_EQ(Column(list, 4), (QStringList{"1 to 1", "2 to 4", "1 to 1", "1 to 1", "1 to 1"}));
    EXPECT_EQ(Column(list, 5), (QStringList{"", "", "2 Character (UPC / EAN)", "No Extension", ""}));
    EXPECT_EQ(page->CodeCount, 5);
    // Each used code's Position is its 1-based row, so slot 0 holds Position 1.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(gCodes[i].Position, i + 1);
    QStringList headers;
    for (int c = 0; c < list->columnCount(); ++c)
        headers << list->headerItem()->text(c);
    EXPECT_EQ(headers, (QStringList{"Code #", "Code Type", "Characters", "Mod Check", "Quantity", "Extension"}));
}

TEST_F(SymbologyPage, TenCodesWithTheLongestTextsShowWholeWithoutScrolling)
{
    Values values;
    for (int n = 0; n < 10; ++n) {
        const QString code = QStringLiteral("CODE%1").arg(n);
        // UPC and EAN with either extension, the longest type and mod check names.
        const char* type[] = {"6", "7", "1", "1", "6", "7", "1", "6", "7", "1"};
        values << qMakePair(code + "TYPE", QString::fromLatin1(type[n]));
        values << qMakePair(code + "EXT", QString::fromLatin1(n % 2 ? "2" : "5"));
        // n % 8 runs the mod check through 0 to 7, so every mod check name appears at least once
        // among the ten rows.
        values << qMakePair(code + "MODCHK", QString::number(n % 8));
        // Equal lengths of 50 and a quantity of 20 give the widest numbers the Characters and
        // Quantity columns are expected to hold.
        values << qMakePair(code + "MINLEN", QStringLiteral("50"));
        values << qMakePair(code + "MAXLEN", QStringLiteral("50"));
        values << qMakePair(code + "MAXQTY", QStringLiteral("20"));
    }
    Reshow(values);
    ASSERT_EQ(page->CodeCount, 10);
    EXPECT_TRUE(Column(page->lvwBarcode, 5).contains("5 Character (UPC / EAN)"));
    area->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(area.get()));
    // Joining the faults into one string prints each of them in the failure message; an empty
    // string means no column was too narrow.
    EXPECT_EQ(ListColumnFaults(page).join('\n').toStdString(), "");
    // A maximum of 0 on a scroll bar means the list has nothing to scroll in that direction.
    EXPECT_EQ(page->lvwBarcode->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(page->lvwBarcode->verticalScrollBar()->maximum(), 0);
}

TEST_F(SymbologyPage, RevisionGates)
{
    struct Case {
        const char* rev;
        bool fncShown; // with the Code 128 row selected
        bool fncWritten;
        bool filterWritten;
    } cases[] = {
        {"", false, false, false}, {"12", false, false, false}, {"20", true, true, false},
        {"39", true, true, false}, {"40", true, true, true},    {"42", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rev);
        // The stored option is "0" and the two filters differ, so a written "1" can only come from
        // the box checked below, and swapped filters show that the move was applied to them.
        Reshow({{"SCANARMREV", c.rev}, {"FILTER0CODE", "A*"}, {"FILTER1CODE", "B*"}, {"SCANIGNRFNC", "0"}});
        EXPECT_EQ(!page->IgnoreFncCheck->isHidden(), c.fncShown);
        EXPECT_EQ(!page->IgnoreFncLabel->isHidden(), c.fncShown);
        page->IgnoreFncCheck->setChecked(true);
        page->MoveDwnBtn->click();                                // Code 128 now second: the filters swap slots
        EXPECT_EQ(!page->IgnoreFncCheck->isHidden(), c.fncShown); // its row stays selected
        ASSERT_TRUE(Leave());
        // Below revision 20 the checked box is not written; below 40 the filters stay in the slots
        // they were stored in even though Code 128 moved.
        EXPECT_EQ(Param("SCANIGNRFNC"), c.fncWritten ? "1" : "0");
        EXPECT_EQ(Param("FILTER0CODE"), c.filterWritten ? "B*" : "A*");
        EXPECT_EQ(Param("FILTER1CODE"), c.filterWritten ? "A*" : "B*");
    }
}

TEST_F(SymbologyPage, AFailedLoadWritesNothingItsControlsDidNotShow)
{
    // SCANIGNRFNC is no check-box state: the load fails after the list and
    // the delimiter were shown.
    dialogs.answer(MsgResult::Ok);
    // Two unreadable values, but only one message box is expected.
    Reshow({{"SCANIGNRFNC", "abc"}, {"CODE0MINLEN", "abc"}});
    EXPECT_FALSE(page->LastLoadSucceeded());
    EXPECT_EQ(dialogs.texts(), QStringList{"Error loading values."});
    dialogs.clear();
    // Checking the box after a failed load must not reach the working set when the page is left.
    page->IgnoreFncCheck->setChecked(true);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});
    EXPECT_EQ(Param("SCANIGNRFNC"), "abc");
    EXPECT_EQ(Param("CODE0MINLEN"), "abc");

    // An empty working set: nothing is shown and nothing is written.
    delete page.data();
    ClearParamSet(gParams);
    dialogs.answer(MsgResult::Ok);
    Show();
    EXPECT_EQ(dialogs.texts(), QStringList{"Error loading values."});
    ASSERT_TRUE(Leave());
    EXPECT_EQ(gParams.Count, 0);
}

TEST_F(SymbologyPage, AnAbsentFunctionCharacterOptionFailsTheLoadFromRevision20)
{
    Use({});
    // Renaming the entry in place keeps the set's count and order unchanged; only the lookup by
    // name stops finding it.
    for (int i = 0; i < gParams.Count; ++i) {
        if (gParams.Names[i] == "SCANIGNRFNC")
            gParams.Names[i] = "SCANIGNRFNX";
    }
    dialogs.answer(MsgResult::Ok);
    Show();
    EXPECT_FALSE(page->LastLoadSucceeded());
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});
}

TEST_F(SymbologyPage, DelimiterShowsForAnExtendedUpcOrEanAndIsAlwaysSaved)
{
    struct Case {
        int type, ext;
        bool shown;
    } cases[] = {{6, 0, false}, {6, 5, true}, {7, 2, true}, {2, 2, false}, {3, 0, false}};
    for (const Case& c : cases) {
        // The trace packs type and extension into one number, for example 65 for type 6 with
        // extension 5.
        SCOPED_TRACE(c.type * 10 + c.ext);
        Reshow({{"CODE0TYPE", QString::number(c.type)}, {"CODE0EXT", QString::number(c.ext)}});
        EXPECT_EQ(!page->DelimeterTxt->isHidden(), c.shown);
        EXPECT_EQ(!page->DelimeterLabel->isHidden(), c.shown);
        // The delimiter is written even when its box is hidden, as the cases with shown false
        // still expect "|".
        page->DelimeterTxt->setText("|");
        ASSERT_TRUE(Leave());
        EXPECT_EQ(Param("SCANCODEEXT"), "|");
    }
}

TEST_F(SymbologyPage, DelimiterTakesFourTypedCharactersAndKeepsALongerStoredOne)
{
    // The stored delimiter is eight characters, longer than the box's limit of four: it is shown
    // whole, and a typed "x" is refused because the box is already over its limit.
    Reshow({{"SCANCODEEXT", "\\013\\010"}});
    QLineEdit* box = page->DelimeterTxt;
    EXPECT_EQ(box->text(), "\\013\\010");
    QTest::keyClicks(box, "x");
    EXPECT_EQ(box->text(), "\\013\\010");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("SCANCODEEXT"), "\\013\\010");

    Reshow({{"SCANCODEEXT", ""}});
    // Of six typed characters only the first four are kept.
    QTest::keyClicks(page->DelimeterTxt, "abcdef");
    EXPECT_EQ(page->DelimeterTxt->text(), "abcd");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("SCANCODEEXT"), "abcd");
}

TEST_F(SymbologyPage, ControlKeysInTheDelimiterBox)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* text;
    } cases[] = {
        {Qt::Key_M, Qt::ControlModifier, "\\013"},
        {Qt::Key_A, Qt::ControlModifier, "\\001"},
        {Qt::Key_Z, Qt::ControlModifier, "\\026"},
        {Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier, "ab"},
    };
    Reshow({{"CODE0TYPE", "6"}, {"CODE0EXT", "2"}});
    QLineEdit* box = page->DelimeterTxt;
    for (const Case& c : cases) {
        box->setText("ab");
        QTest::keyClick(box, c.key, c.mods);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.text)) << c.key;
    }
    // Ctrl+V pastes, and releasing V with Ctrl still held keeps the paste.
    QApplication::clipboard()->setText("#");
    box->clear();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "#");
    // A double-click opens the ASCII chart from the box.
    QTest::mouseDClick(box, Qt::LeftButton);
    // The host counts how often the chart was opened; exactly one double-click must open it
    // exactly once.
    EXPECT_EQ(host.asciiChartShown, 1);
    EXPECT_EQ(gAsciiChartMode, 1);
}

TEST_F(SymbologyPage, TextsShowWhole)
{
    Show();
    // The ampersand marks each button's mnemonic letter, so the texts are compared with it
    // included.
    EXPECT_EQ(page->AddBtn->text(), "&Add");
    EXPECT_EQ(page->EditBtn->text(), "&Edit");
    EXPECT_EQ(page->RemoveBtn->text(), "&Remove");
    EXPECT_EQ(page->MoveUpBtn->text(), "Move &Up");
    EXPECT_EQ(page->MoveDwnBtn->text(), "Move &Down");
    EXPECT_EQ(page->DelimeterLabel->text(), "Extension Delimeter");
    EXPECT_EQ(page->IgnoreFncLabel->text(), "Remove Code 128 Function Characters");
    // Labels and buttons show their whole text.
    EXPECT_EQ(ClippedTexts(page, "bar code setup page"), QStringList{});
}
