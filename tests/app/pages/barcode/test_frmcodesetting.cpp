// The code settings dialog, opened from the enabled symbologies page as the
// user does: what it shows for a slot, what OK stores, its three refusals,
// and no choice of an earlier opening leaking into a later one.
#include "symbology_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

// Drives the code settings dialog through the buttons of the symbologies page.
class CodeDialog : public SymbologyPage {
protected:
    void EditRow(int row, std::function<void(frmCodeSetting*)> fn)
    {
        // Rows are counted from 1 here, so row 1 is the tree's first item.
        page->lvwBarcode->setCurrentItem(page->lvwBarcode->topLevelItem(row - 1));
        // The handler is registered before the click, because the click opens the dialog and fn is
        // the only place where the test can reach it.
        OnDialog(std::move(fn));
        page->EditBtn->click();
    }
    void Add(std::function<void(frmCodeSetting*)> fn)
    {
        // Same order as in EditRow, but Add needs no selected row.
        OnDialog(std::move(fn));
        page->AddBtn->click();
    }
};

TEST_F(CodeDialog, AddOnAnUnusedSlot)
{
    // Slot 3 is unused but has stored lengths. 60 is above the largest length the dialog offers,
    // so it is shown and stored as 50.
    Reshow({{"CODE3MINLEN", "4"}, {"CODE3MAXLEN", "60"}});
    QString title, symbology, minLen, maxLen;
    // What the dialog shows is copied into locals, because its widgets are out of reach once it
    // has closed.
    Add([&](frmCodeSetting* d) {
        title = d->windowTitle();
        symbology = d->cboSymbology->currentText();
        minLen = d->cboMinLength->currentText();
        maxLen = d->cboMaxLength->currentText();
        EXPECT_TRUE(d->EnableCodeExtFrame->isHidden());
        EXPECT_TRUE(d->fraCodeOptions->isHidden());
        EXPECT_FALSE(d->frmCodeFilter->isHidden()); // revision 42
        EXPECT_FALSE(d->Image1[0]->isHidden());
        d->OkBtn->click();
    });
    // The title counts slots from 1, so slot 3 becomes Code #4.
    EXPECT_EQ(title, "Code #4 Settings");
    EXPECT_EQ(symbology, "Interleaved 2 of 5");
    EXPECT_EQ(minLen, "4");
    EXPECT_EQ(maxLen, "50");
    // OK stores the offered Interleaved 2 of 5 as type 1, and the slot joins the list as its
    // fourth code and is selected.
    EXPECT_EQ(gCodes[3].Type, 1);
    EXPECT_EQ(gCodes[3].MinLen, 4);
    EXPECT_EQ(gCodes[3].MaxLen, 50);
    EXPECT_EQ(page->CodeCount, 4);
    EXPECT_EQ(page->SelectedCode, 3);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("CODE3TYPE"), "1");
    EXPECT_EQ(Param("CODE3MAXLEN"), "50");
    EXPECT_EQ(Param("CODE3MINLEN"), "4");
}

TEST_F(CodeDialog, APastedFilterKeepsWhatTheLinkCarries)
{
    Reshow({});
    Add([](frmCodeSetting* d) {
        d->txtCodeFilter->clear();
        PasteInto(d->txtCodeFilter, PastedControls());
        d->OkBtn->click();
    });
    // The filter keeps only what the pasted text carries, and Leave writes it under FILTER3CODE.
    EXPECT_EQ(gCodes[3].Filter, "ABCDE");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("FILTER3CODE"), "ABCDE");
}

TEST_F(CodeDialog, CancelStoresNothing)
{
    Reshow({});
    Add([](frmCodeSetting* d) {
        // A symbology is picked so that Cancel has a change to throw away.
        Pick(d->cboSymbology, "Code 93");
        d->CancelBtn->click();
    });
    // The count stays at 3 and slot 3 keeps type 0.
    EXPECT_EQ(page->CodeCount, 3);
    EXPECT_EQ(gCodes[3].Type, 0);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});
}

TEST_F(CodeDialog, ThePicksOKStoresAreWrittenThoughTheyEndOnTheItemShown)
{
    // Odd stored values show as items; the user moves a list off its item
    // and back with the keys (or picks the item shown from the open list)
    // and clicks OK: the page then writes what the slot holds. The fields the
    // user left alone keep their stored text; Cancel stores no pick.
    const auto keysAwayAndBack = [](QComboBox* box) {
        // Moves with the keys to a neighbouring item, index 1 when the first item is shown and
        // otherwise the one before, and then back, so the list ends where it began.
        const int shown = box->currentIndex();
        KeyPick(box, shown == 0 ? 1 : shown - 1);
        KeyPick(box, shown);
    };
    // stored is what the set holds, and saved is what OK must write and the only names that may
    // change. The lengths and version cases show that an untouched 050 or 12 keeps its stored
    // text.
    struct Case {
        const char* what;
        Values stored;
        std::function<void(frmCodeSetting*)> act;
        Values saved;
    } cases[] = {
        {"symbology", {{"CODE0TYPE", "02"}}, [&](auto* d) { keysAwayAndBack(d->cboSymbology); }, {{"CODE0TYPE", "2"}}},
        {"mod check", {{"CODE0MODCHK", "00"}}, [&](auto* d) { keysAwayAndBack(d->cboModCheck); },
         {{"CODE0MODCHK", "0"}}},
        {"lengths",
         {{"CODE0MINLEN", "04"}, {"CODE0MAXLEN", "050"}},
         [&](auto* d) { keysAwayAndBack(d->cboMinLength); },
         {{"CODE0MINLEN", "4"}}},
        {"quantity", {{"CODE0MAXQTY", "1.0"}}, [](auto* d) { ListPick(d->cboMaxQty, d->cboMaxQty->currentIndex()); },
         {{"CODE0MAXQTY", "1"}}},
        {"version",
         {{"CODE0TYPE", "6"}, {"CODE0OPTION", "00"}, {"CODE0MINLEN", "012"}, {"CODE0MAXLEN", "12"}},
         [&](auto* d) { keysAwayAndBack(d->cboCodeOptions); },
         {{"CODE0MINLEN", "12"}, {"CODE0OPTION", "0"}}},
        {"extension",
         {{"CODE0TYPE", "7"}, {"CODE0EXT", "02"}, {"CODE0MINLEN", "8"}, {"CODE0MAXLEN", "8"}},
         [&](auto* d) { keysAwayAndBack(d->cboExtensions); },
         {{"CODE0EXT", "2"}}},
    };
    // Each case runs twice: after Cancel a direct save must write nothing, and after OK the
    // normalised text of the acted-on fields is written.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reshow(c.stored);
        EditRow(1, [&](frmCodeSetting* d) {
            c.act(d);
            d->CancelBtn->click();
        });
        // Nothing may be written after Cancel, not even the normalised text.
        ASSERT_TRUE(page->SaveFormValues());
        EXPECT_EQ(ChangedNames(), QStringList{});
        EditRow(1, [&](frmCodeSetting* d) {
            c.act(d);
            d->OkBtn->click();
        });
        ASSERT_TRUE(Leave());
        QStringList names;
        for (const auto& v : c.saved) {
            EXPECT_EQ(Param(v.first), v.second) << v.first.toStdString();
            names << v.first;
        }
        QStringList changed = ChangedNames();
        // Sorted, because the order of the writes is not what is checked; each saved list is
        // already in sorted order.
        changed.sort();
        EXPECT_EQ(changed, names);
    }
}

TEST_F(CodeDialog, AStoredLengthThatMatchesNoItemNeverWipesItsNeighbour)
{
    // Minimum 0 matches no item: the valid maximum is shown and kept.
    Reshow({{"CODE0MINLEN", "0"}, {"CODE0MAXLEN", "20"}});
    QString minLen, maxLen;
    // OK is pressed with both lists as shown: the empty minimum must store nothing, and the
    // maximum 20 must stay.
    EditRow(1, [&](frmCodeSetting* d) {
        minLen = d->cboMinLength->currentText();
        maxLen = d->cboMaxLength->currentText();
        d->OkBtn->click();
    });
    EXPECT_EQ(minLen, "");
    EXPECT_EQ(maxLen, "20");
    EXPECT_EQ(gCodes[0].MinLen, 0);
    EXPECT_EQ(gCodes[0].MaxLen, 20);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});
}

TEST_F(CodeDialog, NothingLeaksFromOneOpeningIntoTheNext)
{
    // First opening: a UPC code with UPC-E and a user check.
    Reshow({{"CODE1TYPE", "6"},
            {"CODE1OPTION", "1"},
            {"CODE1MINLEN", "6"},
            {"CODE1MAXLEN", "6"},
            {"CODE1MODCHK", "3"},
            {"CODE1EXT", "5"},
            {"CODE2MODCHK", "12"},
            {"CODE2MINQTY", "25"},
            {"CODE2TYPE", "7"},
            {"CODE2OPTION", "2"},
            {"CODE2MINLEN", "13"},
            {"CODE2MAXLEN", "13"}});
    // Row 2 is slot 1, whose UPC-E choice and user check are set in the dialog first.
    EditRow(2, [](frmCodeSetting* d) {
        EXPECT_EQ(d->cboCodeOptions->currentText(), "UPC-E (6 Characters)");
        EXPECT_EQ(d->cboModCheck->currentText(), "User Defined 1");
        d->OkBtn->click();
    });
    EXPECT_EQ(gCodes[1].Option, 1);
    // Second opening: an EAN code whose stored check, minimum quantity and
    // version match no item shows none of the first code's choices.
    QString modChk, minQty, version, minLen;
    // Row 3 is slot 2. Its check 12, minimum quantity 25 and option 2 match no item, so the lists
    // must show empty rather than slot 1's choices, and OK keeps the stored numbers.
    EditRow(3, [&](frmCodeSetting* d) {
        modChk = d->cboModCheck->currentText();
        minQty = d->cboMinQty->currentText();
        version = d->cboCodeOptions->currentText();
        minLen = d->cboMinLength->currentText();
        d->OkBtn->click();
    });
    EXPECT_EQ(modChk, "");
    EXPECT_EQ(minQty, "");
    EXPECT_EQ(version, "");
    EXPECT_EQ(minLen, "");
    EXPECT_EQ(gCodes[2].ModChk, 12);
    EXPECT_EQ(gCodes[2].MinQty, 25);
    EXPECT_EQ(gCodes[2].Option, 2);
    EXPECT_EQ(gCodes[2].MinLen, 13);
    EXPECT_EQ(gCodes[2].Type, 7);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});
}

TEST_F(CodeDialog, AnEarlierUpcVersionNeverReachesAnotherCode)
{
    // A UPC code set to UPC-E (6 Characters) is opened first; then a code
    // that is no UPC or EAN is confirmed unchanged.
    struct Case {
        const char* what;
        bool add; // else Edit on row 1
        int slot;
    } cases[] = {{"OK on a Code 39 row", false, 0}, {"Add", true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Slot 0 is Code 39, type 3, and slot 1 is UPC with option 1.
        Reshow({{"CODE0TYPE", "3"}, {"CODE0OPTION", "0"}, {"CODE1TYPE", "6"}, {"CODE1OPTION", "1"},
                {"CODE1MINLEN", "6"}, {"CODE1MAXLEN", "6"}});
        // Slot 1 is opened first so that its UPC-E choice is the last version the dialog showed.
        EditRow(2, [](frmCodeSetting* d) {
            EXPECT_EQ(d->cboCodeOptions->currentText(), "UPC-E (6 Characters)");
            d->OkBtn->click();
        });
        QString symbology;
        const auto confirm = [&](frmCodeSetting* d) {
            symbology = d->cboSymbology->currentText();
            EXPECT_TRUE(d->fraCodeOptions->isHidden());
            d->OkBtn->click();
        };
        if (c.add)
            Add(confirm);
        else
            EditRow(1, confirm);
        // The confirmed code must not turn into UPC. Its option stays 0 both in the slot and in
        // the set, while slot 1 keeps its 1.
        EXPECT_NE(symbology, "UPC");
        EXPECT_EQ(gCodes[c.slot].Option, 0);
        ASSERT_TRUE(Leave());
        EXPECT_EQ(Param(QStringLiteral("CODE%1OPTION").arg(c.slot)), "0");
        EXPECT_EQ(Param("CODE1OPTION"), "1");
    }
}

// Each version fixes both lengths and the option number and locks the lengths frame; for example,
// EAN-13 gives lengths of 13 and option 1.
TEST_F(CodeDialog, VersionsSetTheLengths)
{
    struct Case {
        const char* symbology;
        const char* version;
        int len, option;
    } cases[] = {
        {"UPC", "UPC-E (6 Characters)", 6, 1},
        {"UPC", "UPC-A (12 Characters)", 12, 0},
        {"UPC", "UPC-E (12 Characters)", 12, 2},
        {"EAN", "EAN-8", 8, 0},
        {"EAN", "EAN-13", 13, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Reshow({});
        bool lengthsLocked = false;
        // Row 1, which is slot 0, is switched to the symbology and then to the version.
        EditRow(1, [&](frmCodeSetting* d) {
            Pick(d->cboSymbology, c.symbology);
            Pick(d->cboCodeOptions, c.version);
            lengthsLocked = !d->fraCodeLength->isEnabled();
            d->OkBtn->click();
        });
        EXPECT_TRUE(lengthsLocked);
        EXPECT_EQ(gCodes[0].MinLen, c.len);
        EXPECT_EQ(gCodes[0].MaxLen, c.len);
        EXPECT_EQ(gCodes[0].Option, c.option);
    }
}

TEST_F(CodeDialog, SwitchingToCode39LimitsTheStoredLengths)
{
    // UPC with lengths 4 to 48 and extension 2, switched to Code 39.
    Reshow({{"CODE0TYPE", "6"}, {"CODE0MINLEN", "4"}, {"CODE0MAXLEN", "48"}, {"CODE0EXT", "2"}});
    QString maxLen;
    int items = 0;
    EditRow(1, [&](frmCodeSetting* d) {
        Pick(d->cboSymbology, "Code 39");
        EXPECT_TRUE(d->EnableCodeExtFrame->isHidden());
        EXPECT_TRUE(d->fraCodeOptions->isHidden());
        EXPECT_TRUE(d->fraCodeLength->isEnabled());
        EXPECT_FALSE(d->Image1[2]->isHidden());
        EXPECT_TRUE(d->Image1[5]->isHidden());
        items = d->cboMaxLength->count();
        maxLen = d->cboMaxLength->currentText();
        d->OkBtn->click();
    });
    // Code 39 offers 38 maximum lengths, so the stored 48 drops to the top item, 38, while the
    // minimum 4 fits and stays.
    EXPECT_EQ(items, 38);
    EXPECT_EQ(maxLen, "38");
    EXPECT_EQ(gCodes[0].Type, 3);
    EXPECT_EQ(gCodes[0].MinLen, 4);
    EXPECT_EQ(gCodes[0].MaxLen, 38);
    EXPECT_EQ(gCodes[0].Ext, 2); // the hidden extension list still gives it
    // The row's column 5 shows nothing for the Code 39 code, even with Ext 2 stored.
    EXPECT_EQ(page->lvwBarcode->topLevelItem(0)->text(5), "");
}

// Each row gives a revision, the lengths and quantities to pick, the filter text and the expected
// message, or nullptr when OK must close the dialog.
TEST_F(CodeDialog, RefusalsStoreNothingAndKeepTheDialogOpen)
{
    struct Case {
        const char* rev;
        const char* minLen;
        const char* maxLen;
        const char* minQty;
        const char* maxQty;
        const char* filter;
        const char* text; // nullptr: accepted
        const char* title;
        MsgIcon icon;
    } cases[] = {
        {"42", "20", "10", "1", "1", "", "Invalid code length.", "Quorin", MsgIcon::Critical},
        {"42", "4", "10", "5", "3", "", "Invalid quantity length", "Quorin", MsgIcon::Critical},
        {"42", "4", "10", "1", "1", "A*B*", "Only one * character allowed.", "Invalid Data Filter",
         MsgIcon::Exclamation},
        {"40", "4", "10", "1", "1", "A*B", nullptr, nullptr, MsgIcon::None},
        {"40", "4", "10", "1", "1", "*", nullptr, nullptr, MsgIcon::None},
        {"39", "4", "10", "1", "1", "A*B*", nullptr, nullptr, MsgIcon::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rev) + " " + c.filter);
        // FILTER0CODE holds old, so a revision that ignores filters can be seen to keep it.
        Reshow({{"SCANARMREV", c.rev}, {"FILTER0CODE", "old"}});
        dialogs.clear();
        // The Ok answer is queued only when a message is expected.
        if (c.text)
            dialogs.answer(MsgResult::Ok);
        // A copy of slot 0, to compare against after a refusal.
        const CodeSetting before0 = gCodes[0];
        bool stillOpen = false;
        EditRow(1, [&](frmCodeSetting* d) {
            Pick(d->cboMinLength, c.minLen);
            Pick(d->cboMaxLength, c.maxLen);
            Pick(d->cboMinQty, c.minQty);
            Pick(d->cboMaxQty, c.maxQty);
            d->txtCodeFilter->setText(c.filter);
            d->OkBtn->click();
            // Read right after OK, because a refused entry leaves the dialog visible.
            stillOpen = d->isVisible();
        });
        if (c.text) {
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_EQ(dialogs.shown()[0].text, c.text);
            EXPECT_EQ(dialogs.shown()[0].title, c.title);
            EXPECT_EQ(dialogs.shown()[0].icon, c.icon);
            EXPECT_TRUE(stillOpen);
            EXPECT_EQ(gCodes[0].MinLen, before0.MinLen);
            EXPECT_EQ(gCodes[0].MinQty, before0.MinQty);
            // The list row still shows the stored range of 4 to 50.
            EXPECT_EQ(page->lvwBarcode->topLevelItem(0)->text(2), "4 to 50");
        } else {
            EXPECT_TRUE(dialogs.shown().isEmpty());
            EXPECT_FALSE(stillOpen);
            EXPECT_EQ(gCodes[0].MaxLen, 10);
            EXPECT_EQ(page->lvwBarcode->topLevelItem(0)->text(2), "4 to 10");
            ASSERT_TRUE(Leave());
            EXPECT_EQ(Param("CODE0MAXLEN"), "10");
            // Revision 39 leaves the filter alone, while 40 and 42 store the typed filter.
            EXPECT_EQ(Param("FILTER0CODE"), QString(c.rev) == "39" ? "old" : c.filter);
        }
    }
}

// Checks what CheckCodeEntries returns for each choice. A minimum above the maximum, or a missing
// maximum, is a length error; a missing minimum passes; the quantity pair 5 over 3 fails; and **
// fails only when filters is true.
TEST(CodeEntries, ChecksAndStoring)
{
    struct Case {
        CodeChoice c;
        bool filters;
        CodeEntryFault fault;
    } cases[] = {
        {{0, 0, 4, 50, 1, 1, 0, 0, ""}, true, CodeEntryFault::None},
        {{0, 0, 20, 10, 1, 1, 0, 0, ""}, true, CodeEntryFault::Length},
        {{0, 0, 20, -1, 1, 1, 0, 0, ""}, true, CodeEntryFault::Length}, // an empty maximum counts as 0
        {{0, 0, -1, 20, 1, 1, 0, 0, ""}, true, CodeEntryFault::None},
        {{0, 0, 4, 50, 5, 3, 0, 0, ""}, true, CodeEntryFault::Quantity},
        {{0, 0, 4, 50, 1, 1, 0, 0, "**"}, true, CodeEntryFault::Filter},
        {{0, 0, 4, 50, 1, 1, 0, 0, "**"}, false, CodeEntryFault::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckCodeEntries(c.c, c.filters), c.fault) << c.c.minLen << " " << c.c.maxLen;

    // The slot starts with earlier values so the test can see what StoreCodeChoice overwrites.
    // With false as the last argument the filter keeps its text and ModChk and MinLen stay 9 and
    // 7, while type, maximum, extension and option take new values.
    CodeSetting slot;
    slot.ModChk = 9;
    slot.MinLen = 7;
    slot.Filter = "keep";
    StoreCodeChoice(slot, {5, -1, -1, 12, 0, 1, 2, 1, "new"}, false);
    EXPECT_EQ(slot.Type, 6);
    EXPECT_EQ(slot.ModChk, 9);
    EXPECT_EQ(slot.MinLen, 7);
    EXPECT_EQ(slot.MaxLen, 12);
    EXPECT_EQ(slot.Ext, 5);
    EXPECT_EQ(slot.Option, 1);
    EXPECT_EQ(slot.Filter, "keep");
}
