// The code-reconstruction page: round trips by revision, the revision and
// model gates, the search mapping, the sampling frequency, the guard and its
// texts.
#include "page_checks.h"
#include "pages/scanning/frmjwb.h"
#include "setup_page_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace {
// Named sets for the SetupPage suite, handed over by JwbSets::Sets. They mix odd stored values (a
// letter in JWBSKIP, a leading zero in JWBMINBAR3 and JWBSEARCH, an empty JWBCHANGE, a ratio of
// "abc", a search of 16 beyond 12) with the revision and model that gate the controls. The last
// set adds nothing to default.pam.
const FixtureSet kSets[] = {
    {"revision 12",
     {{"SCANARMREV", "12"},
      {"JWBENABLE", "2"},
      {"JWBSKIP", "x"},
      {"JWBSEARCH", "0"},
      {"JWBMINBAR3", "03"},
      {"SCANFPGACLK", "100"}}},
    {"revision 18, model X",
     {{"SCANARMREV", "18"},
      {"SCANMODEL", "ovrin-x300"},
      {"JWBSKIP", "2"},
      {"JWBSEARCH", "12"},
      {"JWBRATIO", "abc"},
      {"JWBRECOVER", "1"}}},
    {"revision 25",
     {{"SCANARMREV", "25"}, {"JWBSKIP", "1"}, {"JWBSEARCH", "16"}, {"JWBMAXQQ", "100.0"}, {"JWBCHANGE", ""}}},
    {"revision 39", {{"SCANARMREV", "39"}, {"SCANFPGACLK", "100"}, {"JWBSEARCH", "5"}, {"JWBWIN", "12345678"}}},
    {"revision 42", {{"SCANARMREV", "42"}, {"SCANFPGACLK", "90"}, {"JWBSEARCH", "05"}, {"JWBENABLE", "0"}}},
    {"default", {}},
};

} // namespace

using JwbPage = PageTest<frmJwb>;

// Sets() is the static hook through which the typed suite reaches this file's kSets.
struct JwbSets : JwbPage {
    static const auto& Sets() { return kSets; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(JwbPage, SetupPage, JwbSets);

// Each row gives a revision and model and how the skip box and the clock frame must come out. From
// revision 15 the skip box is shown; the rows with an X model (mixed case and capitals) keep it
// shown but disabled. The clock frame is enabled only in the rows from revision 40.
TEST_F(JwbPage, RevisionAndModelGates)
{
    struct Case {
        const char* rev;
        const char* model;
        bool skipShown, skipEnabled, clockEnabled;
    } cases[] = {
        {"14", "OVRIN-S200", false, true, false}, {"15", "OVRIN-S200", true, true, false},
        {"15", "Ovrin-X1", true, false, false},   {"39", "OVRIN-S200", true, true, false},
        {"40", "OVRIN-XR", true, false, true},    {"42", "OVRIN-", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rev) + " " + c.model);
        // JWBSKIP 7 and SCANFPGACLK 100 give both gated values something to load and to keep.
        Reshow({{"SCANARMREV", c.rev}, {"SCANMODEL", c.model}, {"JWBSKIP", "7"}, {"SCANFPGACLK", "100"}});
        EXPECT_EQ(!page->SkipScanTxt->isHidden(), c.skipShown);
        EXPECT_EQ(!page->lblSkipScan->isHidden(), c.skipShown);
        EXPECT_EQ(!page->lblSkipScan2->isHidden(), c.skipShown);
        EXPECT_EQ(page->SkipScanTxt->isEnabled(), c.skipEnabled);
        // A hidden skip box is not filled, so it shows no text rather than the stored 7.
        EXPECT_EQ(page->SkipScanTxt->text(), c.skipShown ? "7" : "");
        EXPECT_FALSE(page->frmDataSampling->isHidden()); // visible at every revision
        EXPECT_EQ(page->frmDataSampling->isEnabled(), c.clockEnabled);
        EXPECT_EQ(page->OptDataSampling[1]->isChecked(), c.clockEnabled); // below 40: standard, fixed
        // Edits of hidden or fixed controls are not stored.
        page->SkipScanTxt->setText("9");
        page->OptDataSampling[0]->setChecked(true);
        ASSERT_TRUE(Leave());
        // Only visibility gates the save. For "15 Ovrin-X1" the box is shown but disabled, and the
        // 9 set in code is still written.
        EXPECT_EQ(Param("JWBSKIP"), c.skipShown ? "9" : "7");
        // Option 0 stands for 80. Picking it is written only where the frame is enabled; elsewhere
        // the stored 100 stays.
        EXPECT_EQ(Param("SCANFPGACLK"), c.clockEnabled ? "80" : "100");
    }
}

// Stored 80 and 100 select their own option, and 90 falls to option 0. Leaving untouched writes
// nothing, so 90 survives. Clicking the other option writes that option's value, 100 or 80.
TEST_F(JwbPage, SamplingFrequencyFromRevision40)
{
    struct Case {
        const char* stored;
        int option;
        const char* afterOtherPick;
    } cases[] = {{"80", 0, "100"}, {"100", 1, "80"}, {"90", 0, "100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Reshow({{"SCANARMREV", "40"}, {"SCANFPGACLK", c.stored}});
        EXPECT_TRUE(page->OptDataSampling[c.option]->isChecked());
        ASSERT_TRUE(Leave());
        EXPECT_EQ(Param("SCANFPGACLK"), c.stored); // shown and left: as stored
        // 1 - c.option is the option not shown at load.
        page->OptDataSampling[1 - c.option]->click();
        ASSERT_TRUE(Leave());
        EXPECT_EQ(Param("SCANFPGACLK"), c.afterOtherPick);
    }
}

// The bar runs 0 to 12 upside down: stored 0 sits at position 12 and stored 12 at 0. The text
// shows the stored value divided by 4, for example 5 at position 7 shown as 1.25. Stored 16 lands
// at position 4, the spot of 8, shown as 2.
TEST_F(JwbPage, SearchMappingThroughTheScrollBar)
{
    struct Case {
        const char* stored;
        int position;
        const char* shown;
    } cases[] = {{"0", 12, "0"}, {"12", 0, "3"}, {"5", 7, "1.25"}, {"16", 4, "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Reshow({{"JWBSEARCH", c.stored}});
        EXPECT_EQ(page->vscSearch->value(), c.position);
        EXPECT_EQ(page->SearchTxt->text(), c.shown);
        EXPECT_TRUE(page->SearchTxt->isReadOnly());
    }
    // One step up from 5 shows 1.5 and saves 6.
    Reshow({{"JWBSEARCH", "5"}});
    // A single step down the bar's value moves from 7 to 6, which is stored 6 and shown as 1.5.
    page->vscSearch->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(page->SearchTxt->text(), "1.5");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("JWBSEARCH"), "6");
    // A value beyond 12 mirrors into the bar; moved, it is saved as the bar
    // shows it, also when the user moved it back where it was shown.
    Reshow({{"JWBSEARCH", "16"}});
    // Moving to 5 and back to 4 counts as the user's move. The save then writes 8, the bar's own
    // value, instead of the stored 16.
    page->vscSearch->setValue(5);
    page->vscSearch->setValue(4);
    EXPECT_EQ(page->SearchTxt->text(), "2");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("JWBSEARCH"), "8");
    // Position 0 is the top of the range and saves 12.
    page->vscSearch->setValue(0);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("JWBSEARCH"), "12");
}

// Each row stores a value the control can only approximate, acts on the control and ends where it
// started. The save still writes what is shown. For example, 90 shows as option 0, is clicked away
// and back, and saves 80. Stored 14 shows at the spot of 10 and saves 10 after Up and Down.
TEST_F(JwbPage, TheUsersActionEndingOnTheShownStateStoresWhatItShows)
{
    // An odd stored value is shown as an option or a bar position; the user
    // clicks away and back, clicks the option shown or moves the bar away and
    // back with the keys: the save writes what the control shows.
    struct Case {
        const char* name;
        const char* stored;
        std::function<void(frmJwb*)> act;
        const char* saved;
    } cases[] = {
        {"SCANFPGACLK", "90", [](auto* p) { UserClick(p->OptDataSampling[1]); UserClick(p->OptDataSampling[0]); }, "80"},
        {"SCANFPGACLK", "080", [](auto* p) { UserClick(p->OptDataSampling[0]); }, "80"},
        {"JWBSEARCH", "05",
         [](auto* p) { QTest::keyClick(p->vscSearch, Qt::Key_Down); QTest::keyClick(p->vscSearch, Qt::Key_Up); }, "5"},
        {"JWBSEARCH", "14",
         [](auto* p) { QTest::keyClick(p->vscSearch, Qt::Key_Up); QTest::keyClick(p->vscSearch, Qt::Key_Down); }, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.stored);
        Reshow({{"SCANARMREV", "42"}, {c.name, c.stored}});
        ASSERT_TRUE(page->LastLoadSucceeded());
        // The bar's position is taken before the act so the row can prove the act left the bar
        // where the load put it.
        const int position = page->vscSearch->value();
        c.act(page);
        EXPECT_EQ(page->vscSearch->value(), position);
        ASSERT_TRUE(Leave());
        // Only the named entry may differ from the set before the save.
        EXPECT_EQ(ChangedNames(), QStringList{c.name});
        EXPECT_EQ(Param(c.name), c.saved);
        ExpectUntouchedAfterTheSave(c.name, c.stored, c.act);
    }
}

TEST_F(JwbPage, ASearchThatDoesNotMapFailsTheLoadAndSurvives)
{
    // None of these stored values maps onto the bar's 0 to 12: beyond the range, negative, empty
    // or not a number.
    for (const char* stored : {"30", "-1", "", "x"}) {
        SCOPED_TRACE(stored);
        // The page is rebuilt by hand rather than through Reshow so that the dialog's answer is
        // queued before Show raises the load error.
        delete page.data();
        Use({{"JWBSEARCH", stored}});
        dialogs.answer(MsgResult::Ok);
        Show();
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.shown().last().text, "Error loading values.");
        EXPECT_EQ(dialogs.shown().last().title, "Quorin");
        EXPECT_EQ(dialogs.shown().last().icon, MsgIcon::Critical);
        // The box shows the raw stored text when the bar cannot take it.
        EXPECT_EQ(page->SearchTxt->text(), stored);
        page->PairsTxt->setText("9"); // the other controls are filled and saved
        ASSERT_TRUE(Leave());
        EXPECT_EQ(Param("JWBSEARCH"), stored);
        EXPECT_EQ(Param("JWBPAIRS"), "9");
    }
    // The user's own position replaces it.
    page->vscSearch->setValue(2);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("JWBSEARCH"), "10");
}

// Every editable control is changed once, then all are saved in one Leave. ExpectChangedExactly
// compares the whole list, so a missed or extra write fails the test.
TEST_F(JwbPage, SavesWhatTheUserChanged)
{
    Use({{"JWBENABLE", "2"}});
    Show();
    // Stored 2 loads as unticked, so the first click stores 1.
    EXPECT_FALSE(page->JWBEnableChk->isChecked());
    struct Case {
        std::function<void(frmJwb*)> edit;
        const char* name;
        const char* stored;
    } cases[] = {
        {[](auto* p) { p->JWBEnableChk->click(); }, "JWBENABLE", "1"},
        {[](auto* p) { p->chkOverlay->click(); }, "JWBRECOVER", "1"},
        {[](auto* p) { p->MinWidthTxt[2]->setText("5"); }, "JWBMINBAR2", "5"},
        {[](auto* p) { p->MaxWidthTxt[4]->setText("3x0"); }, "JWBMAXBAR4", "3x0"}, // not checked
        {[](auto* p) { p->MinNumTransTxt->setText("08"); }, "JWBMINTRANS", "08"},
        {[](auto* p) { p->SkipScanTxt->setText("2"); }, "JWBSKIP", "2"},
        {[](auto* p) { p->JWBRatioTxt->setText("41"); }, "JWBRATIO", "41"},
        {[](auto* p) { p->JWBWinTxt->setText("9"); }, "JWBWIN", "9"},
        {[](auto* p) { p->PairsTxt->setText("5"); }, "JWBPAIRS", "5"},
        {[](auto* p) { p->ChangeTxt->setText("26"); }, "JWBCHANGE", "26"},
        {[](auto* p) { p->JWBFmacTxt->setText("4"); }, "JWBMFAC", "4"},
        {[](auto* p) { p->JWBRecuseTxt->setText("21"); }, "JWBRECURSE", "21"},
        {[](auto* p) { p->JWBKillTxt->setText("99"); }, "JWBKILL", "99"},
        {[](auto* p) { p->OverLayTxt->setText("3"); }, "JWBOVERLAY", "3"},
        {[](auto* p) { p->JWBClustQQTxt->setText("22"); }, "JWBCLUSTQQ", "22"},
        {[](auto* p) { p->MaxQQTxt->setText("90"); }, "JWBMAXQQ", "90"},
        {[](auto* p) { p->vscSearch->setValue(12); }, "JWBSEARCH", "0"},
        {[](auto* p) { p->OptDataSampling[1]->click(); }, "SCANFPGACLK", "100"},
    };
    for (const Case& c : cases)
        c.edit(page);
    ASSERT_TRUE(Leave());
    Values stored;
    for (const Case& c : cases)
        stored.emplaceBack(c.name, c.stored);
    ExpectChangedExactly(stored);
    // A second click after the save takes the box from 1 to 0.
    page->JWBEnableChk->click();
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("JWBENABLE"), "0");
}

TEST_F(JwbPage, AnEmptyWorkingSetFailsTheLoadAndWritesNothing)
{
    // With no entries the load cannot find its names and fails. A save then has nothing to write
    // into, and Count stays 0.
    ClearParamSet(gParams);
    dialogs.answer(MsgResult::Ok);
    Show();
    EXPECT_EQ(dialogs.texts(), QStringList{"Error loading values."});
    page->PairsTxt->setText("1");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(gParams.Count, 0);
    Use({{"JWBPAIRS", "6"}});
    // Reset loads again from the set that is now filled, so the box takes the new 6.
    page->cmdReset_Click();
    EXPECT_EQ(page->PairsTxt->text(), "6");
}

TEST_F(JwbPage, TypingLimitsCutNoStoredValue)
{
    // An 8-digit stored window loads in full and, left untouched, is not written. The typing limit
    // only stops new keys: JWBKILL takes 5 of 7 typed.
    Use({{"JWBWIN", "12345678"}});
    Show();
    EXPECT_EQ(page->JWBWinTxt->text(), "12345678");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});
    Reshow({{"JWBKILL", ""}});
    QTest::keyClicks(page->JWBKillTxt, "1234567");
    EXPECT_EQ(page->JWBKillTxt->text(), "12345");
}

TEST_F(JwbPage, TextsAsTheUserReadsThem)
{
    Show();
    const QList<QPair<QString, QString>> titles = {{"Frame2", "Data Filtering"},
                                                   {"Frame3", "Bar Space Widths (counts)"},
                                                   {"frmDataSampling", "Sampling Frequency"},
                                                   {"JWBFrame1", "JWB Settings"},
                                                   {"Frame1", "Transmit QQ"}};
    for (const auto& t : titles)
        EXPECT_EQ(Ctl<QGroupBox>(t.first)->title(), t.second);
    EXPECT_EQ(page->OptDataSampling[0]->text(), "Standard (80 Mhz)");
    EXPECT_EQ(page->OptDataSampling[1]->text(), "Enhanced (100 Mhz)");
    EXPECT_EQ(page->JWBEnableChk->text(), "JWB Enabled");
    EXPECT_EQ(page->chkOverlay->text(), "Overlay Recover Enabled");
    EXPECT_EQ(page->lblSkipScan->text(), "Scan Filtering ");
    EXPECT_EQ(page->lblSkipScan2->text(), "(Skip Scans)");
    QStringList labels;
    for (QLabel* l : page->findChildren<QLabel*>())
        labels << l->text();
    for (const char* t :
         {"Minimum Number of Transitions", "Laser #1", "Laser #4", "Min.", "Max.", "Overlay Ratio", "Win.", "Pairs",
          "Change", "Search", "Ratio M Factor", "Max Recurse", "Kill Limit", "Overlay", "Minimum QQ", "Maximum QQ"})
        EXPECT_TRUE(labels.contains(t)) << t;
    // Members of control arrays are found by name with their index in parentheses.
    EXPECT_NE(Ctl<QLineEdit>("MinWidthTxt(4)"), nullptr);
    EXPECT_NE(Ctl<QRadioButton>("OptDataSampling(1)"), nullptr);
}

TEST_F(JwbPage, NoTextIsClipped)
{
    // ExpectNoClippedText checks list items, frame titles, labels and buttons against their
    // widths, and frames against the 640 page width and the navigation strip.
    Show();
    ExpectNoClippedText(page);
}
