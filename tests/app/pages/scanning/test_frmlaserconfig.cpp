// The laser configuration page: round trips by revision, the scan rate and
// its range, the laser selection, the password in the connected scanner's
// form, the Kelt Monitor switch, the guard, the unload question and its texts.
#include "model/optionflags.h"
#include "page_checks.h"
#include "pages/scanning/frmlaserconfig.h"
#include "paramset_fill.h"
#include "setup_page_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace {
// Named sets for the SetupPage suite. The sixth set, kSets[5], is also read by
// GrayedBoxesAndListsWithoutASelectionLoad. In that set the value 2 leaves three boxes grayed and
// -1 leaves two lists without a selection, so its place in the array matters.
const FixtureSet kSets[] = {
    {"revision 12",
     {{"SCANARMREV", "12"},
      {"LASERFACETS", "8"},
      {"LASERMTRSPD", "1100"},
      {"LASERCFG", "7"},
      {"SYSPASSWORD", "x"},
      {"SYSPASSENAB", "5"}}},
    {"revision 18",
     {{"SCANARMREV", "18"},
      {"LASERCFG", "3.0"},
      {"SCANNAME", "A reader name of 30 characters"},
      {"LASERTRIG", "1"},
      {"SCANBUTTONS", "0"}}},
    {"revision 29", {{"SCANARMREV", "29"}, {"LASERMTRSPD", "0700"}, {"LASERCFG", "12"}, {"SYSKMCONFIG", "1"}}},
    {"revision 35", {{"SCANARMREV", "35"}, {"SYSPASSWORD", "plain"}, {"SYSPASSENAB", "1"}, {"SCANTBUTCFG", "7"}}},
    {"revision 42",
     {{"SCANARMREV", "42"},
      {"SYSPASSWORD", "abc"},
      {"SCANTBUTCFG", "1"},
      {"SYSKMCONFIG", "1"},
      {"LASERMTRSPD", "1400"}}},
    {"grayed boxes, lists without a selection",
     {{"SCANARMREV", "42"},
      {"SCANBUTTONS", "2"},
      {"LASERTRIG", "2"},
      {"SYSKMCONFIG", "2"},
      {"SYSPASSENAB", "-1"},
      {"SCANTBUTCFG", "-1"}}},
    {"default", {}},
};

// Exact, case-sensitive linear search of the working set's names, giving -1 when the name is
// absent.
int IndexOf(const QString& name)
{
    for (int i = 0; i < gParams.Count; ++i) {
        if (gParams.Names[i] == name)
            return i;
    }
    return -1;
}

// The entries of a and b change places in the working set.
void Swap(const QString& a, const QString& b)
{
    // The ASSERT macros return from Swap at once if either name is missing, so std::swap never
    // sees -1.
    const int i = IndexOf(a), j = IndexOf(b);
    ASSERT_GE(i, 0);
    ASSERT_GE(j, 0);
    std::swap(gParams.Names[i], gParams.Names[j]);
    std::swap(gParams.Values[i], gParams.Values[j]);
}
} // namespace

// DecodeScanOptions runs after the base SetUp. FramesFollowTheOptionsAndTheRevision calls it again
// after setting SCANOPTIONS, because the frames follow what it decodes.
class LaserPage : public PageTest<frmLaserConfig> {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        DecodeScanOptions();
    }
};

// The password's form follows the connected scanner's revision, so each set
// goes through with and without a revision-40 scanner.
struct LaserSets : LaserPage {
    static const auto& Sets() { return kSets; }
    static QStringList Views() { return {"scanner revision unknown", "revision-40 scanner"}; }
    // View 1 marks a known revision-40 scanner; view 0 clears both flags, which is the "scanner
    // revision unknown" case.
    void ShowSet(int view, const Values& values)
    {
        gFwRev40 = view == 1;
        gFwRevKnown = view == 1;
        Reshow(values);
    }
    // Loads and saves of any set must leave the key tree exactly as ExpectedKeys gives it.
    void ExpectAfterRoundTrips() { EXPECT_EQ(host.tree.AllKeys(), ExpectedKeys()); } // loads switch no tree node
};
INSTANTIATE_TYPED_TEST_SUITE_P(LaserPage, SetupPage, LaserSets);

// The bar holds 2100 minus the rate. With 10 facets it runs 700 to 1400, so 1000 gives 1100. With
// 8 facets its minimum is 980, the spot of rate 1120, so 1200 fails the load. A rate beyond 1400
// or not a number fails too. Swapping the two entries shows that the order in the set does not
// change the range.
TEST_F(LaserPage, TheScanRateRangeComesFromTheFacetsWhateverTheirPlace)
{
    struct Case {
        const char* facets;
        const char* rate;
        bool rateFirst;
        bool loads;
        int value;
    } cases[] = {
        {"10", "1000", false, true, 1100}, {"10", "1000", true, true, 1100}, {"10", "1400", true, true, 700},
        {"8", "1200", false, false, 0},    {"8", "1200", true, false, 0},    {"8", "1120", true, true, 980},
        {"8", "700", true, true, 1400},    {"10", "1410", false, false, 0},  {"10", "fast", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.facets) + "/" + c.rate + (c.rateFirst ? " rate first" : ""));
        delete page.data();
        Use({{"LASERFACETS", c.facets}, {"LASERMTRSPD", c.rate}});
        // The swap puts LASERMTRSPD ahead of LASERFACETS in the set.
        if (c.rateFirst)
            Swap("LASERFACETS", "LASERMTRSPD");
        if (!c.loads)
            dialogs.answer(MsgResult::Ok);
        Show();
        EXPECT_EQ(page->LastLoadSucceeded(), c.loads);
        // The text box shows the stored rate as typed, also when the load fails.
        EXPECT_EQ(page->txtScanRate->text(), c.rate);
        const bool ten = QString(c.facets) == "10";
        EXPECT_EQ(page->lblScanRate->isHidden(), !ten);
        EXPECT_EQ(page->lblScanRate_X->isHidden(), ten);
        EXPECT_EQ(page->vscScanRate->minimum(), ten ? 700 : 980);
        if (c.loads) {
            EXPECT_EQ(page->vscScanRate->value(), c.value);
        }
        ASSERT_TRUE(Leave());
        // A rate the bar could not take is left as stored; nothing pulls it into the range on
        // save.
        EXPECT_EQ(Param("LASERMTRSPD"), c.rate); // never clamped into the range
    }
}

TEST_F(LaserPage, TheUserSetsTheRateWithTheScrollBar)
{
    Use({{"LASERFACETS", "10"}, {"LASERMTRSPD", "1000"}});
    Show();
    EXPECT_TRUE(page->txtScanRate->isReadOnly());
    // One step adds 10 to the bar, 1100 to 1110, which is rate 990. Bar 800 is rate 1300.
    page->vscScanRate->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(page->txtScanRate->text(), "990");
    page->vscScanRate->setValue(800);
    EXPECT_EQ(page->txtScanRate->text(), "1300");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("LASERMTRSPD"), "1300");
}

// Stored 15, 3 and 12 select options 0, 1 and 2; 7 selects none; 12.9 shows option 2. Left
// untouched, each keeps its stored text.
TEST_F(LaserPage, LaserSelection)
{
    struct Case {
        const char* stored;
        int option; // -1: none
    } cases[] = {{"15", 0}, {"3", 1}, {"12", 2}, {"7", -1}, {"12.9", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Reshow({{"LASERCFG", c.stored}});
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(page->optLaserCfg[i]->isChecked(), i == c.option) << i;
        ASSERT_TRUE(Leave());
        EXPECT_EQ(Param("LASERCFG"), c.stored);
    }
    // The laser options accept clicks only in advanced mode.
    host.advanced = true;
    // The option shown for 12.9, clicked: the click is stored.
    Reshow({{"LASERCFG", "12.9"}});
    // Clicking the option already shown is still the user's act and replaces 12.9 with 12.
    UserClick(page->optLaserCfg[2]);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("LASERCFG"), "12");
    Reshow({{"LASERCFG", "7"}});
    // LaserCfg() reports the stored 7 while no option shows it, and 12 once option 2 is clicked.
    EXPECT_EQ(page->LaserCfg(), 7);
    page->optLaserCfg[2]->click();
    EXPECT_EQ(page->LaserCfg(), 12);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("LASERCFG"), "12");
    page->optLaserCfg[1]->click();
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("LASERCFG"), "3");
    // The save is judged against what was last saved, 3, so returning to the option the load
    // showed still writes 12.
    page->optLaserCfg[2]->click(); // back to what the load showed, after a save
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("LASERCFG"), "12");
}

TEST_F(LaserPage, TheUsersActionEndingOnTheShownStateStoresWhatItShows)
{
    // The user clicks another laser option and back, or moves the scan rate
    // away and back with the keys: the odd stored value gives way to what
    // the control shows.
    host.advanced = true;
    // Each row stores an odd form of a value the control can show ("12.9", a leading zero), acts
    // on the control and ends where the load put it. The save writes the control's value in its
    // plain form.
    struct Case {
        const char* name;
        const char* stored;
        std::function<void(frmLaserConfig*)> act;
        const char* saved;
    } cases[] = {
        {"LASERCFG", "12.9", [](auto* p) { UserClick(p->optLaserCfg[1]); UserClick(p->optLaserCfg[2]); }, "12"},
        {"LASERCFG", "015", [](auto* p) { UserClick(p->optLaserCfg[0]); }, "15"},
        {"LASERMTRSPD", "01000",
         [](auto* p) { QTest::keyClick(p->vscScanRate, Qt::Key_Down); QTest::keyClick(p->vscScanRate, Qt::Key_Up); },
         "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.stored);
        Reshow({{"LASERFACETS", "10"}, {c.name, c.stored}});
        ASSERT_TRUE(page->LastLoadSucceeded());
        // The bar's value is taken before the act, so each row can check it ends at the same
        // value.
        const int rate = page->vscScanRate->value();
        c.act(page);
        EXPECT_EQ(page->vscScanRate->value(), rate);
        ASSERT_TRUE(Leave());
        EXPECT_EQ(ChangedNames(), QStringList{c.name});
        EXPECT_EQ(Param(c.name), c.saved);
    }
}

TEST_F(LaserPage, GrayedBoxesAndListsWithoutASelectionLoad)
{
    // The grayed set loads without any error dialog.
    Reshow(kSets[5].values);
    EXPECT_TRUE(page->LastLoadSucceeded());
    EXPECT_EQ(dialogs.texts(), QStringList{});
    for (QCheckBox* box : {page->chkControlButtons, page->chkTrigControlledLaser, page->chkKeltMonitorConfig})
        EXPECT_EQ(box->checkState(), Qt::PartiallyChecked) << box->objectName().toStdString();
    EXPECT_EQ(page->cboNetAccess->currentIndex(), -1);
    EXPECT_EQ(page->cboTstButtonConfig->currentIndex(), -1);
    // The user's clicks tick and clear; grayed is never clicked back.
    UserClick(page->chkControlButtons);
    UserClick(page->chkControlButtons);
    UserClick(page->chkControlButtons);
    EXPECT_EQ(page->chkControlButtons->checkState(), Qt::Checked);
    // Picking by key writes SYSPASSENAB 1. LASERTRIG was never clicked and keeps its grayed 2.
    KeyPick(page->cboNetAccess, 1);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("SCANBUTTONS"), "1");
    EXPECT_EQ(Param("SYSPASSENAB"), "1");
    EXPECT_EQ(Param("LASERTRIG"), "2");
}

TEST_F(LaserPage, LaserOptionsOnlyInAdvancedMode)
{
    // Options start disabled. OnSetupModeChanged(true) enables them. With host.advanced set, a
    // later false followed by the window's reload still leaves them enabled.
    Show();
    for (QRadioButton* o : page->optLaserCfg)
        EXPECT_FALSE(o->isEnabled());
    page->OnSetupModeChanged(true);
    for (QRadioButton* o : page->optLaserCfg)
        EXPECT_TRUE(o->isEnabled());
    host.advanced = true;
    page->OnSetupModeChanged(false);
    page->LoadFormValues(); // the window reloads the page after a mode change
    for (QRadioButton* o : page->optLaserCfg)
        EXPECT_TRUE(o->isEnabled());
}

// Each row gives SCANOPTIONS, a revision and gFwRev42, and which frames show. In every row the
// Kelt Monitor box shows exactly where gFwRev42 is set. The button-use list shows in the rows at
// revision 40 and above.
TEST_F(LaserPage, FramesFollowTheOptionsAndTheRevision)
{
    struct Case {
        const char* options;
        const char* rev;
        bool fwRev42;
        bool laserFrame, optionsFrame, netAccess, buttonConfig, keltMonitor;
    } cases[] = {
        {"24593", "42", true, true, true, true, true, true},
        {"8192", "40", false, true, false, true, true, false},
        {"16384", "39", true, false, true, true, false, true},
        {"0", "29", false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.options) + "/" + c.rev);
        delete page.data();
        Use({{"SCANOPTIONS", c.options}, {"SCANARMREV", c.rev}});
        // SCANOPTIONS just changed in the set, so it is decoded again before Show.
        DecodeScanOptions();
        gFwRev42 = c.fwRev42;
        Show();
        EXPECT_EQ(!page->fraLaserConfig->isHidden(), c.laserFrame);
        EXPECT_EQ(!page->fraConfigOptions->isHidden(), c.optionsFrame);
        EXPECT_EQ(!page->frmNetAccess->isHidden(), c.netAccess);
        EXPECT_EQ(!page->cboTstButtonConfig->isHidden(), c.buttonConfig);
        EXPECT_EQ(!page->chkKeltMonitorConfig->isHidden(), c.keltMonitor);
    }
}

// The password follows the connected scanner, not the set's revision. Without a revision-40
// scanner it is shown and saved as plain text. With one, the stored form is EncodeSysPassword's
// and the box shows the plain text. The box always uses password echo.
TEST_F(LaserPage, ThePasswordInTheConnectedScannersForm)
{
    struct Case {
        bool fwRev40;
        const char* rev;
        const char* stored;
        const char* shown;
        const char* typed;
        QString saved;
    } cases[] = {
        {false, "35", "plain", "plain", "newpw", "newpw"},
        {false, "42", "plain", "plain", "newpw", "newpw"},
        {true, "42", "", "", "newpw", EncodeSysPassword("newpw")},
        {true, "35", "", "", "abc", EncodeSysPassword("abc")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rev) + (c.fwRev40 ? " on a revision-40 scanner" : ""));
        gFwRev40 = c.fwRev40;
        gFwRevKnown = true;
        // In the revision-40 rows the stored entry is the encoded "secret"; c.stored goes unused
        // there.
        const QString stored = c.fwRev40 ? EncodeSysPassword("secret") : QString(c.stored);
        Reshow({{"SCANARMREV", c.rev}, {"SYSPASSWORD", stored}});
        EXPECT_EQ(page->txtNetPassword->text(), c.fwRev40 ? QString("secret") : QString(c.shown));
        EXPECT_EQ(page->txtNetPassword->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(page->txtNetPassword->isEnabled());
        ASSERT_TRUE(Leave());
        // Leaving untouched writes the stored form back as it was, with no second encoding.
        EXPECT_EQ(Param("SYSPASSWORD"), stored);
        page->txtNetPassword->setText(c.typed);
        ASSERT_TRUE(Leave());
        EXPECT_EQ(Param("SYSPASSWORD"), c.saved);
        // After the save the box still holds the plain text the user typed.
        EXPECT_EQ(page->txtNetPassword->text(), c.typed);
    }
    // No scanner connected since the start: disabled, still loaded and saved.
    gFwRev40 = false;
    gFwRevKnown = false;
    // Both flags cleared mean no scanner was seen. The box is disabled, yet its value loads and a
    // change made in code is saved.
    Reshow({{"SCANARMREV", "35"}, {"SYSPASSWORD", "pw"}, {"SYSPASSENAB", "0"}});
    EXPECT_FALSE(page->txtNetPassword->isEnabled());
    EXPECT_EQ(page->txtNetPassword->text(), "pw");
    page->txtNetPassword->setText("pw2");
    Pick(page->cboNetAccess, 1);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("SYSPASSWORD"), "pw2");
    EXPECT_EQ(Param("SYSPASSENAB"), "1");
    // Below revision 30 neither is loaded nor saved.
    Reshow({{"SCANARMREV", "29"}, {"SYSPASSWORD", "pw"}, {"SYSPASSENAB", "0"}, {"SCANTBUTCFG", "0"}});
    EXPECT_EQ(page->txtNetPassword->text(), "");
    page->txtNetPassword->setText("other");
    Pick(page->cboNetAccess, 1);
    Pick(page->cboTstButtonConfig, 1);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});
}

TEST_F(LaserPage, TheKeltMonitorSwitchWritesOnlyOnTheUsersClick)
{
    // Loaded ticked into a fresh page: nothing written, no node switched.
    Use({{"SYSKMCONFIG", "1"}, {"NETHOSTTYPE2", "2"}, {"MSG3FORMAT", "3"}});
    // A ticked switch loaded into a fresh page writes nothing and adds no node under Modify.
    Show();
    EXPECT_TRUE(page->chkKeltMonitorConfig->isChecked());
    EXPECT_EQ(ChangedNames(), QStringList{});
    EXPECT_EQ(host.Modify(), ExpectedChildren("Modify"));

    // A retrieve while the page is shown brings a set with the switch off.
    Use({{"SYSKMCONFIG", "0"}, {"NETHOSTTYPE2", "2"}, {"MSG3FORMAT", "3"}});
    // before is reset to the retrieved set so that ChangedNames compares against it, not against
    // the first set.
    before = gParams;
    ASSERT_TRUE(page->LoadFormValues());
    EXPECT_FALSE(page->chkKeltMonitorConfig->isChecked());
    EXPECT_EQ(ChangedNames(), QStringList{});
    ASSERT_TRUE(page->SaveFormValues());
    EXPECT_EQ(ChangedNames(), QStringList{});

    // The user's click writes at once; the switch itself is saved with the page.
    page->chkKeltMonitorConfig->click();
    // The click writes NETHOSTTYPE2 1 and MSG3FORMAT 5 at once. SYSKMCONFIG stays 0 until the page
    // is left.
    EXPECT_EQ(Param("NETHOSTTYPE2"), "1");
    EXPECT_EQ(Param("MSG3FORMAT"), "5");
    EXPECT_EQ(Param("SYSKMCONFIG"), "0");
    // The node behind the laser page's own, where the window's rebuild puts it.
    EXPECT_EQ(host.Modify(), ExpectedChildren("Modify", {"KeltMonitorConfig"}));
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("SYSKMCONFIG"), "1");
    // Unticking writes NETHOSTTYPE2 0 and MSG3FORMAT 1 at once and removes the node again.
    page->chkKeltMonitorConfig->click();
    EXPECT_EQ(Param("NETHOSTTYPE2"), "0");
    EXPECT_EQ(Param("MSG3FORMAT"), "1");
    EXPECT_EQ(host.Modify(), ExpectedChildren("Modify"));
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("SYSKMCONFIG"), "0");
}

TEST_F(LaserPage, AfterAFailedLoadTheKeltMonitorSwitchActsWhenItShowedItsValue)
{
    // kmOff comes first and the failing values are set after it. For the third row SYSKMCONFIG is
    // first 0 and then 3.
    const Values kmOff = {{"SYSKMCONFIG", "0"}, {"NETHOSTTYPE2", "2"}, {"MSG3FORMAT", "3"}};
    struct Case {
        const char* what;
        Values failing; // makes the load fail
        bool acts;
    } cases[] = {
        {"a scan rate outside its range", {{"LASERFACETS", "8"}, {"LASERMTRSPD", "1200"}}, true},
        {"a laser selection that is no number", {{"LASERCFG", "x"}}, true},
        {"a switch value it cannot show", {{"SYSKMCONFIG", "3"}}, false},
    };
    // In the first two rows the failure lies elsewhere, and the switch still acts. When
    // SYSKMCONFIG itself is 3, the box never showed its value: the click adds no node, changes
    // nothing and leaves 3 stored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        delete page.data();
        // A fresh tree each time, so a node added by one row cannot satisfy the next row's check.
        host.tree = KeyTree::WithFixedNodes();
        Use(kmOff + c.failing);
        dialogs.answer(MsgResult::Ok); // "Error loading values."
        Show();
        ASSERT_FALSE(page->LastLoadSucceeded());
        UserClick(page->chkKeltMonitorConfig);
        EXPECT_EQ(host.Modify(), ExpectedChildren("Modify", c.acts ? QStringList{"KeltMonitorConfig"} : QStringList{}));
        EXPECT_EQ(Param("NETHOSTTYPE2"), c.acts ? "1" : "2");
        EXPECT_EQ(Param("MSG3FORMAT"), c.acts ? "5" : "3");
        ASSERT_TRUE(Leave());
        EXPECT_EQ(Param("SYSKMCONFIG"), c.acts ? "1" : "3");
    }
    // A control that did not show its value stays without effect.
    dialogs.answer(MsgResult::Ok); // "Error loading values."
    Reshow({{"LASERCFG", "x"}});
    // The option is forced enabled and clicked, and "x" still survives, because the load never
    // showed a value there.
    page->optLaserCfg[0]->setEnabled(true);
    page->optLaserCfg[0]->click();
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("LASERCFG"), "x");
}

TEST_F(LaserPage, AFailedLoadWritesNothingItsControlsDidNotShow)
{
    struct Case {
        const char* name;
        const char* stored;
    } cases[] = {{"SCANBUTTONS", "abc"}, {"LASERTRIG", "3"},   {"SYSKMCONFIG", "-1"}, {"LASERCFG", ""},
                 {"SYSPASSENAB", "2"},   {"SYSPASSENAB", ""}, {"SCANTBUTCFG", "-2"}, {"SCANTBUTCFG", "x"}};
    // Each stored value fails the load. The user then flips every checkbox, picks in both lists,
    // sets the laser and renames the reader. Only the failed entry must stay as stored; the name,
    // which loaded, is written.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.stored);
        delete page.data();
        Use({{c.name, c.stored}});
        dialogs.answer(MsgResult::Ok);
        Show();
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.shown().last().text, "Error loading values.");
        EXPECT_EQ(dialogs.shown().last().title, "Quorin");
        EXPECT_EQ(dialogs.shown().last().icon, MsgIcon::Critical);
        // The user touches everything; what did not show survives.
        for (QCheckBox* b : page->findChildren<QCheckBox*>())
            b->setChecked(!b->isChecked());
        page->cboNetAccess->setCurrentIndex(1);
        page->cboTstButtonConfig->setCurrentIndex(0);
        page->SetLaserCfg(3);
        page->txtScanName->setText("renamed");
        ASSERT_TRUE(Leave());
        EXPECT_EQ(Param(c.name), c.stored);
        EXPECT_EQ(Param("SCANNAME"), "renamed");
    }
}

TEST_F(LaserPage, AFailedSaveAsksToRetry)
{
    // The last value the revision saves has no entry: the save fails. From
    // revision 40 that is the button use, which then also fails the load.
    struct Case {
        const char* rev;
        const char* missing;
        bool loadFails;
    } cases[] = {{"42", "SCANTBUTCFG", true}, {"40", "SCANTBUTCFG", true}, {"35", "SYSPASSWORD", false}};
    // Each row drops the last entry its revision saves. At 40 and 42 that is SCANTBUTCFG, whose
    // absence also fails the load. At 35 it is SYSPASSWORD, which loads without error.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rev) + " without " + c.missing);
        delete page.data();
        Use({{"SCANARMREV", c.rev}});
        ParamSet without;
        for (int i = 0; i < gParams.Count; ++i) {
            if (gParams.Names[i] != c.missing)
                AddEntry(without, gParams.Names[i], gParams.Values[i]);
        }
        gParams = without;
        dialogs.clear();
        if (c.loadFails)
            dialogs.answer(MsgResult::Ok);
        Show();
        EXPECT_EQ(dialogs.texts(), c.loadFails ? QStringList{"Error loading values."} : QStringList{});
        dialogs.clear();
        // With Retry then Ok queued, Leave returns false after two dialogs: the retry question and
        // the notice that nothing was saved.
        dialogs.answer(MsgResult::Retry);
        dialogs.answer(MsgResult::Ok);
        EXPECT_FALSE(Leave());
        ASSERT_EQ(dialogs.shown().size(), 2);
        EXPECT_EQ(dialogs.shown()[0].text, "Error saving setup values.  Do you want to retry?");
        EXPECT_EQ(dialogs.shown()[0].title, "Error");
        EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Critical);
        EXPECT_EQ(dialogs.shown()[1].text, "Changes were not saved.");
        EXPECT_EQ(dialogs.shown()[1].title, "Quorin");
        EXPECT_EQ(dialogs.shown()[1].icon, MsgIcon::Information);
        // Answering Cancel lets Leave return true.
        dialogs.answer(MsgResult::Cancel);
        EXPECT_TRUE(Leave());
        // The failing save must not add the missing name to the set.
        EXPECT_EQ(gParams.Count, without.Count); // nothing added
    }
}

TEST_F(LaserPage, AReaderNameLongerThanTheTypingLimitSurvives)
{
    // A 30-character stored name survives load and save. Only typing stops, at 16 characters.
    Use({{"SCANNAME", "Dock 7 north reader, left side"}});
    Show();
    EXPECT_EQ(page->txtScanName->text(), "Dock 7 north reader, left side");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("SCANNAME"), "Dock 7 north reader, left side");
    Reshow({{"SCANNAME", ""}});
    QTest::keyClicks(page->txtScanName, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(page->txtScanName->text(), "ABCDEFGHIJKLMNOP");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("SCANNAME"), "ABCDEFGHIJKLMNOP");
}

TEST_F(LaserPage, SavesWhatTheUserChanged)
{
    host.advanced = true;
    // Every control the user can change is changed once; the list of changed names is sorted so
    // the order of writes does not matter.
    Show();
    page->txtScanName->setText("Dock 2");
    page->chkControlButtons->click();
    page->chkTrigControlledLaser->click();
    page->optLaserCfg[1]->click();
    // Bar 1000 is rate 2100 - 1000 = 1100.
    page->vscScanRate->setValue(1000);
    Pick(page->cboTstButtonConfig, 1);
    Pick(page->cboNetAccess, 1);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("SCANNAME"), "Dock 2");
    EXPECT_EQ(Param("SCANBUTTONS"), "0");
    EXPECT_EQ(Param("LASERTRIG"), "1");
    EXPECT_EQ(Param("LASERCFG"), "3");
    EXPECT_EQ(Param("LASERMTRSPD"), "1100");
    EXPECT_EQ(Param("SCANTBUTCFG"), "1");
    EXPECT_EQ(Param("SYSPASSENAB"), "1");
    QStringList changed = ChangedNames();
    changed.sort();
    EXPECT_EQ(changed, (QStringList{"LASERCFG", "LASERMTRSPD", "LASERTRIG", "SCANBUTTONS", "SCANNAME", "SCANTBUTCFG",
                                    "SYSPASSENAB"}));
}

TEST_F(LaserPage, EmptySetAndReset)
{
    // With an empty set the load fails once. Reset raises no second dialog, and leaving adds no
    // entries.
    ClearParamSet(gParams);
    dialogs.answer(MsgResult::Ok);
    Show();
    EXPECT_EQ(dialogs.texts(), QStringList{"Error loading values."});
    page->cmdReset_Click(); // Reset asks nothing
    EXPECT_EQ(dialogs.texts().size(), 1);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(gParams.Count, 0);
    Use({{"SCANNAME", "after"}});
    // The Reset button reloads from the set that is now filled.
    page->cmdReset->click();
    EXPECT_EQ(page->txtScanName->text(), "after");
    page->cmdNext->click();
    page->cmdPrevious->click();
    // The navigation buttons hand off to the host, Next then Previous, in the order clicked.
    EXPECT_EQ(host.calls, (QStringList{"NavigateNext", "NavigatePrevious"}));
    EXPECT_EQ(page->Policy(), PageForm::UnloadPolicy::AskRetry);
}

TEST_F(LaserPage, TextsAsTheUserReadsThem)
{
    Show();
    const QList<QPair<QString, QString>> titles = {
        {"fraScanner", "Reader Information"},         {"fraConfigOptions", "Configuration Options"},
        {"fraLasers", "Laser Configuration"},         {"fraLaserConfig", "Laser Configuration"},
        {"frmControlPanel", "Control Panel Options"}, {"frmNetAccess", "Network Access Options"}};
    for (const auto& t : titles)
        EXPECT_EQ(Ctl<QGroupBox>(t.first)->title(), t.second);
    EXPECT_EQ(page->optLaserCfg[0]->text(), "Toggle (Near/Far)");
    EXPECT_EQ(page->optLaserCfg[1]->text(), "Near (Lasers 1 and 2)");
    EXPECT_EQ(page->optLaserCfg[2]->text(), "Far (Lasers 3 and 4)");
    EXPECT_EQ(page->lblScanRate->text(), "Scan Rate (700 - 1400):");
    EXPECT_EQ(page->lblScanRate_X->text(), "Scan Rate (700 - 1120):");
    EXPECT_EQ(page->lblScanRateNote->text(),
              "NOTE: Modifying the scan rate from the factory settings can adversely affect the Ovrin's performance.");
    EXPECT_EQ(page->chkTrigControlledLaser->text(), "Enable Trigger or Tach Controlled Laser");
    EXPECT_EQ(page->chkControlButtons->text(), "Enable Ovrin Control Panel Buttons");
    EXPECT_EQ(page->chkKeltMonitorConfig->text(), "Collect Kelt Monitor Statistics");
    EXPECT_EQ(page->cboTstButtonConfig->itemText(0), "Use ! Button For Test Mode");
    EXPECT_EQ(page->cboTstButtonConfig->itemText(1), "Use ! Button to Learn Match Code");
    EXPECT_EQ(page->cboNetAccess->itemText(0), "Password for FTP Only");
    EXPECT_EQ(page->cboNetAccess->itemText(1), "Password for all Net Access");
    QStringList labels;
    for (QLabel* l : page->findChildren<QLabel*>())
        labels << l->text();
    for (const char* t :
         {"Reader Name:", "Reader Model:", "Ovrin Software Name / Revision", "Decode Software Name / Revision"})
        EXPECT_TRUE(labels.contains(t)) << t;
    // The identity as stored in default.pam.
    EXPECT_EQ(page->txtScanModel->text(), "OVRIN-S200");
    EXPECT_EQ(page->txtARMName->text(), "OVRIN-ARM");
    EXPECT_EQ(page->txtARMRev->text(), "42");
    EXPECT_EQ(page->txtDSPName->text(), "OVRIN-DSP");
    EXPECT_EQ(page->txtDSPRev->text(), "18");
    EXPECT_TRUE(page->txtScanModel->isReadOnly());
}

TEST_F(LaserPage, NoTextIsClipped)
{
    // ExpectNoClippedText covers list items, frame titles, labels and buttons, frames within 640
    // and above the navigation strip, and controls within their frames.
    Show();
    ExpectNoClippedText(page);
}
