// The trigger and I/O page on its own: load and save by revision, the guard,
// the input-function list, typing limits, the rules as the page applies them
// (its points in test_trigger_points.cpp), the software-trigger boxes and the
// page's texts.
#include "setup_page_fixture.h"
#include "trigger_page_fixture.h"

// Exercises the trigger and I/O page through the shared page fixtures: TriggerSets exposes kSets
// so the typed SetupPage suite can run its common checks on this page, and the TEST_F cases drive
// a live page. Most cases seed the working parameters with Use or Reshow, show the page, edit its
// controls, and call Leave, then read back what was written through Param, ChangedNames or
// ExpectChangedExactly. Leave must succeed before stored values are checked. Cases that show new
// values on a fresh page delete it first so the next Show builds it again. A load that is expected
// to fail raises a message box, so the dialogs stub is given its answer before Show.
struct TriggerSets : TriggerPage {
    static const auto& Sets() { return kSets; }
};
// Runs the shared SetupPage typed suite under the TriggerPage prefix, with TriggerSets as the type
// so those checks read the same kSets as the cases below.
INSTANTIATE_TYPED_TEST_SUITE_P(TriggerPage, SetupPage, TriggerSets);

// Walks the four sets of kSets in order; each Reshow replaces the values and shows the page again,
// so each block checks only what its revision changes.
TEST_F(TriggerPage, ShowsEachRevisionsSet)
{
    Reshow(kSets[0].values); // 12: no debounce, two input functions, Start/End
    EXPECT_TRUE(page->txtDebounce->isHidden());
    EXPECT_EQ(page->txtDebounce->text(), "");
    EXPECT_EQ(page->cboInput[1]->count(), 2);
    EXPECT_EQ(page->cboIOConfig[1]->currentIndex(), 1); // forced input for the end trigger
    EXPECT_EQ(page->cboInput[1]->itemText(0), "End Trigger");
    EXPECT_EQ(page->cboInput[1]->currentIndex(), 0);    // "2" of a two-item list
    EXPECT_EQ(page->TxtHeightEye[1]->text(), "");       // not loaded below 40
    EXPECT_EQ(page->TxtExt[2]->text(), "30");
    EXPECT_EQ(page->cboTrigTxType->currentIndex(), 1);
    EXPECT_FALSE(page->View().txTypeShown);
    EXPECT_EQ(page->Frame4->title(), "Transmit Delay");

    // At revision 20 the debounce box shows and loads, and the software trigger boxes show the
    // stored port and end text.
    Reshow(kSets[1].values); // 20: software trigger
    EXPECT_FALSE(page->txtDebounce->isHidden());
    EXPECT_EQ(page->txtDebounce->text(), "15");
    EXPECT_TRUE(page->View().swTrig);
    EXPECT_EQ(page->cboSWPort->currentText(), "Net-2");
    EXPECT_EQ(page->txtSWEnd->text(), "\\013\\010");
    // The Frame4 title follows the set: the software trigger set retitles it, while the sets
    // before and after it keep the transmit delay title.
    EXPECT_EQ(page->Frame4->title(), "Trigger Time-Out");

    Reshow(kSets[2].values); // 30: trigger and points 1 and 3 over EtherNet/IP
    EXPECT_FALSE(page->cboTriggerSource->isEnabled());
    EXPECT_FALSE(page->lblEIPTrig->isHidden());
    EXPECT_TRUE(page->View().txTypeShown);
    EXPECT_EQ(page->Frame4->title(), "Transmit Delay");
    // Only points 1 and 3 are network controlled here: their config is forced to item 0 and
    // locked, and their labels show; lblEthernetIO counts from 0 while the points count from 1,
    // hence n - 1.
    for (int n : {1, 3}) {
        EXPECT_EQ(page->cboIOConfig[n]->currentIndex(), 0) << n;
        EXPECT_FALSE(page->cboIOConfig[n]->isEnabled()) << n;
        EXPECT_FALSE(page->lblEthernetIO[n - 1]->isHidden()) << n;
    }
    for (int n : {2, 4}) {
        EXPECT_TRUE(page->cboIOConfig[n]->isEnabled()) << n;
        EXPECT_TRUE(page->lblEthernetIO[n - 1]->isHidden()) << n;
    }

    // With tracking on, the transmit type frame and the delay box are disabled, and point 1 as a
    // photo-eye input retitles its frame and shows the distance box.
    Reshow(kSets[3].values); // 40: tracking and a photo-eye
    EXPECT_FALSE(page->frmTrigTxType->isEnabled());
    EXPECT_FALSE(page->txtTransmitDelay->isEnabled());
    EXPECT_FALSE(page->lblTrackingOn->isHidden());
    EXPECT_EQ(page->cboInput[1]->currentText(), "Height Tracking Photoeye");
    EXPECT_EQ(page->DelayFrame[1]->title(), "Distance from scanner (in)");
    EXPECT_FALSE(page->TxtHeightEye[1]->isHidden());
    EXPECT_EQ(page->TxtHeightEye[1]->text(), "35");
    EXPECT_EQ(page->DelayFrame[4]->title(), "Output signal duration (ms)");
    EXPECT_FALSE(page->TxtDuration[4]->isHidden());
    // Under tracking every extension box from 1 to 4 is hidden, whatever the point is used for.
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(page->TxtExt[n]->isHidden()) << n;
}

TEST_F(TriggerPage, SavesWhatTheUserChanged)
{
    // Each case edits one control and names the parameter and text that edit should produce; all
    // edits are made before a single Leave, so ExpectChangedExactly also proves that no other
    // parameter moved.
    Show(); // default.pam, revision 42
    struct Case {
        std::function<void(frmTriggerRelays*)> edit;
        const char* name;
        const char* stored;
    } cases[] = {
        {[](auto* p) { Pick(p->cboTriggerSource, 3); }, "TRIGCFG", "3"},
        {[](auto* p) { Pick(p->cboSelfTrigType, 2); }, "TRIGSELF", "2"},
        {[](auto* p) { Pick(p->cboSWPort, 1); }, "TRIGSWPORT", "1"},
        {[](auto* p) { p->txtDebounce->setText("30"); }, "TRIGDEBOUNCE", "30"},
        {[](auto* p) { Pick(p->cboEdge[0], 1); }, "IO0EDGE", "1"},
        {[](auto* p) { p->txtTransmitDelay->setText("500"); }, "TRIGTIMEOUT", "500"},
        {[](auto* p) { p->txtSWStart->setText("\\001"); }, "TRIGSWSTART", "\\001"},
        {[](auto* p) { p->txtSWEnd->setText("#"); }, "TRIGSWEND", "#"},
        {[](auto* p) { Pick(p->cboTrigTxType, 1); }, "TRIGTXTYPE", "1"}, // hidden in continuous mode, still saved
        {[](auto* p) { Pick(p->cboIOConfig[4], 2); }, "IO4CFG", "2"},
        {[](auto* p) { Pick(p->cboOutput[4], 8); }, "IO4OUTPUT", "8"},
        {[](auto* p) { Pick(p->cboEdge[4], 1); }, "IO4EDGE", "1"},
        {[](auto* p) { p->TxtDuration[4]->setText("250"); }, "IO4DURATION", "250"},
        {[](auto* p) { Pick(p->cboIOConfig[2], 1); }, "IO2CFG", "1"},
        {[](auto* p) { Pick(p->cboInput[2], 2); }, "IO2INPUT", "2"},
        {[](auto* p) { p->TxtHeightEye[2]->setText("60"); }, "IO2HEIGHTEYE", "60"},
    };
    for (const Case& c : cases)
        c.edit(page);
    // Point 2 is made an input and given function 2 before its distance box is typed into, so the
    // box must be showing by now; the order of the cases matters.
    EXPECT_FALSE(page->TxtHeightEye[2]->isHidden());
    ASSERT_TRUE(Leave());
    Values stored;
    for (const Case& c : cases)
        stored.emplaceBack(c.name, c.stored);
    ExpectChangedExactly(stored);
}

// The stored text becomes an index into the four-item list: 2.9 shows item 2, 7 shows item 3 (7
// mod 4), -4 shows item 0, and -1, -5 and -0.5 load with nothing selected, while -2 and 1e12 fail
// the load.
TEST_F(TriggerPage, StoredListValuesByTheModuloRule)
{
    struct Case {
        const char* stored;
        int index;   // shown in the four-item trigger list
        bool loads;
    } cases[] = {
        {"2.9", 2, true}, {"abc", 0, true}, {"", 0, true},     {"7", 3, true},     {"-1", -1, true},
        {"-5", -1, true}, {"-0.5", -1, true}, {"-4", 0, true}, {"-2", -1, false},  {"1e12", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The page is deleted so the next Show builds it afresh from the values just given to Use.
        delete page.data();
        Use({{"TRIGCFG", c.stored}});
        // Only a failing load raises the message box, so only then is the stub given its answer.
        if (!c.loads)
            dialogs.answer(MsgResult::Ok); // "Error loading values."
        Show();
        EXPECT_EQ(page->LastLoadSucceeded(), c.loads);
        if (c.loads) {
            EXPECT_EQ(page->cboTriggerSource->currentIndex(), c.index);
        }
        ASSERT_TRUE(Leave());
        // Whatever the list showed, leaving with no edit writes the stored text back unchanged.
        EXPECT_EQ(Param("TRIGCFG"), c.stored); // shown and left: as stored
    }
    // "-2" on a three-item list fails too; "-3" is item 0 there.
    delete page.data();
    Use({{"IO2CFG", "-3"}});
    Show();
    // On the three-item config list -3 mod 3 is 0, so item 0 shows.
    EXPECT_EQ(page->cboIOConfig[2]->currentIndex(), 0);
}

TEST_F(TriggerPage, AFailedLoadWritesNothingItsControlsDidNotShow)
{
    // A load that stops at a bad value shows the message; the value the page
    // could not show, and the other stored values, survive the user's edits.
    Use({{"TRIGCFG", "-2"}, {"IO3CFG", "2"}, {"IO3OUTPUT", "5"}});
    dialogs.answer(MsgResult::Ok);
    Show();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, "Error loading values.");
    EXPECT_EQ(dialogs.shown()[0].title, "Quorin");
    EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Critical);
    // The load stopped at TRIGCFG, which is left with nothing selected.
    EXPECT_EQ(page->cboTriggerSource->currentIndex(), -1);
    Pick(page->cboIOConfig[3], 0);      // the user takes point 3 out of use
    page->txtTransmitDelay->setText("9");
    ASSERT_TRUE(Leave());
    // TRIGCFG keeps its unloadable text, while the delay and point 3 take the user's edits; taking
    // point 3 out of use also writes its output as 0.
    EXPECT_EQ(Param("TRIGCFG"), "-2");
    EXPECT_EQ(Param("TRIGTIMEOUT"), "9");
    EXPECT_EQ(Param("IO3CFG"), "0");
    EXPECT_EQ(Param("IO3OUTPUT"), "0");
    // Exactly the three edited names changed, so nothing left unshown by the failed load was
    // overwritten.
    EXPECT_EQ(ChangedNames(), (QStringList{"TRIGTIMEOUT", "IO3CFG", "IO3OUTPUT"}));
}

TEST_F(TriggerPage, AnEmptyWorkingSetFailsTheLoadAndTheSaveWritesNothing)
{
    // With every parameter cleared the load fails; Leave still succeeds but adds nothing, so Count
    // stays 0.
    ClearParamSet(gParams);
    dialogs.answer(MsgResult::Ok);
    Show();
    EXPECT_EQ(dialogs.texts(), QStringList{"Error loading values."});
    ASSERT_TRUE(Leave());
    EXPECT_EQ(gParams.Count, 0);
    // Reset after a retrieve loads the new set.
    Use({{"TRIGCFG", "2"}});
    // cmdReset_Click reloads from the working set, which now holds TRIGCFG 2, so item 2 shows.
    page->cmdReset_Click();
    EXPECT_EQ(page->cboTriggerSource->currentIndex(), 2);
}

TEST_F(TriggerPage, AReloadAtRevision40RebuildsTheInputFunctions)
{
    // Shown with a revision-30 set, then a revision-42 set is retrieved while
    // the page is shown: its photo-eye input must show and keep its "2".
    Use({{"SCANARMREV", "30"}, {"IO1CFG", "1"}, {"IO1INPUT", "1"}});
    Show();
    ASSERT_EQ(page->cboInput[1]->count(), 2);
    Use({{"SCANARMREV", "42"}, {"IO1CFG", "1"}, {"IO1INPUT", "2"}, {"IO1HEIGHTEYE", "40"}});
    // before is reset to the retrieved set so ChangedNames compares against it and not against the
    // first set.
    before = gParams;
    // LoadFormValues reloads the page while it stays shown, rebuilding the input lists for
    // revision 42.
    ASSERT_TRUE(page->LoadFormValues());
    EXPECT_EQ(page->cboInput[1]->count(), 3);
    EXPECT_EQ(page->cboInput[1]->currentText(), "Height Tracking Photoeye");
    EXPECT_FALSE(page->TxtHeightEye[1]->isHidden());
    page->TxtHeightEye[1]->setText("30");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("IO1INPUT"), "2");
    EXPECT_EQ(Param("IO1HEIGHTEYE"), "30");
    // The stored function 2 survived the rebuild; only the edited distance changed.
    EXPECT_EQ(ChangedNames(), QStringList{"IO1HEIGHTEYE"});
    // gInputFunctions is shared state: after this load it holds 3 and then the three function
    // texts in list order.
    EXPECT_EQ(gInputFunctions, (QStringList{"3", "Custom Input", "Learn Match Code", "Height Tracking Photoeye"}));

    // And back: a revision-30 set offers two functions again.
    Use({{"SCANARMREV", "30"}});
    ASSERT_TRUE(page->LoadFormValues());
    EXPECT_EQ(page->cboInput[1]->count(), 2);
}

TEST_F(TriggerPage, TypingLimitsCutNoStoredValue)
{
    // Stored values longer than the typing limits show and save unchanged; the limits apply only
    // to keys typed.
    Use({{"TRIGTIMEOUT", "123456"}, {"TRIGSWSTART", "\\013\\010"}, {"IO2DURATION", "100000"},
         {"IO1HEIGHTEYE", "12345"}});
    Show();
    EXPECT_EQ(page->txtTransmitDelay->text(), "123456");
    EXPECT_EQ(page->txtSWStart->text(), "\\013\\010");
    EXPECT_EQ(page->TxtDuration[2]->text(), "100000");
    EXPECT_EQ(page->TxtHeightEye[1]->text(), "12345");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});

    // Typing stops at four characters; deleting works on a longer text.
    delete page.data();
    Use({{"TRIGTIMEOUT", "123456"}, {"TRIGSWEND", ""}});
    Show();
    // The cursor goes to the end; the 7 is refused because the text is already past the limit, and
    // Backspace removes the final 6, leaving 12345.
    page->txtTransmitDelay->end(false);
    QTest::keyClick(page->txtTransmitDelay, Qt::Key_7);
    QTest::keyClick(page->txtTransmitDelay, Qt::Key_Backspace);
    // Of the six characters typed into the empty end box only the first four are kept.
    QTest::keyClicks(page->txtSWEnd, "ABCDEF");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("TRIGTIMEOUT"), "12345");
    EXPECT_EQ(Param("TRIGSWEND"), "ABCD");
}

TEST_F(TriggerPage, TrackingLocksTheTransmitTypeOnlyWhileItShows)
{
    // Tracking on with hardware trigger item 0 shows the transmit type box and locks it.
    Use({{"TRACKCFG", "1"}, {"TRIGCFG", "0"}, {"TRIGTXTYPE", "0"}});
    Show();
    EXPECT_FALSE(page->cboTrigTxType->isEnabled());
    page->cboTrigTxType->setCurrentIndex(1); // locked: not the user's, never saved
    Pick(page->cboTriggerSource, 3);         // continuous: hidden and unlocked
    EXPECT_TRUE(page->View().txTypeEnabled);
    EXPECT_TRUE(page->lblTrackingOn->isHidden());
    EXPECT_TRUE(page->txtTransmitDelay->isEnabled());
    ASSERT_TRUE(Leave());
    // Once continuous mode had unlocked it, the index set while locked is kept and saved.
    EXPECT_EQ(Param("TRIGTXTYPE"), "1");

    // Left in hardware mode with tracking on, the locked box saves the stored 0 and ignores the
    // index set on it.
    Reshow({{"TRACKCFG", "1"}, {"TRIGCFG", "0"}, {"TRIGTXTYPE", "0"}});
    page->cboTrigTxType->setCurrentIndex(1);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("TRIGTXTYPE"), "0");
}

TEST_F(TriggerPage, DistanceAndDurationBoxesAreClampedWhenLeft)
{
    // Point 1 as input function 2 shows its distance box, and point 2 as output shows its duration
    // box.
    Use({{"IO1CFG", "1"}, {"IO1INPUT", "2"}, {"IO2CFG", "2"}});
    Show();
    // Leaving a box clamps its number: 95 becomes 80, an empty duration stays empty, and -3
    // becomes 0; Leave saves the clamped texts.
    page->TxtHeightEye[1]->setText("95");
    LeaveBox(page->TxtHeightEye[1]);
    EXPECT_EQ(page->TxtHeightEye[1]->text(), "80");
    page->TxtDuration[2]->setText("");
    LeaveBox(page->TxtDuration[2]);
    EXPECT_EQ(page->TxtDuration[2]->text(), "");
    page->TxtDuration[2]->setText("-3");
    LeaveBox(page->TxtDuration[2]);
    EXPECT_EQ(page->TxtDuration[2]->text(), "0");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("IO1HEIGHTEYE"), "80");
    EXPECT_EQ(Param("IO2DURATION"), "0");
}

TEST_F(TriggerPage, SoftwareTriggerBoxesTakeControlKeysAndOpenTheChart)
{
    // TRIGCFG 2 shows the software trigger boxes.
    Use({{"TRIGCFG", "2"}});
    Show();
    page->txtSWStart->setText("AB");
    // Ctrl+M replaces the whole start text with an escape sequence, while Ctrl+Shift+M and a lone
    // key release leave the end box as it was.
    QTest::keyClick(page->txtSWStart, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(page->txtSWStart->text(), "\\013");
    page->txtSWEnd->setText("x");
    QTest::keyClick(page->txtSWEnd, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(page->txtSWEnd->text(), "x");
    QTest::keyRelease(page->txtSWEnd, Qt::Key_Z, Qt::NoModifier); // Ctrl released first
    EXPECT_EQ(page->txtSWEnd->text(), "x");

    EXPECT_EQ(host.asciiChartShown, 0);
    // A double-click on the end box asks the host for the chart modeless and sets gAsciiChartMode
    // to 1.
    QTest::mouseDClick(page->txtSWEnd, Qt::LeftButton);
    EXPECT_EQ(host.calls, QStringList{"ShowAsciiChartModeless(1)"}); // the page stays usable
    EXPECT_EQ(gAsciiChartMode, 1);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("TRIGSWSTART"), "\\013");
}

TEST_F(TriggerPage, ResetDiscardsTheUnsavedEdits)
{
    Show();
    // Reset discards both edits: the delay goes back to its stored 0 and item 0 shows the hardware
    // trigger frame again, so Leave changes nothing.
    page->txtTransmitDelay->setText("77");
    Pick(page->cboTriggerSource, 2);
    page->cmdReset->click();
    EXPECT_EQ(page->txtTransmitDelay->text(), "0");
    EXPECT_EQ(page->cboTriggerSource->currentIndex(), 0);
    EXPECT_FALSE(page->frmHWTrig->isHidden());
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});
}

TEST_F(TriggerPage, NavigationAndSetupMode)
{
    // Next and Previous forward to the host in order, and setup mode turns Next off and on again.
    Show();
    EXPECT_TRUE(page->fraNavigate->isEnabled());
    EXPECT_TRUE(page->cmdNext->isEnabled());
    page->cmdNext->click();
    page->cmdPrevious->click();
    EXPECT_EQ(host.calls, (QStringList{"NavigateNext", "NavigatePrevious"}));
    page->OnSetupModeChanged(false);
    EXPECT_FALSE(page->cmdNext->isEnabled());
    page->OnSetupModeChanged(true);
    EXPECT_TRUE(page->cmdNext->isEnabled());
    // The page's unload policy ignores the result.
    EXPECT_EQ(page->Policy(), PageForm::UnloadPolicy::IgnoreResult);
}

TEST_F(TriggerPage, TextsAsTheUserReadsThem)
{
    // Create builds the page without Show, so only fixed texts are checked.
    Create();
    EXPECT_EQ(ComboItems(page->cboTriggerSource), (QStringList{"Hardware Trigger", "Hardware Start/End Trigger",
                                                          "Software Trigger", "Continuous Trigger"}));
    EXPECT_EQ(ComboItems(page->cboSelfTrigType), (QStringList{"Continuous", "Timed", "Once"}));
    EXPECT_EQ(ComboItems(page->cboSWPort), (QStringList{"Host-1", "Host-2", "Net-1", "Net-2"}));
    EXPECT_EQ(ComboItems(page->cboTrigTxType), (QStringList{"Transmit after End Trigger", "Transmit after Code Read"}));
    for (int n = 0; n <= 4; ++n)
        EXPECT_EQ(ComboItems(page->cboEdge[n]), (QStringList{"Active Low", "Active High"}));
    EXPECT_EQ(ComboItems(page->cboIOConfig[3]), (QStringList{"Not in use", "Used as input", "Used As output"}));
    // Only the count and the last item of the output list are checked.
    EXPECT_EQ(page->cboOutput[2]->count(), 11);
    EXPECT_EQ(page->cboOutput[2]->itemText(10), "Multiple or No Read");
    EXPECT_EQ(ComboItems(page->cboInput[4]), (QStringList{"Custom Input", "Learn Match Code", "Height Tracking Photoeye"}));

    // Indexed controls are looked up by names such as IOFrame(3).
    const QList<QPair<QString, QString>> titles = {
        {"Frame1", "Trigger Source"},           {"frmHWTrig", "Hardware Trigger"},
        {"SoftwareTrigFrame", "Software Trigger"}, {"SelfTrigFrame", "Continuous Trigger Type"},
        {"Frame4", "Transmit Delay"},           {"frmTrigTxType", "Transmit Type"},
        {"IOFrame(3)", "IO 3 Configuration"},  {"DelayFrame(1)", "Extend the input signal (ms)"},
        {"DelayFrame(2)", "Extend a trigger signal (ms)"},
    };
    for (const auto& t : titles)
        EXPECT_EQ(Ctl<QGroupBox>(t.first)->title(), t.second);
    const QList<QPair<QString, QString>> labels = {
        {"lblEIPTrig", "Ethernet/IP Trigger Enabled."},
        {"lblDebounce", "Debounce Duration (ms)"},
        {"Label4", "Trigger Source"},
        {"Label1", "Start Char"},
        {"Label2", "End Char"},
        {"lblmsec", "msec"},
        {"lblTrackingOn", "These parameters do not apply while tracking is enabled."},
        {"lblEthernetIO(0)", "Ethernet/IP Controlled"},
    };
    for (const auto& l : labels)
        EXPECT_EQ(Ctl<QLabel>(l.first)->text(), l.second);
    EXPECT_EQ(Ctl<QPushButton>("cmdReset")->text(), "Reset");
}

TEST_F(TriggerPage, NoTextIsClippedAndNothingOverlaps)
{
    Show();
    EXPECT_EQ(ClippedTexts(page, "trigger page"), QStringList{});
    // The titles the delay frames and Frame4 take in the other modes fit too.
    for (QGroupBox* frame : page->findChildren<QGroupBox*>()) {
        if (!frame->objectName().startsWith("DelayFrame") && frame->objectName() != "Frame4")
            continue;
        for (const QString& title : {QStringLiteral("Distance from scanner (in)"),
                                     QStringLiteral("Output signal duration (ms)"), QStringLiteral("Bar Code Time-Out")})
            EXPECT_LE(TitleWidthNeeded(frame, title), frame->width()) << frame->objectName().toStdString();
    }
    // Every frame fits the page above the navigation strip, every control its
    // frame, and the labels leave their boxes free.
    for (QGroupBox* frame : page->findChildren<QGroupBox*>()) {
        // Every frame must end by x 600 and above the top of the navigation strip, and each direct
        // child must lie inside its frame.
        EXPECT_LE(frame->geometry().right(), 600) << frame->objectName().toStdString();
        EXPECT_LE(frame->geometry().bottom(), page->fraNavigate->y()) << frame->objectName().toStdString();
        for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(frame->rect().contains(w->geometry())) << w->objectName().toStdString();
    }
    // The software trigger labels and controls are compared in pairs; a widget is only skipped
    // against itself.
    const QList<QWidget*> apart = {page->Label4, page->cboSWPort, page->Label1, page->txtSWStart,
                                   page->Label2, page->txtSWEnd};
    for (QWidget* a : apart) {
        for (QWidget* b : apart)
            EXPECT_TRUE(a == b || !a->geometry().intersects(b->geometry()))
                << a->objectName().toStdString() << " " << b->objectName().toStdString();
    }
    EXPECT_FALSE(page->lblDebounce->geometry().intersects(page->txtDebounce->geometry()));
    EXPECT_FALSE(page->lblmsec->geometry().intersects(page->txtTransmitDelay->geometry()));
    // A single-line label needs its size hint to fit its width; a wrapped label needs the height
    // its text takes at that width.
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (!label->wordWrap())
            EXPECT_LE(label->sizeHint().width(), label->width()) << label->objectName().toStdString();
        else
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->objectName().toStdString();
    }
}
