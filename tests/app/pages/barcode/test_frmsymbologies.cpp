// The enabled symbologies page: round trips, the guard, the list's
// compaction, moves and removal with each code's own parameters (its group
// mask and padding texts included) following it, also with the padding page
// editing the same codes, the revision gates, the delimiter box and the
// optional tree nodes and where they go.
#include "barcode_fixture.h"
#include "model/codeslots.h"
#include "page_checks.h"
#include "pages/barcode/frmbarcodes.h"
#include "pages/barcode/frmcodesetting.h"
#include "pages/barcode/frmsymbologies.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {
QStringList Column(QTreeWidget* list, int column)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

int SelectedRow(QTreeWidget* list)
{
    const auto sel = list->selectedItems();
    return sel.isEmpty() ? 0 : list->indexOfTopLevelItem(sel.front()) + 1;
}

// Sets of valid but odd stored values that a show and a leave keep byte for byte.
const struct {
    const char* name;
    Values values;
} kRoundTripSets[] = {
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
    {"ten codes",
     {{"CODE3TYPE", "4"},
      {"CODE4TYPE", "5"},
      {"CODE5TYPE", "6"},
      {"CODE6TYPE", "7"},
      {"CODE7TYPE", "1"},
      {"CODE8TYPE", "2"},
      {"CODE9TYPE", "3"}}},
};
} // namespace

class SymbologyPage : public BarcodePageTest<frmSymbologies> {};

TEST_F(SymbologyPage, ValidSetsSurviveShowAndLeave)
{
    for (const auto& set : kRoundTripSets) {
        SCOPED_TRACE(set.name);
        Reshow(set.values);
        ASSERT_TRUE(page->LastLoadSucceeded());
        ASSERT_TRUE(Leave());
        EXPECT_EQ(ChangedNames(), QStringList{});
        // Reset and a save by the window change nothing either.
        page->Reset();
        EXPECT_TRUE(page->SaveFormValues());
        EXPECT_EQ(ChangedNames(), QStringList{});
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(SymbologyPage, ShowsOneRowPerUsedSlot)
{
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
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(gCodes[i].Position, i + 1);
    QStringList headers;
    for (int c = 0; c < list->columnCount(); ++c)
        headers << list->headerItem()->text(c);
    EXPECT_EQ(headers, (QStringList{"Code #", "Code Type", "Characters", "Mod Check", "Quantity", "Extension"}));
}

TEST_F(SymbologyPage, AGapIsClosedAndTheMovedCodeTakesItsOwnParameters)
{
    // Slots 0 and 2 used, slot 1 not: the code of slot 2 moves to slot 1.
    Reshow({{"CODE0TYPE", "3"},
            {"CODE1TYPE", "0"},
            {"CODE2TYPE", "2"},
            {"CODE0GROUP", "1"},
            {"CODE1GROUP", "4"},
            {"CODE2GROUP", "6"},
            {"CODE1MINLEN", "9"},
            {"CODE2MINLEN", "07"},
            {"CODE2MAXLEN", "44"},
            {"CODE2MASK", "F3"},
            {"CODE2PADCFG", "1"}});
    EXPECT_EQ(Column(page->lvwBarcode, 1), (QStringList{"Code 39", "Code 128"}));
    EXPECT_EQ(gCodes[1].Type, 2);
    EXPECT_EQ(gCodes[2].Type, 0);
    EXPECT_EQ(gCodes[2].MaxLen, 44); // the vacated slot keeps its other fields
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("CODE1TYPE"), "2");
    EXPECT_EQ(Param("CODE2TYPE"), "0");
    EXPECT_EQ(Param("CODE1MINLEN"), "07"); // as stored, not "7"
    EXPECT_EQ(Param("CODE1MAXLEN"), "44");
    EXPECT_EQ(Param("CODE1GROUP"), "6"); // its transmit groups went with it
    EXPECT_EQ(Param("CODE1MASK"), "F3");
    EXPECT_EQ(Param("CODE1PADCFG"), "1");
    EXPECT_EQ(Param("CODE2MINLEN"), "07"); // slot 2 still carries the moved code's values
    EXPECT_EQ(Param("CODE2GROUP"), "6");
    EXPECT_EQ(Param("CODE0GROUP"), "1");
}

TEST_F(SymbologyPage, MovesTakeEachCodesParametersAlong)
{
    struct Case {
        const char* what;
        int row; // row clicked first (1-based)
        bool down;
        QStringList types;  // Code Type column afterwards
        int selected;       // SelectedCode afterwards
        QStringList groups; // CODE0GROUP.. CODE2GROUP after leaving
    } cases[] = {
        {"row 1 down", 1, true, {"Code 39", "Code 128", "Interleaved 2 of 5"}, 1, {"2", "1", "4"}},
        {"row 3 up", 3, false, {"Code 128", "Interleaved 2 of 5", "Code 39"}, 1, {"1", "4", "2"}},
        {"row 1 up: nothing moves", 1, false, {"Code 128", "Code 39", "Interleaved 2 of 5"}, 0, {"1", "2", "4"}},
        {"row 3 down: nothing moves", 3, true, {"Code 128", "Code 39", "Interleaved 2 of 5"}, 2, {"1", "2", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reshow({{"CODE0GROUP", "1"}, {"CODE1GROUP", "2"}, {"CODE2GROUP", "4"}, {"CODE0MINLEN", "04"}});
        QTreeWidget* list = page->lvwBarcode;
        list->setCurrentItem(list->topLevelItem(c.row - 1));
        EXPECT_EQ(page->SelectedCode, c.row - 1);
        (c.down ? page->MoveDwnBtn : page->MoveUpBtn)->click();
        EXPECT_EQ(Column(list, 1), c.types);
        EXPECT_EQ(Column(list, 0), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(page->SelectedCode, c.selected);
        EXPECT_EQ(SelectedRow(list), c.selected + 1);
        ASSERT_TRUE(Leave());
        EXPECT_EQ((QStringList{Param("CODE0GROUP"), Param("CODE1GROUP"), Param("CODE2GROUP")}), c.groups);
        // The Code 128 record's stored "04" goes wherever the code went.
        for (int n = 0; n < 3; ++n) {
            if (Param(QStringLiteral("CODE%1TYPE").arg(n)) == "2") {
                EXPECT_EQ(Param(QStringLiteral("CODE%1MINLEN").arg(n)), "04");
            }
        }
    }
}

TEST_F(SymbologyPage, ResetKeepsTheMovesAndTheirParameters)
{
    Reshow({{"CODE0GROUP", "1"}, {"CODE1GROUP", "2"}});
    page->MoveDwnBtn->click();
    page->Reset();
    EXPECT_EQ(Column(page->lvwBarcode, 1), (QStringList{"Code 39", "Code 128", "Interleaved 2 of 5"}));
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("CODE0GROUP"), "2");
    EXPECT_EQ(Param("CODE1GROUP"), "1");
}

TEST_F(SymbologyPage, RemoveClosesTheGapAndKeepsOneCode)
{
    // Remove row 2 of 3: the third code moves up with its group.
    Reshow({{"CODE0GROUP", "1"}, {"CODE1GROUP", "2"}, {"CODE2GROUP", "4"}});
    page->lvwBarcode->setCurrentItem(page->lvwBarcode->topLevelItem(1));
    page->RemoveBtn->click();
    EXPECT_EQ(Column(page->lvwBarcode, 1), (QStringList{"Code 128", "Interleaved 2 of 5"}));
    EXPECT_EQ(page->SelectedCode, 1);
    EXPECT_EQ(SelectedRow(page->lvwBarcode), 2);
    ASSERT_TRUE(page->SaveFormValues());
    EXPECT_EQ(Param("CODE1GROUP"), "4");
    // Remove the last row: the new last row is selected.
    page->RemoveBtn->click();
    EXPECT_EQ(Column(page->lvwBarcode, 1), (QStringList{"Code 128"}));
    EXPECT_EQ(page->SelectedCode, 0);
    EXPECT_FALSE(host.tree.Exists("BarcodeGroups"));
    // The last code stays.
    dialogs.answer(MsgResult::Ok);
    page->RemoveBtn->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, "There must always be one code enabled.");
    EXPECT_EQ(dialogs.shown()[0].title, "Quorin");
    EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Information);
    EXPECT_EQ(Column(page->lvwBarcode, 1), (QStringList{"Code 128"}));
    ASSERT_TRUE(Leave());
    EXPECT_EQ((QStringList{Param("CODE0TYPE"), Param("CODE1TYPE"), Param("CODE2TYPE")}), (QStringList{"2", "0", "0"}));
    EXPECT_EQ(Param("CODE0GROUP"), "1");
}

TEST_F(SymbologyPage, TenCodesAddNothingAndRemovingTheLastSelectsTheNewLast)
{
    Reshow(kRoundTripSets[7].values);
    ASSERT_EQ(page->CodeCount, 10);
    page->AddBtn->click(); // no dialog opens: a modal one would hang here
    EXPECT_EQ(page->CodeCount, 10);
    page->lvwBarcode->setCurrentItem(page->lvwBarcode->topLevelItem(9));
    page->RemoveBtn->click();
    EXPECT_EQ(page->CodeCount, 9);
    EXPECT_EQ(page->SelectedCode, 8);
    EXPECT_EQ(SelectedRow(page->lvwBarcode), 9);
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
        values << qMakePair(code + "MODCHK", QString::number(n % 8));
        values << qMakePair(code + "MINLEN", QStringLiteral("50"));
        values << qMakePair(code + "MAXLEN", QStringLiteral("50"));
        values << qMakePair(code + "MAXQTY", QStringLiteral("20"));
    }
    Reshow(values);
    ASSERT_EQ(page->CodeCount, 10);
    EXPECT_TRUE(Column(page->lvwBarcode, 5).contains("5 Character (UPC / EAN)"));
    area->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(area.get()));
    EXPECT_EQ(ListColumnFaults(page).join('\n').toStdString(), "");
    EXPECT_EQ(page->lvwBarcode->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(page->lvwBarcode->verticalScrollBar()->maximum(), 0);
}

TEST_F(SymbologyPage, NoUsedSlotRemoveRefuses)
{
    Values none;
    for (int n = 0; n < 10; ++n)
        none.append({QStringLiteral("CODE%1TYPE").arg(n), "0"});
    Reshow(none);
    EXPECT_EQ(page->CodeCount, 0);
    dialogs.answer(MsgResult::Ok);
    page->RemoveBtn->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"There must always be one code enabled."});
}

TEST_F(SymbologyPage, TreeNodesFollowTheCodesAndTheUserChecks)
{
    struct Case {
        const char* what;
        Values values;
        bool advanced;
        bool groups, modChecks;
    } cases[] = {
        {"three codes", {}, false, true, false},
        {"one code", {{"CODE1TYPE", "0"}, {"CODE2TYPE", "0"}}, false, false, false},
        {"a user check", {{"CODE1MODCHK", "3"}}, false, true, true},
        {"a user check on an unused slot", {{"CODE5MODCHK", "7"}}, false, true, false},
        {"advanced", {{"CODE1TYPE", "0"}, {"CODE2TYPE", "0"}}, true, false, true},
    };
    const QStringList both = {"BarcodeGroups", "UserDefinedModChecks"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both nodes there before, as the window's tree holds them.
        host.tree = KeyTree::WithFixedNodes();
        ShowBarcodeGroupsNode(host.tree, true);
        ShowModChecksNode(host.tree, true);
        ASSERT_EQ(host.Modify(), ExpectedChildren("Modify", both));
        host.advanced = c.advanced;
        Reshow(c.values);
        QStringList shown;
        if (c.groups)
            shown << "BarcodeGroups";
        if (c.modChecks)
            shown << "UserDefinedModChecks";
        EXPECT_EQ(host.Modify(), ExpectedChildren("Modify", shown));
    }
    // From no optional node: a user check brings its node behind the
    // symbology page's own, and a second code the groups node between them.
    host.advanced = false;
    host.tree = KeyTree::WithFixedNodes();
    Reshow({{"CODE1TYPE", "0"}, {"CODE2TYPE", "0"}, {"CODE0MODCHK", "3"}});
    EXPECT_EQ(host.Modify(), ExpectedChildren("Modify", {"UserDefinedModChecks"}));
    Reshow({{"CODE2TYPE", "0"}, {"CODE0MODCHK", "3"}});
    EXPECT_EQ(host.Modify(), ExpectedChildren("Modify", both));
    // Removing codes takes the groups node away; moving keeps it.
    host.tree = KeyTree::WithFixedNodes();
    Reshow({});
    EXPECT_EQ(host.Modify(), ExpectedChildren("Modify", {"BarcodeGroups"}));
    page->MoveDwnBtn->click();
    EXPECT_TRUE(host.tree.Exists("BarcodeGroups"));
    page->RemoveBtn->click();
    EXPECT_TRUE(host.tree.Exists("BarcodeGroups"));
    page->RemoveBtn->click();
    EXPECT_FALSE(host.tree.Exists("BarcodeGroups"));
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
        Reshow({{"SCANARMREV", c.rev}, {"FILTER0CODE", "A*"}, {"FILTER1CODE", "B*"}, {"SCANIGNRFNC", "0"}});
        EXPECT_EQ(!page->IgnoreFncCheck->isHidden(), c.fncShown);
        EXPECT_EQ(!page->IgnoreFncLabel->isHidden(), c.fncShown);
        page->IgnoreFncCheck->setChecked(true);
        page->MoveDwnBtn->click();                                // Code 128 now second: the filters swap slots
        EXPECT_EQ(!page->IgnoreFncCheck->isHidden(), c.fncShown); // its row stays selected
        ASSERT_TRUE(Leave());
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
    Reshow({{"SCANIGNRFNC", "abc"}, {"CODE0MINLEN", "abc"}});
    EXPECT_FALSE(page->LastLoadSucceeded());
    EXPECT_EQ(dialogs.texts(), QStringList{"Error loading values."});
    dialogs.clear();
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
        SCOPED_TRACE(c.type * 10 + c.ext);
        Reshow({{"CODE0TYPE", QString::number(c.type)}, {"CODE0EXT", QString::number(c.ext)}});
        EXPECT_EQ(!page->DelimeterTxt->isHidden(), c.shown);
        EXPECT_EQ(!page->DelimeterLabel->isHidden(), c.shown);
        page->DelimeterTxt->setText("|");
        ASSERT_TRUE(Leave());
        EXPECT_EQ(Param("SCANCODEEXT"), "|");
    }
}

TEST_F(SymbologyPage, DelimiterTakesFourTypedCharactersAndKeepsALongerStoredOne)
{
    Reshow({{"SCANCODEEXT", "\\013\\010"}});
    QLineEdit* box = page->DelimeterTxt;
    EXPECT_EQ(box->text(), "\\013\\010");
    QTest::keyClicks(box, "x");
    EXPECT_EQ(box->text(), "\\013\\010");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("SCANCODEEXT"), "\\013\\010");

    Reshow({{"SCANCODEEXT", ""}});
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
    EXPECT_EQ(host.asciiChartShown, 1);
    EXPECT_EQ(gAsciiChartMode, 1);
}

TEST_F(SymbologyPage, TextsShowWhole)
{
    Show();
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

TEST_F(SymbologyPage, AMoveBackAfterASaveIsSavedToo)
{
    Reshow({{"CODE0GROUP", "1"}, {"CODE1GROUP", "2"}});
    page->MoveDwnBtn->click();
    ASSERT_TRUE(page->SaveFormValues()); // as the window saves the shown page
    EXPECT_EQ(Param("CODE0GROUP"), "2");
    page->MoveUpBtn->click();
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});
}

TEST_F(SymbologyPage, MovesAndRemovalKeepEveryUntouchedTextOfEachCodeByteForByte)
{
    // The three codes with texts of their own in every field, several
    // written as no page would write them.
    Values own;
    for (int n = 0; n < 3; ++n) {
        const QString texts[kSlotFields] = {
            QString(),                    // the type stays as shipped
            QStringLiteral("0%1").arg(n), // leading zeros
            QStringLiteral("00"),
            QStringLiteral("0%1").arg(4 + n),
            QStringLiteral(" %1 ").arg(40 + n),
            QStringLiteral("01"),
            QStringLiteral("0%1").arg(n + 1),
            QStringLiteral("0"),
            QStringLiteral("F%1*").arg(n),
            QStringLiteral("M%1").arg(n),
            QStringLiteral("<%1").arg(n),
            QStringLiteral(">%1").arg(n),
            QStringLiteral("0%1").arg(n),
            QStringLiteral("0%1").arg(45 + n),
            QStringLiteral("%1").arg(1 << n, 4, 10, QLatin1Char('0')),
        };
        for (int f = FieldModChk; f < kSlotFields; ++f)
            own.append({SlotParamName(n, f), texts[f]});
    }
    struct Case {
        const char* what;
        std::function<void(frmSymbologies*)> act;
        std::array<int, 3> from; // slot n holds afterwards what slot from[n] held
    } cases[] = {
        {"row 1 down", [](auto* p) { p->MoveDwnBtn->click(); }, {1, 0, 2}},
        {"row 3 up",
         [](auto* p) {
             p->lvwBarcode->setCurrentItem(p->lvwBarcode->topLevelItem(2));
             p->MoveUpBtn->click();
         },
         {0, 2, 1}},
        {"row 2 removed",
         [](auto* p) {
             p->lvwBarcode->setCurrentItem(p->lvwBarcode->topLevelItem(1));
             p->RemoveBtn->click();
         },
         {0, 2, 3}},
        {"row 1 down and back up",
         [](auto* p) {
             p->MoveDwnBtn->click();
             p->MoveUpBtn->click();
         },
         {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reshow(own);
        c.act(page);
        ASSERT_TRUE(Leave());
        for (int n = 0; n < 3; ++n) {
            for (int f = 0; f < kSlotFields; ++f) {
                const QString name = SlotParamName(n, f);
                EXPECT_EQ(Param(name), GetParamValue(SlotParamName(c.from[n], f), before)) << name.toStdString();
            }
        }
    }
    EXPECT_EQ(ChangedNames(), QStringList{}); // down and back up: nothing to write
}

TEST_F(SymbologyPage, PaddingEditedOnItsPageTravelsWithItsCodeBothWays)
{
    Use({{"CODE0MAXLEN", "20"}, {"CODE1PADCFG", "1"}, {"CODE1PADSTART", "<1"}});
    const auto pickRow = [](frmBarcodes* pad, int row) {
        pad->cboAvailableBarcodes->setCurrentIndex(row);
        emit pad->cboAvailableBarcodes->activated(row);
    };
    // The padding page: the first code gets a header and a stripping mask.
    std::unique_ptr<frmBarcodes> pad(new frmBarcodes(area.get()));
    pad->FormLoad();
    pad->show();
    pad->Activate();
    pad->optPadding[1]->click();
    QTest::keyClicks(pad->txtHeader, "h0");
    pad->optStripping[1]->click();
    QTest::keyClicks(pad->txtStripping, "F1");
    ASSERT_TRUE(pad->QueryUnload());
    pad->hide();

    // The symbology page: that code moves down.
    Show();
    page->MoveDwnBtn->click();
    ASSERT_TRUE(Leave());
    page->hide();
    EXPECT_EQ(Param("CODE1TYPE"), "2");
    EXPECT_EQ(Param("CODE1PADCFG"), "1");
    EXPECT_EQ(Param("CODE1PADSTART"), "h0");
    EXPECT_EQ(Param("CODE1MASK"), "F1");
    EXPECT_EQ(Param("CODE0PADSTART"), "<1");

    // Back on the padding page the code shows in its new row, and an edit
    // there reaches its new slot.
    pad->show();
    pad->Activate();
    pickRow(pad.get(), 1);
    EXPECT_EQ(pad->cboAvailableBarcodes->currentText(), "Code 128");
    EXPECT_TRUE(pad->optPadding[1]->isChecked());
    EXPECT_EQ(pad->txtHeader->text(), "h0");
    EXPECT_EQ(pad->txtStripping->text(), "F1");
    QTest::keyClicks(pad->txtTrailer, "t1");
    pickRow(pad.get(), 0);
    EXPECT_EQ(pad->txtHeader->text(), "<1");
    ASSERT_TRUE(pad->QueryUnload());
    pad->hide();

    // Moved up again, the code takes all of it back to the first slot.
    page->show();
    page->Activate();
    page->lvwBarcode->setCurrentItem(page->lvwBarcode->topLevelItem(1));
    page->MoveUpBtn->click();
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("CODE0TYPE"), "2");
    EXPECT_EQ(Param("CODE0PADCFG"), "1");
    EXPECT_EQ(Param("CODE0PADSTART"), "h0");
    EXPECT_EQ(Param("CODE0PADEND"), "t1");
    EXPECT_EQ(Param("CODE0MASK"), "F1");
    EXPECT_EQ(Param("CODE1TYPE"), "3");
    EXPECT_EQ(Param("CODE1PADSTART"), "<1");
    EXPECT_EQ(Param("CODE1PADEND"), "");
    EXPECT_EQ(Param("CODE1MASK"), "");
}

// The user's edits on the page move the nodes of the window's tree at once,
// by the tree's own rules, before the page is left.
using SymbologyNodes = SymbologyPage;

TEST_F(SymbologyNodes, TheUsersEditsMoveTheNodesAtOnce)
{
    Reshow({{"CODE2MODCHK", "4"}});
    EXPECT_EQ(host.Modify(), ExpectedChildren("Modify", {"BarcodeGroups", "UserDefinedModChecks"}));
    page->lvwBarcode->setCurrentItem(page->lvwBarcode->topLevelItem(2));
    page->MoveUpBtn->click(); // moving changes neither
    EXPECT_EQ(host.Modify(), ExpectedChildren("Modify", {"BarcodeGroups", "UserDefinedModChecks"}));
    page->RemoveBtn->click(); // the code with the user check
    EXPECT_EQ(host.Modify(), ExpectedChildren("Modify", {"BarcodeGroups"}));
    page->RemoveBtn->click();
    EXPECT_EQ(host.Modify(), ExpectedChildren("Modify", {}));

    // The code dialog gives the last code a user check.
    QTimer::singleShot(0, [this] {
        frmCodeSetting* d = page->CodeDialog();
        ASSERT_TRUE(d->isVisible());
        d->cboModCheck->setCurrentIndex(3);
        emit d->cboModCheck->activated(3);
        d->OkBtn->click();
    });
    page->EditBtn->click();
    EXPECT_EQ(host.Modify(), ExpectedChildren("Modify", {"UserDefinedModChecks"}));
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("CODE0MODCHK"), "3");
}
