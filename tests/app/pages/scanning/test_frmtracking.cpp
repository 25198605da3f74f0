// The conveyor tracking page: round trips by revision, what it shows, what it
// saves, the pulses-per-inch and speed sliders, the guard and its texts.
#include "connection/retrieve.h"
#include "page_checks.h"
#include "pages/scanning/frmtracking.h"
#include "setup_page_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace {
// Sets that scanners of each revision keep, with odd but valid values.
const FixtureSet kSets[] = {
    {"revision 12",
     {{"SCANARMREV", "12"},
      {"TRACKCFG", "1"},
      {"TRACKTACHTYPE", "1"},
      {"TRACKTACHINCH", "8.5"},
      {"TRACKTACHSPEED", "700"},
      {"TRACKSCANNEAR", "05"},
      {"TRACKXMITINCH", "7.25"},
      {"TRACKSCANDIR", "-45"}}},
    {"revision 18",
     {{"SCANARMREV", "18"},
      {"TRACKCFG", "2"},
      {"TRACKTACHTYPE", "4"},
      {"TRACKTACHINCH", "16"},
      {"TRACKTACHSPEED", "25"},
      {"TRACKEXTFRONT", "1.5"},
      {"TRACKTOL", "ab"}}},
    {"revision 25",
     {{"SCANARMREV", "25"},
      {"TRACKCFG", "1"},
      {"TRACKTACHTYPE", "2"},
      {"TRACKTACHINCH", "8.5"},
      {"TRACKTACHBOX", "50"},
      {"TRACKTACHCOMPUTE", "1"},
      {"TRACKXMITINCH", "7.25"},
      {"TRACKSCANDIR", "045"},
      {"TRACKXMITEDGE", "3"}}},
    {"revision 35",
     {{"SCANARMREV", "35"},
      {"TRIGCFG", "3"},
      {"TRACKCFG", "1"},
      {"TRACKTACHTYPE", "-1"},
      {"TRACKTACHINCH", "08"},
      {"TRACKSCANANG", "x12"},
      {"TRACKTRIGREF", "3.0"}}},
    {"revision 42",
     {{"SCANARMREV", "42"},
      {"TRACKCFG", "1"},
      {"TRACKTACHTYPE", "1"},
      {"TRACKTACHINCH", "20.5"},
      {"TRACKTACHSPEED", "600"},
      {"TRACKSCANNEAR", "20"},
      {"TRACKSCANFAR", "60"},
      {"TRACKSCANDIR", "180"}}},
    {"default", {}},
};

} // namespace

using TrackingPage = PageTest<frmTracking>;

// TrackingSets hands kSets to the shared SetupPage typed suite through Sets(), so each revision's
// set and the empty default go through that suite's common checks.
struct TrackingSets : TrackingPage {
    static const auto& Sets() { return kSets; }
};
// Registers the shared SetupPage typed suite under the TrackingPage prefix, with TrackingSets as
// its one type.
INSTANTIATE_TYPED_TEST_SUITE_P(TrackingPage, SetupPage, TrackingSets);

// Each Reshow replaces the previous set, so each block's expectations rest only on the set it
// loads.
TEST_F(TrackingPage, ShowsEachRevisionsSet)
{
    Reshow(kSets[0].values); // 12
    EXPECT_FALSE(page->Frame1->isHidden());
    EXPECT_EQ(page->cboTachoType->currentIndex(), 1);
    // At revision 12 the stored 8.5 rounds half to even and lands on 8, while the same 8.5 at
    // revision 25 lands on 9.
    EXPECT_EQ(page->PPISlider->value(), 8); // 8.5 halves to even
    EXPECT_EQ(page->PPITxt->text(), "8ppi");
    EXPECT_FALSE(page->PPITxt->isHidden());
    EXPECT_TRUE(page->PPIEditTxt->isHidden());
    // The stored speed is not clamped: 700 wraps as 700 mod 601 = 99, and the label and text
    // follow that position as "99fpm".
    EXPECT_EQ(page->SpdSlider->value(), 99); // 700 mod 601
    EXPECT_EQ(page->SpdLengthLabel->text(), "Speed (fpm)");
    EXPECT_EQ(page->SpdLenTxt->text(), "99fpm");
    EXPECT_TRUE(page->cboTachCom->isHidden());
    EXPECT_EQ(page->NearTxt->text(), "05");
    EXPECT_EQ(page->sldOvrinRotation->value(), -45);

    // Only TRACKCFG "1" checks the box, so "2" leaves it clear and Frame1 hidden; TRACKTACHTYPE 4
    // wraps as 4 mod 3 to index 1.
    Reshow(kSets[1].values); // 18: TRACKCFG "2" is not "1"
    EXPECT_FALSE(page->chkTracking->isChecked());
    EXPECT_TRUE(page->Frame1->isHidden());
    EXPECT_EQ(page->cboTachoType->currentIndex(), 1); // 4 mod 3

    // At revision 25 with source 2 (computed tach), the two-decimal pulses box replaces the ppi
    // label. The slider shows TRACKTACHBOX as a length, so 50 reads as 12.5", a quarter of the
    // position in inches.
    Reshow(kSets[2].values); // 25: computed tach
    EXPECT_EQ(page->PPIEditTxt->text(), "8.50");
    EXPECT_EQ(page->PPISlider->toolTip(), "8.5"); // the box's number in decimal
    EXPECT_EQ(page->PPISlider->value(), 9);
    EXPECT_FALSE(page->PPIEditTxt->isHidden());
    EXPECT_TRUE(page->PPITxt->isHidden());
    EXPECT_EQ(page->SpdSlider->value(), 50);
    EXPECT_EQ(page->SpdLengthLabel->text(), "Length (in.)");
    EXPECT_EQ(page->SpdLenTxt->text(), "12.5\"");
    EXPECT_FALSE(page->cboTachCom->isHidden());
    EXPECT_EQ(page->cboTachCom->currentIndex(), 1);
    // TRACKXMITEDGE 3 wraps as 3 mod 2 to index 1.
    EXPECT_EQ(page->cboTranEdge->currentIndex(), 1); // 3 mod 2
    EXPECT_EQ(page->RotatDirTxt->text(), "045");
    EXPECT_EQ(page->sldOvrinRotation->value(), 45);

    // With TRIGCFG 3 the message shows, the tracking box is checked but disabled, and all four
    // frames hide. TRACKTACHTYPE -1 leaves the combo with no selection, and the hidden angle box
    // still holds "x12" as stored.
    Reshow(kSets[3].values); // 35: continuous trigger, no source
    EXPECT_FALSE(page->lblTrackingMsg->isHidden());
    EXPECT_TRUE(page->chkTracking->isChecked());
    EXPECT_FALSE(page->chkTracking->isEnabled());
    for (QGroupBox* f : {page->Frame1, page->Frame2, page->Frame3, page->Frame4})
        EXPECT_TRUE(f->isHidden()) << f->objectName().toStdString();
    EXPECT_EQ(page->cboTachoType->currentIndex(), -1);
    EXPECT_TRUE(page->SpdSlider->isHidden());
    EXPECT_EQ(page->PPIEditTxt->text(), "08");
    EXPECT_EQ(page->PPISlider->toolTip(), "8");
    EXPECT_EQ(page->PPISlider->value(), 8);
    EXPECT_TRUE(page->MtAngTxt->isHidden());
    EXPECT_EQ(page->MtAngTxt->text(), "x12");

    // Per the test's own arithmetic, 20.5 becomes 21 and wraps as 21 mod 17 to 4. The box still
    // shows 20.50, and the tooltip shows the number in decimal.
    Reshow(kSets[4].values); // 42: 20.5 wraps to (20 + 1) mod 17
    EXPECT_EQ(page->PPIEditTxt->text(), "20.50");
    EXPECT_EQ(page->PPISlider->toolTip(), "20.5");
    EXPECT_EQ(page->PPISlider->value(), 4);
    EXPECT_EQ(page->SpdSlider->value(), 600);
}

// Starting from TRACKCFG 0, every case edits one control before a single Leave. Exactly these
// names must change, stored in the page's format: read points as whole numbers (12.5 to 13),
// pulses with two decimals (9.5 to 9.50), other inch boxes with at most one decimal (7.25 to 7.3,
// 7.0 to 7), and text that is not a number as typed.
TEST_F(TrackingPage, SavesWhatTheUserChangedInTheStoredForm)
{
    Use({{"SCANARMREV", "25"}, {"TRACKCFG", "0"}, {"TRACKTACHTYPE", "0"}});
    Show();
    // Each case pairs one edit with the parameter it should write and the exact text expected
    // after the save.
    struct Case {
        std::function<void(frmTracking*)> edit;
        const char* name;
        const char* stored;
    } cases[] = {
        {[](auto* p) { p->chkTracking->click(); }, "TRACKCFG", "1"},
        {[](auto* p) { Pick(p->cboTachoType, 1); }, "TRACKTACHTYPE", "1"},
        {[](auto* p) { p->SpdSlider->setValue(450); }, "TRACKTACHSPEED", "450"},
        {[](auto* p) { Pick(p->cboTachCom, 1); }, "TRACKTACHCOMPUTE", "1"}, // hidden, still saved
        {[](auto* p) { p->PPIEditTxt->setText("9.5"); }, "TRACKTACHINCH", "9.50"},
        {[](auto* p) { p->NearTxt->setText("12.5"); }, "TRACKSCANNEAR", "13"},
        {[](auto* p) { p->FarTxt->setText("ab"); }, "TRACKSCANFAR", "ab"},
        {[](auto* p) { p->sldOvrinRotation->setValue(-90); }, "TRACKSCANDIR", "-90"},
        {[](auto* p) { Pick(p->cboTranEdge, 1); }, "TRACKXMITEDGE", "1"},
        {[](auto* p) { p->TxtTransPtr->setText("7.25"); }, "TRACKXMITINCH", "7.3"},
        {[](auto* p) { p->TxtExtFront->setText("7.0"); }, "TRACKEXTFRONT", "7"},
        {[](auto* p) { p->TxtExtBack->setText("12"); }, "TRACKEXTBACK", "12"},
        {[](auto* p) { p->TxtTolerance->setText("0.25"); }, "TRACKTOL", "0.3"},
        {[](auto* p) { p->TxtTrigRef->setText("-3.5"); }, "TRACKTRIGREF", "-3.5"},
    };
    // All edits run before the save, so the rotation slider's -90 has already been copied into
    // RotatDirTxt by the time it is checked.
    for (const Case& c : cases)
        c.edit(page);
    EXPECT_EQ(page->RotatDirTxt->text(), "-90");
    ASSERT_TRUE(Leave());
    Values stored;
    for (const Case& c : cases)
        stored.emplaceBack(c.name, c.stored);
    ExpectChangedExactly(stored);
    // The formatted boxes show what was stored.
    EXPECT_EQ(page->NearTxt->text(), "13");
    // After the save the formatted boxes are rewritten to the stored text.
    EXPECT_EQ(page->TxtTransPtr->text(), "7.3");
    EXPECT_EQ(page->PPIEditTxt->text(), "9.50");
}

// Below revision 20 the inch boxes are saved as typed (7.25 stays 7.25), the read points still
// round (12.5 to 13), and pulses come from the slider position as a whole number.
TEST_F(TrackingPage, InchBoxesBelowRevision20AreSavedAsTyped)
{
    Use({{"SCANARMREV", "19"}});
    Show();
    page->TxtTransPtr->setText("7.25");
    page->NearTxt->setText("12.5"); // the read points are whole at every revision
    page->PPISlider->setValue(12);
    EXPECT_EQ(page->PPITxt->text(), "12ppi");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("TRACKXMITINCH"), "7.25");
    EXPECT_EQ(Param("TRACKSCANNEAR"), "13");
    EXPECT_EQ(Param("TRACKTACHINCH"), "12");
}

// Two boxes hold no number, so SaveFormValues returns false. Those two keep the values already in
// the set (8 and 12), and every edit after them is still written.
TEST_F(TrackingPage, ABadBoxIsSkippedAndTheLaterEditsAreSaved)
{
    Use({{"SCANARMREV", "25"}, {"TRACKTACHTYPE", "2"}});
    Show();
    page->PPIEditTxt->setText("x");    // no number
    page->TxtTransPtr->setText("ab");  // no number
    page->TxtExtBack->setText("4.25"); // after the bad ones
    page->TxtTrigRef->setText("9");
    Pick(page->cboTachCom, 1);
    page->SpdSlider->setValue(120);
    EXPECT_FALSE(page->SaveFormValues());
    EXPECT_EQ(Param("TRACKTACHINCH"), "8");
    EXPECT_EQ(Param("TRACKXMITINCH"), "12");
    EXPECT_EQ(Param("TRACKEXTBACK"), "4.3");
    EXPECT_EQ(Param("TRACKTRIGREF"), "9");
    EXPECT_EQ(Param("TRACKTACHCOMPUTE"), "1");
    // With source 2 the slider writes TRACKTACHBOX, not TRACKTACHSPEED.
    EXPECT_EQ(Param("TRACKTACHBOX"), "120");
    // Leaving ignores the result and asks nothing.
    ASSERT_TRUE(Leave());
    // Leave ignores the failed result and raises no dialog.
    EXPECT_EQ(dialogs.texts(), QStringList{});
}

// At revision 25, position 12 shows as 11.50. Typing 5.25 and leaving the box moves the slider to
// 6, but the text is formatted only by a save.
TEST_F(TrackingPage, PulsesPerInchSliderAndBoxFollowEachOther)
{
    Use({{"SCANARMREV", "25"}, {"TRACKTACHINCH", "8.5"}});
    Show();
    page->PPISlider->setValue(12); // the user drags it
    EXPECT_EQ(page->PPIEditTxt->text(), "11.50");
    EXPECT_EQ(page->PPISlider->toolTip(), "11.50");
    page->PPIEditTxt->setText("5.25");
    LeaveBox(page->PPIEditTxt);
    EXPECT_EQ(page->PPISlider->value(), 6);
    EXPECT_EQ(page->PPIEditTxt->text(), "5.25"); // not reformatted until saved
    EXPECT_EQ(page->PPISlider->toolTip(), "5.25");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("TRACKTACHINCH"), "5.25");

    // With a whole stored value, slider steps show whole numbers: from 8 one Right key gives 9.
    Reshow({{"SCANARMREV", "25"}, {"TRACKTACHINCH", "8"}});
    QTest::keyClick(page->PPISlider, Qt::Key_Right); // the user's keys move it too
    EXPECT_EQ(page->PPIEditTxt->text(), "9");
    page->PPISlider->setValue(12);
    EXPECT_EQ(page->PPIEditTxt->text(), "12");
    page->PPIEditTxt->setText("oops");
    // When the box holds no number, the slider keeps position 12.
    LeaveBox(page->PPIEditTxt); // no number: the slider stays
    EXPECT_EQ(page->PPISlider->value(), 12);
}

TEST_F(TrackingPage, TheUsersMoveEndingOnTheShownStateStoresWhatItShows)
{
    // An odd stored value is shown on a slider or in the box; the user moves
    // the slider away and back with the keys, or types and takes it back:
    // the save writes what the controls show.
    const auto there = [](QSlider* s) {
        QTest::keyClick(s, Qt::Key_Right);
        QTest::keyClick(s, Qt::Key_Left);
    };
    struct Case {
        const char* rev;
        const char* source;
        const char* name;
        const char* stored;
        std::function<void(frmTracking*)> act;
        const char* saved;
    } cases[] = {
        {"15", "0", "TRACKTACHINCH", "8.5", [&](auto* p) { there(p->PPISlider); }, "8"},
        {"15", "0", "TRACKTACHINCH", "25", [&](auto* p) { there(p->PPISlider); }, "8"},
        {"25", "0", "TRACKTACHINCH", "8.5", [&](auto* p) { there(p->PPISlider); }, "8.50"},
        {"25", "0", "TRACKTACHINCH", "8.5", [](auto* p) { TypeAndUndo(p->PPIEditTxt, "1"); }, "8.50"},
        {"25", "0", "TRACKTACHINCH", "08", [](auto* p) { TypeAndUndo(p->PPIEditTxt, "1"); }, "8"},
        {"25", "1", "TRACKTACHSPEED", "700", [&](auto* p) { there(p->SpdSlider); }, "99"},
        {"25", "2", "TRACKTACHBOX", "050", [&](auto* p) { there(p->SpdSlider); }, "50"},
        {"25", "0", "TRACKSCANDIR", "045", [&](auto* p) { there(p->sldOvrinRotation); }, "45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rev) + " " + c.name + "=" + c.stored);
        // Each case reloads from its own set, so nothing from the previous case carries over.
        Reshow({{"SCANARMREV", c.rev}, {"TRACKTACHTYPE", c.source}, {c.name, c.stored}});
        ASSERT_TRUE(page->LastLoadSucceeded());
        // The positions are captured before the act to prove the act ends on the same positions it
        // started from.
        const int ppi = page->PPISlider->value(), speed = page->SpdSlider->value();
        c.act(page);
        EXPECT_EQ(page->PPISlider->value(), ppi);
        EXPECT_EQ(page->SpdSlider->value(), speed);
        ASSERT_TRUE(Leave());
        // Only the case's own name changes, rewritten in the control's form: 700 as 99, "050" as
        // 50, "045" as 45, and 8.5 as 8.50 from revision 25.
        EXPECT_EQ(ChangedNames(), QStringList{c.name});
        EXPECT_EQ(Param(c.name), c.saved);
        ExpectUntouchedAfterTheSave(c.name, c.stored, c.act);
    }
    // A move for a source is dropped with its position when the user picks
    // another source and comes back.
    Reshow({{"TRACKTACHTYPE", "1"}, {"TRACKTACHSPEED", "700"}});
    // After the move, switching to source 2 and back to 1 reloads the stored 700 and drops the
    // move, so TRACKTACHSPEED is saved unchanged.
    there(page->SpdSlider);
    KeyPick(page->cboTachoType, 2);
    KeyPick(page->cboTachoType, 1);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("TRACKTACHSPEED"), "700");
}

// The sources share one slider, and each source loads its own stored value: 300 fpm for speed, 96
// for length (shown as 24"). Source 0 hides the slider. TRACKTACHCOMPUTE is saved whatever the
// source.
TEST_F(TrackingPage, ASourceShowsItsOwnStoredSpeedOrLength)
{
    Use({{"TRACKTACHTYPE", "1"}, {"TRACKTACHSPEED", "300"}, {"TRACKTACHBOX", "96"}});
    Show();
    QTest::keyClick(page->SpdSlider, Qt::Key_Left);
    EXPECT_EQ(page->SpdLenTxt->text(), "299fpm");
    EXPECT_EQ(page->SpdSlider->toolTip(), "299fpm");
    page->SpdSlider->setValue(500);
    EXPECT_EQ(page->SpdLenTxt->text(), "500fpm");
    Pick(page->cboTachoType, 2);
    EXPECT_EQ(page->SpdSlider->value(), 96);
    EXPECT_EQ(page->SpdLenTxt->text(), "24\"");
    Pick(page->cboTachoType, 1);
    EXPECT_EQ(page->SpdSlider->value(), 300); // the unsaved 500 is dropped
    Pick(page->cboTachoType, 0);
    EXPECT_TRUE(page->SpdSlider->isHidden());
    Pick(page->cboTachCom, 1);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("TRACKTACHSPEED"), "300");
    EXPECT_EQ(Param("TRACKTACHBOX"), "96");
    EXPECT_EQ(Param("TRACKTACHCOMPUTE"), "1"); // whatever the source
    EXPECT_EQ(Param("TRACKTACHTYPE"), "0");
}

// Every stored value here lies off its slider and must survive Leave unchanged. Pulses and
// rotation fail the load with an error box; speed and length fail nothing.
TEST_F(TrackingPage, ASliderNeverClampsAStoredValue)
{
    // The speed or length slider's refusal fails nothing (the source's
    // preparation goes on); the others fail the load.
    struct Case {
        const char* what;
        Values values;
        const char* name;
        bool loadFails;
    } cases[] = {
        {"pulses 17 below 20 (position 0)", {{"SCANARMREV", "15"}, {"TRACKTACHINCH", "17"}}, "TRACKTACHINCH", true},
        {"pulses 0 from 20", {{"SCANARMREV", "25"}, {"TRACKTACHINCH", "0"}}, "TRACKTACHINCH", true},
        {"speed 0", {{"TRACKTACHTYPE", "1"}, {"TRACKTACHSPEED", "0"}}, "TRACKTACHSPEED", false},
        {"speed 20", {{"TRACKTACHTYPE", "1"}, {"TRACKTACHSPEED", "20"}}, "TRACKTACHSPEED", false},
        {"speed 24", {{"TRACKTACHTYPE", "1"}, {"TRACKTACHSPEED", "24"}}, "TRACKTACHSPEED", false},
        {"speed 601 (position 0)", {{"TRACKTACHTYPE", "1"}, {"TRACKTACHSPEED", "601"}}, "TRACKTACHSPEED", false},
        {"length 0", {{"TRACKTACHTYPE", "2"}, {"TRACKTACHBOX", "0"}}, "TRACKTACHBOX", false},
        {"length 3", {{"TRACKTACHTYPE", "2"}, {"TRACKTACHBOX", "3"}}, "TRACKTACHBOX", false},
        {"rotation 200", {{"TRACKSCANDIR", "200"}}, "TRACKSCANDIR", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        delete page.data();
        Use(c.values);
        const QString stored = Param(c.name);
        dialogs.clear();
        // An Ok answer is queued for each expected error box before the call that raises it.
        if (c.loadFails)
            dialogs.answer(MsgResult::Ok); // "Error loading values."
        Show();
        EXPECT_EQ(page->LastLoadSucceeded(), !c.loadFails);
        EXPECT_EQ(dialogs.texts(), c.loadFails ? QStringList{"Error loading values."} : QStringList{});
        if (c.loadFails)
            dialogs.answer(MsgResult::Ok);
        // Reset reloads the same set and fails the same way, which gives a second box.
        page->cmdReset->click(); // Reset says the same
        EXPECT_EQ(dialogs.texts().size(), c.loadFails ? 2 : 0);
        ASSERT_TRUE(Leave());
        EXPECT_EQ(Param(c.name), stored);
        EXPECT_EQ(ChangedNames(), QStringList{});
    }
    // The last case is rotation 200: the box shows it whole and the slider is not moved.
    EXPECT_EQ(page->RotatDirTxt->text(), "200"); // shown whole, the slider left alone

    // A stored speed or length that is missing cannot be shown either.
    for (const char* name : {"TRACKTACHSPEED", "TRACKTACHBOX"}) {
        SCOPED_TRACE(name);
        delete page.data();
        Use({{"TRACKTACHTYPE", QString(name) == "TRACKTACHSPEED" ? "1" : "2"}});
        for (int i = 0; i < gParams.Count; ++i) {
            if (gParams.Names[i] == name)
                gParams.Names[i] = "UNRELATED";
        }
        dialogs.clear();
        Show();
        EXPECT_TRUE(page->LastLoadSucceeded());
        EXPECT_EQ(dialogs.texts(), QStringList{});
        ASSERT_TRUE(Leave());
        EXPECT_EQ(ChangedNames(), QStringList{});
    }

    // The user's own position replaces the value the slider could not show.
    delete page.data();
    // Speed 20 cannot be shown, but once the user sets position 40 that position is what gets
    // saved.
    Use({{"TRACKTACHTYPE", "1"}, {"TRACKTACHSPEED", "20"}});
    Show();
    page->SpdSlider->setValue(40);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("TRACKTACHSPEED"), "40");
}

// Typed numbers keep digits well past double precision, and only the last place rounds, half away
// from zero in decimal: 1.05 to 1.1, 2.45 to 2.5, -12.5 to -13, and 123456789012345678.25 to .3.
TEST_F(TrackingPage, TypedNumbersKeepEveryDigitBeyondTheRounding)
{
    Use({{"SCANARMREV", "25"}, {"TRACKCFG", "1"}});
    Show();
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* name;
        const char* stored;
    } cases[] = {
        {page->NearTxt, "600000000000", "TRACKSCANNEAR", "600000000000"},
        {page->FarTxt, "-12.5", "TRACKSCANFAR", "-13"},
        {page->PPIEditTxt, "-13000000000.001", "TRACKTACHINCH", "-13000000000.00"},
        {page->TxtTrigRef, "60000000000.5", "TRACKTRIGREF", "60000000000.5"},
        {page->TxtTransPtr, "60000000000.55", "TRACKXMITINCH", "60000000000.6"},
        {page->TxtExtFront, "1.05", "TRACKEXTFRONT", "1.1"},
        {page->TxtExtBack, "123456789012345678.25", "TRACKEXTBACK", "123456789012345678.3"},
        {page->TxtTolerance, "2.45", "TRACKTOL", "2.5"},
    };
    for (const Case& c : cases)
        c.box->setText(c.typed);
    ASSERT_TRUE(Leave());
    for (const Case& c : cases) {
        EXPECT_EQ(Param(c.name), c.stored) << c.name;
        EXPECT_EQ(c.box->text(), c.stored) << c.name; // the box shows what was stored
    }
}

// Leaving the rotation box moves the slider only when the number fits its range. 999 leaves the
// slider at 45 and is saved as typed.
TEST_F(TrackingPage, RotationBoxAndSlider)
{
    Show();
    page->RotatDirTxt->setText("45");
    LeaveBox(page->RotatDirTxt);
    EXPECT_EQ(page->sldOvrinRotation->value(), 45);
    page->RotatDirTxt->setText("999"); // beyond the slider: it stays, the box is saved as typed
    LeaveBox(page->RotatDirTxt);
    EXPECT_EQ(page->sldOvrinRotation->value(), 45);
    EXPECT_EQ(page->RotatDirTxt->text(), "999");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("TRACKSCANDIR"), "999");
}

// Each case stores one value the page cannot show. The load raises a critical "Error loading
// values." box titled Quorin, yet the edits to the controls that did show are still saved.
TEST_F(TrackingPage, AFailedLoadWritesNothingItsControlsDidNotShow)
{
    struct Case {
        const char* name;
        const char* stored;
    } cases[] = {{"TRACKTACHTYPE", "x"},       {"TRACKTACHTYPE", "-2"},  {"TRACKXMITEDGE", ""},
                 {"TRACKTACHCOMPUTE", "3e10"}, {"TRACKTACHINCH", "abc"}, {"TRACKSCANDIR", "40000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.stored);
        delete page.data();
        Use({{"TRACKTACHTYPE", "1"}, {c.name, c.stored}});
        dialogs.answer(MsgResult::Ok);
        Show();
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.shown().last().text, "Error loading values.");
        EXPECT_EQ(dialogs.shown().last().title, "Quorin");
        EXPECT_EQ(dialogs.shown().last().icon, MsgIcon::Critical);
        // The user edits what did show; the value that did not survives.
        page->TxtTolerance->setText("3");
        page->cboTachoType->setCurrentIndex(2);
        page->cboTranEdge->setCurrentIndex(1);
        page->cboTachCom->setCurrentIndex(1);
        // The test picks a position other than the current one so the slider counts as moved.
        page->PPISlider->setValue(page->PPISlider->value() == 5 ? 6 : 5);
        ASSERT_TRUE(Leave());
        EXPECT_EQ(Param(c.name), c.stored);
        EXPECT_EQ(Param("TRACKTOL"), "3");
    }
}

// With an empty set the load fails, Frame1 stays hidden, and Leave adds no parameters.
TEST_F(TrackingPage, AnEmptyWorkingSetFailsTheLoadAndWritesNothing)
{
    ClearParamSet(gParams);
    dialogs.answer(MsgResult::Ok);
    Show();
    EXPECT_EQ(dialogs.texts(), QStringList{"Error loading values."});
    EXPECT_TRUE(page->Frame1->isHidden());
    ASSERT_TRUE(Leave());
    EXPECT_EQ(gParams.Count, 0);
    // Reset after a retrieve loads the new set; an emptied set again fails.
    Use({{"TRACKCFG", "1"}});
    page->cmdReset->click();
    EXPECT_FALSE(page->Frame1->isHidden());
    ClearParamSet(gParams);
    dialogs.answer(MsgResult::Ok);
    // Calling the slot directly behaves like the click: the emptied set fails again and raises a
    // second box.
    page->cmdReset_Click();
    EXPECT_EQ(dialogs.texts().size(), 2);
}

// Typing limits cut only what the user types. Longer stored values show whole and are not
// rewritten, while typing "123" into the empty near box keeps "12".
TEST_F(TrackingPage, TypingLimitsCutNoStoredValue)
{
    Use({{"SCANARMREV", "25"}, {"TRACKSCANNEAR", "1234"}, {"TRACKTACHINCH", "12345672"}, {"TRACKXMITINCH", "12.55"}});
    // 12345672 is a multiple of 17, so it maps to position 0, which the slider lacks; the load
    // fails and the queued Ok answers the box.
    dialogs.answer(MsgResult::Ok); // 12345678 mod 17 = 0 lies off the slider
    Show();
    EXPECT_EQ(page->NearTxt->text(), "1234");
    EXPECT_EQ(page->PPIEditTxt->text(), "12345672");
    EXPECT_EQ(page->TxtTransPtr->text(), "12.55");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});

    Reshow({{"TRACKSCANNEAR", ""}});
    QTest::keyClicks(page->NearTxt, "123");
    EXPECT_EQ(page->NearTxt->text(), "12");
}

// The photo-eye check reads the saved set, so rounding decides the result: 59.6 saved as 60 fits
// the eye height of 60 and gives 0, while 59.4 saved as 59 gives 2, and so do near 61 with far 80.
TEST_F(TrackingPage, SavedReadPointsDecideThePhotoEyeRule)
{
    Use({{"SCANARMREV", "42"}, {"TRACKCFG", "1"}, {"IO2CFG", "1"}, {"IO2INPUT", "2"}, {"IO2HEIGHTEYE", "60"}});
    Show();
    EXPECT_EQ(PhotoEyeOffendingPoint(gParams), 0);
    page->FarTxt->setText("59.6"); // stored as 60: the photo-eye fits
    ASSERT_TRUE(page->SaveFormValues());
    EXPECT_EQ(Param("TRACKSCANFAR"), "60");
    EXPECT_EQ(PhotoEyeOffendingPoint(gParams), 0);
    page->FarTxt->setText("59.4"); // stored as 59: it does not
    ASSERT_TRUE(page->SaveFormValues());
    EXPECT_EQ(PhotoEyeOffendingPoint(gParams), 2);
    page->NearTxt->setText("61");
    page->FarTxt->setText("80");
    ASSERT_TRUE(page->SaveFormValues());
    EXPECT_EQ(PhotoEyeOffendingPoint(gParams), 2);
}

// Combo items are checked in index order, group titles by object name, and label texts anywhere on
// the page.
TEST_F(TrackingPage, TextsAsTheUserReadsThem)
{
    Show();
    EXPECT_EQ(ComboItems(page->cboTachoType), (QStringList{"Hardware/External", "Constant/Internal", "Computed Tach"}));
    EXPECT_EQ(ComboItems(page->cboTachCom), (QStringList{"Start Trigger - End Trigger", "Start Trigger - Start Trigger"}));
    EXPECT_EQ(ComboItems(page->cboTranEdge), (QStringList{"Leading Edge", "Trailing Edge"}));
    const QList<QPair<QString, QString>> titles = {
        {"Frame1", "Tachometer"}, {"Frame2", "Ovrin Mounting"}, {"Frame3", "Transmit"}, {"Frame4", "Track Config"}};
    for (const auto& t : titles)
        EXPECT_EQ(Ctl<QGroupBox>(t.first)->title(), t.second);
    EXPECT_EQ(page->chkTracking->text(), "Tracking Enable");
    EXPECT_EQ(page->lblTrackingMsg->text(), "Tracking is not available when configured for Continuous Trigger.");
    QStringList labels;
    for (QLabel* l : page->findChildren<QLabel*>())
        labels << l->text();
    for (const char* t :
         {"Tach Source", "Tach Compute", "Pulse Per Inch", "Closest Read Point (in.)", "Farthest Read Point (in.)",
          "Trigger Reference Point (in.)", "Ovrin Rotation Dir. (deg.)", "Ovrin Mounting Angle(deg.)", "Transmit Edge",
          "Transmit Point (in.)", "Extend Front (in.)", "Extend Back (in.)", "Tolerance (in.)", "-180", "0", "180"})
        EXPECT_TRUE(labels.contains(t)) << t;
}

// Clipping is checked in source 1 and again after switching to computed tach, which shows
// different controls.
TEST_F(TrackingPage, NoTextIsClippedInEitherSource)
{
    Use({{"TRACKCFG", "1"}, {"TRACKTACHTYPE", "1"}});
    Show();
    ExpectNoClippedText(page);
    Pick(page->cboTachoType, 2);
    ExpectNoClippedText(page);
}
