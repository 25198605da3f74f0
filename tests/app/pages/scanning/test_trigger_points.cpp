// The trigger and I/O page's rules for its four points: the Start/End
// trigger's input on point 1, a point out of use, a point driven over
// EtherNet/IP.
#include "trigger_page_fixture.h"

// The page is loaded with trigger source 0 and point 1 stored as an output. Picking source 1
// (Start/End) forces point 1's usage list to index 1 and disables it. It also disables the input
// list, which keeps its chosen function while its first item is relabelled "End Trigger".
TEST_F(TriggerPage, StartEndModeLocksPoint1AsItsEndTriggerInput)
{
    Use({{"TRIGCFG", "0"}, {"IO1CFG", "2"}, {"IO1INPUT", "1"}, {"IO1OUTPUT", "4"}});
    Show();
    Pick(page->cboTriggerSource, 1);
    EXPECT_EQ(page->cboIOConfig[1]->currentIndex(), 1);
    EXPECT_FALSE(page->cboIOConfig[1]->isEnabled());
    EXPECT_FALSE(page->cboInput[1]->isEnabled());
    EXPECT_EQ(page->cboInput[1]->currentText(), "Learn Match Code"); // the function stays selected
    EXPECT_EQ(page->cboInput[1]->itemText(0), "End Trigger");
    EXPECT_FALSE(page->frmHWTrig->isHidden());

    // Source 2 releases the lock and puts "Custom Input" back as the first item. Picking source 1
    // again re-applies the lock before leaving.
    Pick(page->cboTriggerSource, 2); // unlocked again
    EXPECT_TRUE(page->cboIOConfig[1]->isEnabled());
    EXPECT_TRUE(page->cboInput[1]->isEnabled());
    EXPECT_EQ(page->cboInput[1]->itemText(0), "Custom Input");
    Pick(page->cboTriggerSource, 1);
    // Leave must succeed before the saved values are read. IO1CFG is written as "1" although only
    // the rule chose it, and IO1OUTPUT keeps "4" because turning a point into an input does not
    // clear its output function.
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("TRIGCFG"), "1");
    EXPECT_EQ(Param("IO1CFG"), "1"); // the forced input is written like a pick
    EXPECT_EQ(Param("IO1OUTPUT"), "4");
}

// The stored set has source 1 with point 1 as output. The page always shows point 1 as input on
// load, and each case checks that the usage written on leaving is the one that comes back on the
// next show.
TEST_F(TriggerPage, TheEndTriggerInputALoadForcedIsSavedAsShown)
{
    // Stored as output under a Start/End trigger: the page shows point 1 as
    // input, and what it showed when left is what the page shows next time.
    struct Case {
        const char* what;
        std::function<void(frmTriggerRelays*)> act;
        // The expected saved values are in trigger and usage, and the usage list's text after the
        // page is remade is in shownAgain.
        const char* trigger;
        const char* usage;
        const char* shownAgain;
    } cases[] = {
        {"shown and left", [](auto*) {}, "1", "1", "Used as input"},
        {"Hardware Trigger picked", [](auto* p) { Pick(p->cboTriggerSource, 0); }, "0", "1", "Used as input"},
        {"Software Trigger picked", [](auto* p) { Pick(p->cboTriggerSource, 2); }, "2", "1", "Used as input"},
        {"Hardware Trigger, then output picked",
         [](auto* p) {
             Pick(p->cboTriggerSource, 0);
             Pick(p->cboIOConfig[1], 2);
         },
         "0", "2", "Used As output"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same stored set, so what one case picks does not carry into
        // the next.
        Reshow({{"TRIGCFG", "1"}, {"IO1CFG", "2"}, {"IO1INPUT", "1"}, {"IO1OUTPUT", "3"}});
        EXPECT_EQ(page->cboIOConfig[1]->currentText(), "Used as input");
        c.act(page);
        ASSERT_TRUE(Leave());
        EXPECT_EQ(Param("TRIGCFG"), c.trigger);
        EXPECT_EQ(Param("IO1CFG"), c.usage);
        EXPECT_EQ(Param("IO1INPUT"), "1");
        EXPECT_EQ(Param("IO1OUTPUT"), "3");
        // Deleting and remaking the page makes it read the values just saved. This is how the test
        // proves that what was shown is what was stored.
        ShowAgain();
        EXPECT_EQ(page->cboIOConfig[1]->currentText(), c.shownAgain);
    }
}

// Point 2 is stored as output with a function, edge, duration and extension. Point 4 is stored as
// not in use but still has input 1 and output 3.
TEST_F(TriggerPage, APointTakenOutOfUseKeepsNoFunctionButKeepsItsOtherValues)
{
    Use({{"IO2CFG", "2"}, {"IO2INPUT", "1"}, {"IO2OUTPUT", "4"}, {"IO2EDGE", "1"}, {"IO2DURATION", "300"},
         {"IO2EXTEND", "7"}, {"IO4CFG", "0"}, {"IO4INPUT", "1"}, {"IO4OUTPUT", "3"}});
    Show();
    // Index 0 is "not in use". It hides the output list, edge list and delay frame. On leaving,
    // IO2INPUT and IO2OUTPUT are zeroed while edge, duration and extension keep their values.
    Pick(page->cboIOConfig[2], 0);
    EXPECT_TRUE(page->cboOutput[2]->isHidden());
    EXPECT_TRUE(page->cboEdge[2]->isHidden());
    EXPECT_TRUE(page->DelayFrame[2]->isHidden());
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("IO2CFG"), "0");
    EXPECT_EQ(Param("IO2INPUT"), "0");
    EXPECT_EQ(Param("IO2OUTPUT"), "0");
    EXPECT_EQ(Param("IO2EDGE"), "1");
    EXPECT_EQ(Param("IO2DURATION"), "300");
    EXPECT_EQ(Param("IO2EXTEND"), "7");
    // A point stored as not in use has no function either.
    EXPECT_EQ(Param("IO4INPUT"), "0");
    EXPECT_EQ(Param("IO4OUTPUT"), "0");
}

// Each case changes point 4's lists, then returns it to "not in use". The saved set must then
// equal the loaded one.
TEST_F(TriggerPage, APointNotInUseWritesNoFunctionWhateverItsListsHold)
{
    // Point 4 is stored as not in use with no function (default.pam).
    struct Case {
        const char* what;
        std::function<void(frmTriggerRelays*)> act;
    } cases[] = {
        {"input, Learn Match Code, output, Error Light, then Not in use",
         [](auto* p) {
             Pick(p->cboIOConfig[4], 1);
             Pick(p->cboInput[4], 1);
             Pick(p->cboIOConfig[4], 2);
             Pick(p->cboOutput[4], 3);
             Pick(p->cboIOConfig[4], 0);
         }},
        {"a function picked while the point shows it, then Not in use",
         [](auto* p) {
             Pick(p->cboIOConfig[4], 2);
             Pick(p->cboOutput[4], 6);
             Pick(p->cboIOConfig[4], 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty override list leaves the default set unchanged, so point 4 starts as not in
        // use.
        Reshow({});
        c.act(page);
        EXPECT_TRUE(page->cboInput[4]->isHidden());
        EXPECT_TRUE(page->cboOutput[4]->isHidden());
        ASSERT_TRUE(Leave());
        EXPECT_EQ(Param("IO4CFG"), "0");
        EXPECT_EQ(Param("IO4INPUT"), "0");
        EXPECT_EQ(Param("IO4OUTPUT"), "0");
        // No name may differ from what was loaded, so the functions picked along the way leave no
        // trace.
        EXPECT_EQ(ChangedNames(), QStringList{});
    }
}

// Point 1 counts as driven only with SCANARMREV 30 and NETHOSTTYPE1 3. Revision 29 or host type 1
// leaves it free. With EIPREMOTEIO 5, point 3 follows point 1 and point 2 is never driven.
TEST_F(TriggerPage, APointDrivenOverEtherNetIpIsNeverWritten)
{
    struct Case {
        const char* rev;
        const char* hostType;
        bool point1Driven;
    } cases[] = {{"30", "3", true}, {"29", "3", false}, {"30", "1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rev) + "/" + c.hostType);
        Reshow({{"SCANARMREV", c.rev}, {"NETHOSTTYPE1", c.hostType}, {"EIPREMOTEIO", "5"}, {"IO1CFG", "2"},
                {"IO1OUTPUT", "9"}, {"IO1DURATION", "70"}, {"IO2CFG", "2"}});
        EXPECT_EQ(page->View().points[0].eipLabel, c.point1Driven);
        EXPECT_EQ(page->View().points[2].eipLabel, c.point1Driven);
        EXPECT_FALSE(page->View().points[1].eipLabel);
        // A duration typed into driven point 1 is discarded, so 70 stays. On a free point 1 the 80
        // is written.
        page->TxtDuration[1]->setText("80"); // hidden while driven
        // Changing point 2 shows that the other points are still saved while point 1 is skipped.
        Pick(page->cboIOConfig[2], 1);
        ASSERT_TRUE(Leave());
        EXPECT_EQ(Param("IO1CFG"), "2");
        EXPECT_EQ(Param("IO1OUTPUT"), "9");
        EXPECT_EQ(Param("IO1DURATION"), c.point1Driven ? "70" : "80");
        EXPECT_EQ(Param("IO2CFG"), "1");
    }
}
