// The EtherNet/IP page on its own: round trips, what it shows, what edits
// store, the failed-load guard, the duration clamp, typing limits and texts.
#include "common/dialogs.h"
#include "network_fixture.h"
#include "pages/output/frmethernetip.h"
#include "setup_page_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {
// The sets the shared SetupPage suite runs this page over, each applied on top of default.pam. Set
// 1 turns OnDemand on with binary messages and relays 1 and 3, since 5 sets bits 0 and 2. Set 2
// stores 2 in the check-box entries, which the page shows as grayed. Set 3 holds values the page
// still loads by reading them loosely, such as a leading number, a fraction or a padded number.
const FixtureSet kSets[] = {
    {"default", {}},
    {"OnDemand, binary, relays 1 and 3",
     {{"EIPCFG", "1"},
      {"EIPASCIIMSG", "1"},
      {"EIPBYTEORDER", "1"},
      {"EIPREMOTEIO", "5"},
      {"EIPSLOT", "3"},
      {"EIPTAGNAME", "Scanner_Data[0]"},
      {"NETHOST1IP1", "10"},
      {"EIPTRIGENAB", "1"},
      {"EIPOUTPUT8", "10"}}},
    {"grayed boxes and high relay bits",
     {{"EIPCFG", "2"}, {"EIPBYTESWAP", "2"}, {"EIPTRIGENAB", "2"}, {"EIPREMOTEIO", "21"}}},
    {"odd stored values",
     {{"EIPASCIIMSG", "-1"},
      {"EIPOUTDUR3", "9999"},
      {"EIPOUTDUR4", "-25"},
      {"EIPOUTDUR5", "123456"},
      {"EIPOUTPUT2", "1.5"},
      {"EIPREMOTEIO", "5abc"},
      {"EIPSLOT", ""},
      {"EIPCFG", " 1 "}}},
};
} // namespace

using EipPage = NetPageTest<frmEthernetIP>;

// Hands the sets to the typed SetupPage suite, which reads them through Sets().
struct EipSets : EipPage {
    static const auto& Sets() { return kSets; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(EipPage, SetupPage, EipSets);

// EipRules decides what shows from the OnDemand value and the message format alone. The cases show
// the controller group only for cfg 1. The byte swap box shows only for format 0. Byte order shows
// for every other format tried, including -1 and 5.
TEST(EipRules, MessageTypeAndOnDemandDecideWhatShows)
{
    struct Case {
        int cfg, format;
        bool controller, swap, order;
    } cases[] = {{1, 0, true, true, false},
                 {0, 1, false, false, true},
                 {2, 0, false, true, false},
                 {1, -1, true, false, true},
                 {0, 5, false, false, true}};
    for (const Case& c : cases) {
        const EipView v = EipRules(c.cfg, c.format);
        EXPECT_EQ(v.controller, c.controller) << c.cfg << " " << c.format;
        EXPECT_EQ(v.byteSwap, c.swap) << c.cfg << " " << c.format;
        EXPECT_EQ(v.byteOrder, c.order) << c.cfg << " " << c.format;
    }
}

// Reshow deletes the page and builds a fresh one, so each part checks a first load on its set and
// not a reload over the state of the part before it.
TEST_F(EipPage, ShowsTheSet)
{
    Reshow(kSets[1].values);
    EXPECT_EQ(page->cboEIPFormat->currentText(), "Binary Message");
    EXPECT_TRUE(page->chkByteSwap->isHidden());
    EXPECT_FALSE(page->cboByteOrder->isHidden());
    EXPECT_EQ(page->cboByteOrder->currentText(), "Big Endian");
    EXPECT_EQ(page->chkEIPCfg->checkState(), Qt::Checked);
    for (QWidget* w : std::initializer_list<QWidget*>{page->lblHost1IP, page->txtHost1Addr[0], page->lblDot3,
                                                      page->txtSlot, page->txtTagName})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_EQ(page->txtHost1Addr[0]->text(), "10");
    EXPECT_EQ(page->txtTagName->text(), "Scanner_Data[0]");
    const bool relays[] = {true, false, true, false};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(page->chkRemoteOutput[k]->isChecked(), relays[k]) << k;
    // A stored 10 selects the list's last item, index 10 of the eleven.
    EXPECT_EQ(page->cboOutput[8]->currentText(), "Multiple or No Read");

    Reshow(kSets[2].values); // grayed: shown, the controller group hidden
    EXPECT_EQ(page->chkEIPCfg->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(page->txtSlot->isHidden());
    EXPECT_EQ(page->chkByteSwap->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(page->chkByteSwap->isHidden()); // ASCII
    EXPECT_TRUE(page->cboByteOrder->isHidden());
    EXPECT_TRUE(page->chkRemoteOutput[0]->isChecked()); // 21: relays 1 and 3, bit 4 not shown
    EXPECT_TRUE(page->chkRemoteOutput[2]->isChecked());
    EXPECT_FALSE(page->chkRemoteOutput[3]->isChecked());

    Reshow(kSets[3].values); // no message type: byte order shown
    EXPECT_EQ(page->cboEIPFormat->currentIndex(), -1);
    EXPECT_TRUE(page->chkByteSwap->isHidden());
    EXPECT_FALSE(page->cboByteOrder->isHidden());
    EXPECT_EQ(page->cboOutput[2]->currentIndex(), 2);   // 1.5 rounds to even
    EXPECT_EQ(page->TxtDuration[3]->text(), "9999");    // shown as stored until the user leaves the box
    EXPECT_TRUE(page->chkRemoteOutput[0]->isChecked()); // the leading number 5
}

// Each case starts from a fresh page on its set, applies the edit and leaves. ExpectChangedExactly
// then requires the listed entries to be the only ones that differ from the set, so an edit that
// also wrote another entry would fail the case.
TEST_F(EipPage, SavesWhatTheUserEdits)
{
    struct Case {
        const char* what;
        Values set;
        std::function<void(frmEthernetIP*)> edit;
        Values stored;
    } cases[] = {
        {"only relay 4 of 5",
         {{"EIPREMOTEIO", "5"}},
         [](auto* p) {
             // 5 holds relays 1 and 3. Clicking those two off and relay 4 on leaves only bit 3,
             // which is stored as 8.
             p->chkRemoteOutput[0]->click();
             p->chkRemoteOutput[2]->click();
             p->chkRemoteOutput[3]->click();
         },
         {{"EIPREMOTEIO", "8"}}},
        {"a relay of 21 keeps the bit no box shows",
         {{"EIPREMOTEIO", "21"}},
         [](auto* p) { p->chkRemoteOutput[1]->click(); },
         {{"EIPREMOTEIO", "23"}}},
        {"output 8", {}, [](auto* p) { Pick(p->cboOutput[8], 10); }, {{"EIPOUTPUT8", "10"}}},
        {"message type and the hidden byte order",
         {},
         [](auto* p) {
             // Byte order can only be picked while the binary format shows it. Switching back to
             // ASCII hides the list, yet its pick is still saved.
             Pick(p->cboEIPFormat, 1);
             Pick(p->cboByteOrder, 1);
             Pick(p->cboEIPFormat, 0);
         },
         {{"EIPBYTEORDER", "1"}}}, // the type is back where it was
        {"grayed OnDemand box clicked once",
         {{"EIPCFG", "2"}},
         [](auto* p) { p->chkEIPCfg->click(); },
         {{"EIPCFG", "1"}}},
        {"controller address, slot and tag while hidden",
         {},
         [](auto* p) {
             // These boxes are hidden with OnDemand off, and text set on them is still saved, so
             // hiding the group does not drop its values.
             p->txtHost1Addr[3]->setText("21");
             p->txtSlot->setText("2");
             p->txtTagName->setText("Tag");
         },
         {{"NETHOST1IP4", "21"}, {"EIPSLOT", "2"}, {"EIPTAGNAME", "Tag"}}},
        {"trigger and byte swap",
         {},
         [](auto* p) {
             p->chkTrigger->click();
             p->chkByteSwap->click();
         },
         {{"EIPTRIGENAB", "1"}, {"EIPBYTESWAP", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reshow(c.set);
        // A failed load blocks the save, as the next test shows, so a case whose set did not load
        // would report nothing changed for the wrong reason.
        ASSERT_TRUE(page->LastLoadSucceeded());
        c.edit(page);
        ASSERT_TRUE(Leave());
        ExpectChangedExactly(c.stored);
    }
}

// Each value lies outside what its control can show: item 11 of an 11-item list, cfg 3, an empty
// or non-numeric flag, a huge relay mask, or a negative value. The load stops there with the error
// message, and after that the save writes nothing.
TEST_F(EipPage, AValueAControlCannotShowStopsTheLoadAndNothingAfterItIsWritten)
{
    struct Case {
        const char* name;
        const char* value;
    } cases[] = {{"EIPOUTPUT3", "11"},    {"EIPCFG", "3"},      {"EIPASCIIMSG", ""},  {"EIPBYTESWAP", "x"},
                 {"EIPREMOTEIO", "9e10"}, {"EIPOUTPUT1", "-2"}, {"EIPTRIGENAB", "-1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        // Create builds the page without loading, so the tag box can be filled before the load
        // runs. Finding "before" still there afterwards shows the load stopped before it reached
        // the tag name.
        delete page.data();
        Use({{c.name, c.value}, {"EIPTAGNAME", "stored"}});
        Create();
        page->txtTagName->setText("before");
        // The dialog stub is primed to answer Ok to the error box that the load will raise.
        dialogs.answer(MsgResult::Ok);
        Show();
        EXPECT_FALSE(page->LastLoadSucceeded());
        EXPECT_EQ(dialogs.texts().last(), "Error loading values.");
        EXPECT_EQ(page->txtTagName->text(), "before");
        // The tag name and the OnDemand box come at or after every failing step.
        page->txtTagName->setText("typed");
        page->chkEIPCfg->click();
        ASSERT_TRUE(Leave());
        // Even with the typed tag and the click, no entry changes, so a failed load keeps the page
        // from saving anything.
        EXPECT_EQ(ChangedNames(), QStringList{});
    }
    // The bad value is still in the working set, so Reset reloads it and raises the same error
    // again.
    dialogs.answer(MsgResult::Ok);
    page->cmdReset_Click();
    EXPECT_EQ(dialogs.texts().last(), "Error loading values.");
}

// With no entries at all the load fails. The controls keep the state the page set when it was
// built: no format, slot "0" and the controller group hidden. Leaving adds no entries.
TEST_F(EipPage, AnEmptyWorkingSetKeepsTheCreationState)
{
    ClearParamSet(gParams);
    dialogs.answer(MsgResult::Ok);
    Show();
    EXPECT_EQ(dialogs.texts(), QStringList{"Error loading values."});
    EXPECT_EQ(page->cboEIPFormat->currentIndex(), -1);
    EXPECT_EQ(page->txtSlot->text(), "0");
    EXPECT_TRUE(page->txtSlot->isHidden());
    ASSERT_TRUE(Leave());
    EXPECT_EQ(gParams.Count, 0);
}

// Reset reloads the stored set, so output 1 returns to index 0 and its duration to "100". No
// message appears because that load succeeds, and nothing is changed on leave.
TEST_F(EipPage, ResetDiscardsEditsWithoutAMessage)
{
    Show();
    Pick(page->cboOutput[1], 4);
    page->TxtDuration[1]->setText("7");
    page->cmdReset_Click();
    EXPECT_EQ(page->cboOutput[1]->currentIndex(), 0);
    EXPECT_EQ(page->TxtDuration[1]->text(), "100");
    EXPECT_EQ(dialogs.texts(), QStringList{});
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});
}

// A leading number outside 0 to 5000 is clamped, and the clamped number replaces the whole text:
// "5001x" becomes "5000" and "-0.5" becomes "0". A leading number already in range keeps its tail,
// as "12x" does. Text with no leading number is returned unchanged, and that includes the empty
// string.
TEST(ClampEipDuration, ZeroTo5000)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"9999", "5000"}, {"-25", "0"},      {"5000", "5000"}, {"0", "0"},   {"abc", "abc"},
                 {"", ""},         {"5001x", "5000"}, {"12x", "12x"},   {"-0.5", "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(ClampEipDuration(c.in), c.out) << c.in;
}

// Typing is cut at four characters, so "99999" becomes "9999", and leaving the box clamps it to
// 5000. The stored "123456" in box 1 is shown whole and saved unchanged, because that box is never
// left.
TEST_F(EipPage, LeavingADurationBoxClampsItAndTypingStopsAtFourCharacters)
{
    Reshow({{"EIPOUTDUR1", "123456"}});
    EXPECT_EQ(page->TxtDuration[1]->text(), "123456"); // a longer stored value stays whole
    QLineEdit* box = page->TxtDuration[2];
    box->clear();
    QTest::keyClicks(box, "99999");
    EXPECT_EQ(box->text(), "9999");
    LeaveBox(box);
    EXPECT_EQ(box->text(), "5000");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("EIPOUTDUR2"), "5000");
    EXPECT_EQ(Param("EIPOUTDUR1"), "123456");
    EXPECT_EQ(dialogs.texts(), QStringList{});
}

// OnDemand is on, so the controller boxes show. From the pasted text each box keeps only "ABCDE",
// and those three entries are the only ones that change.
TEST_F(EipPage, PastedSlotTagAndAddressKeepWhatTheLinkCarries)
{
    Reshow({{"EIPCFG", "1"}});
    for (QLineEdit* box : {page->txtSlot, page->txtTagName, page->txtHost1Addr[2]}) {
        box->clear();
        PasteInto(box, PastedControls());
        EXPECT_EQ(box->text(), "ABCDE") << box->objectName().toStdString();
    }
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), (QStringList{"NETHOST1IP3", "EIPSLOT", "EIPTAGNAME"}));
    for (const char* name : {"EIPSLOT", "EIPTAGNAME", "NETHOST1IP3"})
        EXPECT_EQ(Param(name), "ABCDE") << name;
}

// Frame titles are compared with their trailing spaces. cboOutput is indexed 1 to 8 while Label1
// is indexed 0 to 7, and each output list holds 11 items.
TEST_F(EipPage, TextsAsTheScannerDocumentsThem)
{
    Show();
    const QList<QPair<QGroupBox*, const char*>> frames = {{page->Frame1, "Bar Code Data "},
                                                          {page->Frame2, "Ovrin Inputs"},
                                                          {page->Frame3, "Control of Ovrin Relays"},
                                                          {page->IOFrame, "Ovrin Outputs"}};
    for (const auto& f : frames)
        EXPECT_EQ(f.first->title(), f.second);
    EXPECT_EQ(page->chkEIPCfg->text(), "Enable ControlLogix OnDemand Messaging");
    EXPECT_EQ(page->lblHost1IP->text(), "Controller IP Addr");
    EXPECT_EQ(page->lblSlot->text(), "Slot");
    EXPECT_EQ(page->lblTagName->text(), "Tag Name");
    EXPECT_EQ(page->chkByteSwap->text(), "Byte Swap ASCII Data");
    EXPECT_EQ(page->lblByteOrder->text(), "32 bit Word Byte Ordering ");
    EXPECT_EQ(page->chkTrigger->text(), "Enable Trigger Input");
    EXPECT_EQ(page->Label2->text(), "Duration (msec)");
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(page->chkRemoteOutput[k]->text(), QStringLiteral("Output #%1").arg(k + 1));
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(page->Label1[n - 1]->text(), QStringLiteral("Output %1").arg(n));
        ASSERT_EQ(page->cboOutput[n]->count(), 11);
        EXPECT_EQ(page->cboOutput[n]->itemText(0), "Disabled");
        EXPECT_EQ(page->cboOutput[n]->itemText(8), "Good Read & Nomatch Output");
    }
    EXPECT_EQ(page->cboEIPFormat->itemText(0), "ASCII Message");
    EXPECT_EQ(page->cboByteOrder->itemText(1), "Big Endian");
}

// OnDemand is on so the controller group is laid out and measured too. 600 is the right edge that
// no frame or control may pass.
TEST_F(EipPage, NoTextIsClippedAndNothingStandsOutside)
{
    Reshow({{"EIPCFG", "1"}});
    EXPECT_EQ(ClippedOrOutside(600), QStringList{});
}
