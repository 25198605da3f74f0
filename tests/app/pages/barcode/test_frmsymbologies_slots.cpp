// The symbology page's code slots: the list's compaction, moves and removal
// with each code's own parameters (its group mask and padding texts included)
// following it, untouched texts kept byte for byte, also with the padding
// page editing the same codes.
#include "model/codeslots.h"
#include "pages/barcode/frmbarcodes.h"
#include "symbology_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <array>
#include <functional>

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
    Reshow(TenCodes());
    ASSERT_EQ(page->CodeCount, 10);
    page->AddBtn->click(); // no dialog opens: a modal one would hang here
    EXPECT_EQ(page->CodeCount, 10);
    page->lvwBarcode->setCurrentItem(page->lvwBarcode->topLevelItem(9));
    page->RemoveBtn->click();
    EXPECT_EQ(page->CodeCount, 9);
    EXPECT_EQ(page->SelectedCode, 8);
    EXPECT_EQ(SelectedRow(page->lvwBarcode), 9);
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
    Pick(pad->cboAvailableBarcodes, 1);
    EXPECT_EQ(pad->cboAvailableBarcodes->currentText(), "Code 128");
    EXPECT_TRUE(pad->optPadding[1]->isChecked());
    EXPECT_EQ(pad->txtHeader->text(), "h0");
    EXPECT_EQ(pad->txtStripping->text(), "F1");
    QTest::keyClicks(pad->txtTrailer, "t1");
    Pick(pad->cboAvailableBarcodes, 0);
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
