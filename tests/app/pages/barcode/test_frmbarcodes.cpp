// The padding and stripping page: round trips (also through every code
// shown), the padding rules as a table, the rows of used slots with a gap,
// edits reaching the right slot, typing limits, the save of what the user
// changed.
#include "barcode_fixture.h"
#include "page_checks.h"
#include "pages/barcode/frmbarcodes.h"
#include "setup_page_fixture.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

namespace {
// Valid sets, several with odd stored texts, that the page keeps byte for byte.
const FixtureSet kSets[] = {
    {"default", {}},
    {"padding before, padding both ends, a mask",
     {{"CODE0PADCFG", "2"},
      {"CODE0PADLEN", "50"},
      {"CODE0PADSTART", "000"},
      {"CODE0MAXLEN", "40"},
      {"CODE1PADCFG", "1"},
      {"CODE1PADSTART", "<"},
      {"CODE1PADEND", ">"},
      {"CODE1MASK", "F3, 5, 7-12, L5"}}},
    {"odd and unreadable stored numbers",
     {{"CODE0PADLEN", "3"},
      {"CODE0PADCFG", "7"},
      {"CODE1MAXLEN", "60"},
      {"CODE1PADLEN", "abc"},
      {"CODE2PADCFG", "03"},
      {"CODE2PADSTART", "xx"}}},
};
} // namespace

class PaddingPage : public BarcodePageTest<frmBarcodes> {
protected:
    void PickRow(int row)
    {
        // The row is set and then activated is emitted by hand, because Qt emits activated only
        // for user picks, so the page's row handler runs as it would for a real choice.
        page->cboAvailableBarcodes->setCurrentIndex(row);
        emit page->cboAvailableBarcodes->activated(row);
    }
};

struct PaddingSets : PaddingPage {
    // Hands kSets to the SetupPage typed suite that is instantiated below for this page.
    static const auto& Sets() { return kSets; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(PaddingPage, SetupPage, PaddingSets);

// Checks the pure rules that decide what the padding group shows for a mode, a code's maximum
// length and the slider position. The limit column is the room left for typed padding: 50 - 20 =
// 30 in mode 1, 16 - 10 = 6 in modes 2 and 3, and 0 once the maximum reaches 50.
TEST(PaddingRules, WhatEachModeShows)
{
    const struct {
        int mode, maxLen, position;
        bool possible, picture, slider, header, trailer;
        int limit;
    } cases[] = {
        {0, 20, 20, true, false, false, false, false, 0},
        {1, 20, 20, true, true, false, true, true, 30},
        {1, 50, 50, true, true, false, false, false, 0}, // no room: no boxes
        {2, 10, 16, true, true, true, true, false, 6},
        {3, 10, 16, true, true, true, false, true, 6},
        {2, 50, 50, true, true, true, true, false, 0},
        {2, 51, 50, false, false, false, false, false, 0}, // cannot be padded
        {7, 20, 30, true, false, false, false, false, 0},  // shown as no padding
    };
    for (const auto& c : cases) {
        const PaddingView v = PaddingRules(c.mode, c.maxLen, c.position);
        // The trace packs mode and maximum length into one number, for example 2051 for mode 2
        // with maximum 51, and every row here gives a different one.
        SCOPED_TRACE(c.mode * 1000 + c.maxLen);
        EXPECT_EQ(v.possible, c.possible);
        EXPECT_EQ(v.picture, c.picture);
        EXPECT_EQ(v.slider, c.slider);
        // The length caption is expected to show exactly when the slider does.
        EXPECT_EQ(v.lengthCaption, c.slider);
        EXPECT_EQ(v.header, c.header);
        EXPECT_EQ(v.trailer, c.trailer);
        EXPECT_EQ(v.limit, c.limit);
    }
    // For 20 the slider's lowest value equals the maximum length, while for 50 it is one below, at
    // 49.
    EXPECT_EQ(PaddingSliderMinimum(50), 49);
    EXPECT_EQ(PaddingSliderMinimum(20), 20);
}

// Every code of each set shown once, then Reset and leave: browsing the
// codes writes nothing.
TEST_F(PaddingPage, ValidSetsSurviveShowingEveryCode)
{
    // Each set is shown afresh, then every row is picked and Reset runs, and no parameter may end
    // up marked as changed.
    for (const FixtureSet& f : kSets) {
        SCOPED_TRACE(f.name);
        Reshow(f.values);
        ASSERT_TRUE(page->LastLoadSucceeded());
        for (int r = 0; r < page->cboAvailableBarcodes->count(); ++r)
            PickRow(r);
        page->Reset();
        ASSERT_TRUE(Leave());
        EXPECT_EQ(ChangedNames(), QStringList{});
    }
}

TEST_F(PaddingPage, ShowsACode)
{
    // Slot 0 uses mode 2 with length 16 over a maximum of 10, so the slider starts at 10 and the
    // header may hold 16 - 10 = 6 characters.
    Reshow({{"CODE0PADCFG", "2"},
            {"CODE0PADLEN", "16"},
            {"CODE0MAXLEN", "10"},
            {"CODE0MINLEN", "4"},
            {"CODE0MASK", "F3"}});
    EXPECT_EQ(page->cboAvailableBarcodes->count(), 3);
    EXPECT_EQ(page->cboAvailableBarcodes->itemText(0), "Code 128");
    // Positions in the caption count from 1, so slot 0 shows as Code Position = 1, and the lines
    // are joined with CR LF.
    EXPECT_EQ(page->TxtBarCodeParam->text(), "Code Position = 1\r\nMin Length = 4\r\nMax Length = 10");
    EXPECT_TRUE(page->optPadding[2]->isChecked());
    EXPECT_EQ(page->BcodeLenSlider->minimum(), 10);
    EXPECT_EQ(page->BcodeLenSlider->value(), 16);
    EXPECT_EQ(page->LengthTxt->text(), "Bar code Length = 16 characters");
    // Mode 2 shows only the header box, because the table gives the trailer to mode 3.
    EXPECT_FALSE(page->txtHeader->isHidden());
    EXPECT_TRUE(page->txtTrailer->isHidden());
    EXPECT_TRUE(page->optStripping[1]->isChecked());
    EXPECT_EQ(page->txtStripping->text(), "F3");
    EXPECT_FALSE(page->lblMisc1->isHidden());
    // A focus-in event sent straight to the mask box stands in for the user clicking into it.
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(page->txtStripping, &in);
    EXPECT_EQ(page->txtStripping->selectedText(), "F3"); // typed over as a whole
    // Six characters of header fit.
    page->txtHeader->clear();
    // Eight keys are typed, and the box's limit of 6 drops the last two.
    QTest::keyClicks(page->txtHeader, "abcdefgh");
    EXPECT_EQ(page->txtHeader->text(), "abcdef");
    ASSERT_TRUE(Leave());
    // Leave saves the page, so the cut header text is what reaches the stored parameter.
    EXPECT_EQ(Param("CODE0PADSTART"), "abcdef");
}

TEST_F(PaddingPage, EditsReachTheSlotOfTheRowWhenTheUsedSlotsHaveAGap)
{
    // Slot 1 is made unused, so the list holds slots 0 and 2, and row 1 must map to slot 2, not
    // slot 1.
    Reshow({{"CODE1TYPE", "0"}, {"CODE2MAXLEN", "20"}});
    ASSERT_EQ(page->cboAvailableBarcodes->count(), 2);
    PickRow(1);
    EXPECT_EQ(page->ShownSlot(), 2);
    EXPECT_EQ(page->TxtBarCodeParam->text(), "Code Position = 2\r\nMin Length = 6\r\nMax Length = 20");
    // Mode 1 with maximum 20 leaves 50 - 20 = 30 characters of room for the header.
    page->optPadding[1]->click();
    EXPECT_FALSE(page->txtHeader->isHidden());
    // Forty keys are typed against a 30-character limit.
    QTest::keyClicks(page->txtHeader, QString(40, QLatin1Char('h')));
    EXPECT_EQ(page->txtHeader->text().size(), 30); // 50 - MaxLen
    page->optStripping[1]->click();
    QTest::keyClicks(page->txtStripping, "4-E");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("CODE2PADCFG"), "1");
    EXPECT_EQ(Param("CODE2PADSTART"), QString(30, QLatin1Char('h')));
    EXPECT_EQ(Param("CODE2MASK"), "4-E");
    // Only names of slot 2 may change, so a write to slot 1 would show up here; the list is
    // compared in order.
    EXPECT_EQ(ChangedNames(), (QStringList{"CODE2PADCFG", "CODE2MASK", "CODE2PADSTART"}));
}

TEST_F(PaddingPage, SliderAndModes)
{
    // The three rows sit around the edge of the padding rules: maximum 50, maximum 51, and maximum
    // 10 with a stored length below it.
    Reshow({{"CODE0MAXLEN", "50"},
            {"CODE0PADLEN", "50"},
            {"CODE1MAXLEN", "51"},
            {"CODE2MAXLEN", "10"},
            {"CODE2PADLEN", "5"}});
    // MaxLen 50: range 49 to 50, position 50, mode 1 hides both boxes.
    EXPECT_EQ(page->BcodeLenSlider->minimum(), 49);
    EXPECT_EQ(page->BcodeLenSlider->value(), 50);
    // Mode 1 at maximum 50 leaves no room, matching the table row with limit 0, so both boxes
    // hide.
    page->optPadding[1]->click();
    EXPECT_TRUE(page->txtHeader->isHidden());
    EXPECT_TRUE(page->txtTrailer->isHidden());
    // MaxLen 51: padding impossible.
    PickRow(1);
    EXPECT_FALSE(page->fraPadding->isEnabled());
    EXPECT_FALSE(page->optPadding[2]->isEnabled());
    EXPECT_TRUE(page->BcodeLenSlider->isHidden());
    // MaxLen 10 with PadLen 5: the slider shows 10; moving it stores.
    PickRow(2);
    EXPECT_TRUE(page->fraPadding->isEnabled());
    // The slider shows the maximum, 10, and not the stored length of 5.
    EXPECT_EQ(page->BcodeLenSlider->value(), 10);
    page->optPadding[3]->click();
    // Length 14 over a maximum of 10 leaves 4 trailer characters, so of six keys only four are
    // kept.
    page->BcodeLenSlider->setValue(14);
    EXPECT_EQ(page->LengthTxt->text(), "Bar code Length = 14 characters");
    QTest::keyClicks(page->txtTrailer, "123456");
    EXPECT_EQ(page->txtTrailer->text(), "1234");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("CODE2PADLEN"), "14");
    EXPECT_EQ(Param("CODE2PADCFG"), "3");
    EXPECT_EQ(Param("CODE2PADEND"), "1234");
    // The earlier click on mode 1 while slot 0 was shown is saved along with slot 2's edits.
    EXPECT_EQ(Param("CODE0PADCFG"), "1");
    EXPECT_EQ(Param("CODE1PADLEN"), "38"); // the code that cannot be padded keeps its length
}

TEST_F(PaddingPage, TheUsersActionEndingOnTheShownStateStoresWhatItShows)
{
    // The user clicks another padding option and back, the option shown, or
    // moves the length slider away and back with the keys: the odd stored
    // text gives way to what the page shows. Reset keeps the action, as it
    // keeps every edit of the table.
    struct Case {
        const char* name;
        const char* stored;
        // The user's action on the page, which must end on the state the page showed before it.
        std::function<void(frmBarcodes*)> act;
        const char* saved;
    } cases[] = {
        {"CODE0PADCFG", "02", [](auto* p) { UserClick(p->optPadding[1]); UserClick(p->optPadding[2]); }, "2"},
        {"CODE0PADCFG", "03", [](auto* p) { UserClick(p->optPadding[3]); }, "3"},
        {"CODE0PADLEN", "016",
         [](auto* p) {
             // Right and then Left moves the slider one step away and back again.
             QTest::keyClick(p->BcodeLenSlider, Qt::Key_Right);
             QTest::keyClick(p->BcodeLenSlider, Qt::Key_Left);
         },
         "16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.stored);
        // Maximum 10 with mode 2 gives a visible slider with room to move for the key presses.
        Reshow({{"CODE0MAXLEN", "10"}, {"CODE0PADCFG", "2"}, {c.name, c.stored}});
        // The length before acting, kept to prove that the action ends where it began.
        const int length = page->BcodeLenSlider->value();
        c.act(page);
        EXPECT_EQ(page->BcodeLenSlider->value(), length);
        page->Reset();
        ASSERT_TRUE(Leave());
        // Only the acted-on name is written, in the page's own form, so for example 02 is stored
        // as 2.
        EXPECT_EQ(ChangedNames(), QStringList{c.name});
        EXPECT_EQ(Param(c.name), c.saved);
        // Stored, the page is untouched until the user acts anew.
        SetParam(c.name, c.stored);
        ASSERT_TRUE(page->SaveFormValues());
        EXPECT_EQ(Param(c.name), c.stored);
    }
}

TEST_F(PaddingPage, SwitchingOffPaddingAndStrippingEmptiesTheirTexts)
{
    // Slot 0 has both padding texts and a mask, and slot 1 has a header that must stay untouched.
    Reshow({{"CODE0PADCFG", "1"},
            {"CODE0PADSTART", "<"},
            {"CODE0PADEND", ">"},
            {"CODE0MASK", "F1"},
            {"CODE1PADCFG", "1"},
            {"CODE1PADSTART", "["}});
    // Both clicks act on the row shown first, which is slot 0.
    page->optPadding[0]->click();
    page->optStripping[0]->click();
    EXPECT_TRUE(page->txtStripping->isHidden());
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("CODE0PADCFG"), "0");
    EXPECT_EQ(Param("CODE0PADSTART"), "");
    EXPECT_EQ(Param("CODE0PADEND"), "");
    EXPECT_EQ(Param("CODE0MASK"), "");
    EXPECT_EQ(Param("CODE1PADSTART"), "["); // other codes keep theirs
}

TEST_F(PaddingPage, ResetShowsTheFirstCodeWithTheEdits)
{
    // Row 1 gets a mask. Reset moves the list back to row 0, and picking row 1 again must show the
    // typed L2 rather than the stored value.
    Reshow({});
    PickRow(1);
    page->optStripping[1]->click();
    QTest::keyClicks(page->txtStripping, "L2");
    page->Reset();
    EXPECT_EQ(page->cboAvailableBarcodes->currentIndex(), 0);
    PickRow(1);
    EXPECT_EQ(page->txtStripping->text(), "L2");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("CODE1MASK"), "L2");
}

TEST_F(PaddingPage, NoCodeAndAnEmptySet)
{
    // Setting TYPE to 0 for every slot from 0 to 9 leaves no code for the list.
    Values none;
    for (int n = 0; n < 10; ++n)
        none.append({QStringLiteral("CODE%1TYPE").arg(n), "0"});
    Reshow(none);
    EXPECT_EQ(page->cboAvailableBarcodes->count(), 0);
    EXPECT_FALSE(page->fraPadding->isEnabled());
    EXPECT_FALSE(page->fraCharacterStripping->isEnabled());
    EXPECT_FALSE(page->fraBarcodes->isEnabled());
    // With no row to show, the caption falls back to its heading text.
    EXPECT_EQ(page->TxtBarCodeParam->text(), "Code Properties");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});

    // The page is dropped and the set is emptied, so the next Show loads against nothing.
    delete page.data();
    ClearParamSet(gParams);
    // The answer is queued before Show, because loading an empty set raises one message box.
    dialogs.answer(MsgResult::Ok);
    Show();
    EXPECT_EQ(dialogs.texts(), QStringList{"Error loading values."});
    ASSERT_TRUE(Leave());
    // A failed load must not add entries, so the set is still empty after Leave.
    EXPECT_EQ(gParams.Count, 0);
}

TEST_F(PaddingPage, Texts)
{
    Show();
    // In Qt texts the & before a letter marks its keyboard mnemonic.
    EXPECT_EQ(page->optPadding[0]->text(), "&No Padding");
    EXPECT_EQ(page->optPadding[1]->text(), "A&dd Padding");
    EXPECT_EQ(page->optPadding[2]->text(), "Padding &before bar code for fixed length");
    EXPECT_EQ(page->optPadding[3]->text(), "Padding a&fter bar code for fixed length");
    EXPECT_EQ(page->optStripping[0]->text(), "Transmit &All");
    EXPECT_EQ(page->optStripping[1]->text(), "Stri&p Selected Characters");
    EXPECT_EQ(page->fraPadding->title(), "Characters Padding Before and/or After The Bar Code");
    EXPECT_EQ(page->lblAvailableBarcodes->text(), "Available Bar Codes:");
    // No text may be cut off by its widget.
    EXPECT_EQ(ClippedTexts(page, "padding page"), QStringList{});
}

TEST_F(PaddingPage, AChangeBackAfterASaveIsSavedToo)
{
    Reshow({});
    // Mode 1 is saved first. Mode 0, the loaded value, must then still be written on Leave, which
    // it would not be if the direct save had marked the page clean.
    page->optPadding[1]->click();
    ASSERT_TRUE(page->SaveFormValues()); // as the window saves the shown page
    EXPECT_EQ(Param("CODE0PADCFG"), "1");
    page->optPadding[0]->click();
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("CODE0PADCFG"), "0");
}
