// The serial port page for both ports: load and save, values no button or
// item stands for, the guard, the time-out check, the message node against
// the window's tree rebuild, and the page's texts.
#include "model/globals.h"
#include "output_fixture.h"
#include "pages/output/frmserialcomm.h"
#include "paramset_fill.h"
#include "setup_page_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
// Sets with odd but valid values a scanner or a file may hold.
const FixtureSet kSets[] = {
    {"default", {}},
    {"ack/nak, long time-out",
     {{"COMM1FLOW", "3"},
      {"COMM1RETRY", "10"},
      {"COMM1TIMEOUT", "123456"},
      {"COMM2FLOW", "3"},
      {"COMM2TIMEOUT", "00500"}}},
    {"values no control shows as stored",
     {{"COMM1BAUD", "9601"},
      {"COMM1BITS", "8.0"},
      {"COMM1PARITY", "2 "},
      {"COMM1RETRY", "3.9"},
      {"COMM1TYPE", "3"},
      {"MSG0FORMAT", "5"},
      {"COMM2BAUD", "1"},
      {"COMM2STOP", "3"},
      {"COMM2RETRY", "0"},
      {"COMM2TYPE", " -1 "},
      {"MSG1FORMAT", "-1"}}},
    {"message pages", {{"MSG0FORMAT", "2"}, {"MSG1FORMAT", "0"}, {"COMM1TYPE", "1"}, {"COMM2BAUD", "115200"}}},
};

// Returns the index of the first checked button in the group, or -1 when none is checked; the
// tests use it to read which radio button a stored value selected, and -1 means the value had no
// button.
int Checked(const auto& group)
{
    for (int i = 0; i < int(group.size()); ++i) {
        if (group[i]->isChecked())
            return i;
    }
    return -1;
}
} // namespace

// Fixture for one serial page hosted on a KeyTreePageHost, so the tests can compare the nodes the
// page adds or removes at once with what tree.Rebuild() makes from the working set.
class SerialPage : public PageTest<frmSerialComm> {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // Hooks the page up to `tree` once the base setup is done, so the page's node changes land
        // in the tree the tests inspect.
        setPageHost(&tree);
    }
    // Starts from the default set, writes each override over it, then rebuilds the tree, so the
    // tree matches the set before any page is shown.
    void Use(const Values& values) override
    {
        ASSERT_TRUE(LoadDefaultPam(gParams));
        for (const auto& v : values)
            SetParam(v.first, v.second);
        tree.Rebuild();
    }
    // Deletes the current page first, so the Show that follows creates a new page that loads the
    // new set; port 1 shows as "COM1" and port 2 as "COM2".
    void Reshow(int port, const Values& values)
    {
        delete page.data();
        Use(values);
        Show(QStringLiteral("COM%1").arg(port));
    }
    KeyTreePageHost tree;
};

// Both ports; the tree is the window's, so a node the load moved would be
// moved back by the rebuild that follows the leave.
struct SerialSets : SerialPage {
    // Supplies the shared SetupPage suite with the four sets and two views; ShowSet maps view 0 to
    // port 1 and view 1 to port 2.
    static const auto& Sets() { return kSets; }
    static QStringList Views() { return {"port 1", "port 2"}; }
    void ShowSet(int view, const Values& values) { Reshow(view + 1, values); }
    RecordingPageHost& Host() { return tree; }
    QStringList TreeNodes() const { return tree.Modify(); }
};
// Runs every SetupPage test for each port with each set in kSets.
INSTANTIATE_TYPED_TEST_SUITE_P(SerialPage, SetupPage, SerialSets);

TEST_F(SerialPage, ShowsTheStoredValuesOfItsPort)
{
    // Set 2 on port 1: the "9601" rate has no button and leaves every rate unchecked; "8.0" still
    // checks the 8-bit button; "3.9" shows retry item "3".
    Reshow(1, kSets[2].values);
    EXPECT_EQ(page->Port(), "1");
    EXPECT_EQ(page->lableTitle->text(), "Serial port 1");
    EXPECT_EQ(Checked(page->optBaudRate0), -1); // 9601: no rate
    EXPECT_EQ(Checked(page->optDataBits0), 1);
    EXPECT_EQ(Checked(page->optParity0), 2); // Odd, the lowest button
    EXPECT_EQ(page->cboComRetryCnt0->currentText(), "3");
    EXPECT_EQ(page->cboMode->currentText(), "RS-422");        // 3 mod 2
    EXPECT_EQ(page->cboMsg->currentText(), "Custom Message"); // 5 mod 5
    EXPECT_EQ(page->ComTmOutTxt0->text(), "1000");

    // The same set on port 2 reads the COMM2 and MSG1 names: rate "1" and stop "3" check nothing;
    // retry "0", type " -1 " and format "-1" select no item, yet the load goes on.
    Reshow(2, kSets[2].values);
    EXPECT_EQ(page->Port(), "2");
    EXPECT_EQ(page->lableTitle->text(), "Serial port 2");
    EXPECT_EQ(Checked(page->optBaudRate0), -1);
    EXPECT_EQ(Checked(page->optStopBits0), -1);
    EXPECT_EQ(Checked(page->optDataBits0), 1);
    EXPECT_EQ(page->cboComRetryCnt0->currentIndex(), -1); // "0"
    EXPECT_EQ(page->cboMode->currentIndex(), -1);         // -1 selects nothing
    EXPECT_EQ(page->cboMsg->currentIndex(), -1);

    // The time-out box shows the stored text as it is, leading zeros included, and flow "3" checks
    // the ACK/NAK button.
    Reshow(2, kSets[1].values);
    EXPECT_EQ(Checked(page->optFlowCtrl0), 3);
    EXPECT_EQ(page->ComTmOutTxt0->text(), "00500");
    EXPECT_EQ(Checked(page->optBaudRate0), 5); // COMM2BAUD 9600 of the default set
}

TEST_F(SerialPage, AStoredRateNoButtonStandsForIsKeptUntilTheUserPicksOne)
{
    // The stop value "0" has no button either; leaving without a pick must write neither name.
    Reshow(1, {{"COMM1BAUD", "9601"}, {"COMM1STOP", "0"}});
    EXPECT_EQ(Checked(page->optBaudRate0), -1);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("COMM1BAUD"), "9601"); // never "300"
    EXPECT_EQ(Param("COMM1STOP"), "0");

    Reshow(1, {{"COMM1BAUD", "9601"}});
    // Button 9 is the 115200 rate, so a click replaces the stored "9601".
    page->optBaudRate0[9]->click();
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("COMM1BAUD"), "115200");
}

TEST_F(SerialPage, PickingTheItemAnOddValueIsShownAsStoresIt)
{
    // The user moves off the item shown and back, with the keys, or clicks
    // the button shown: the pick is stored though the item is the one shown.
    struct Case {
        const char* name;
        const char* stored;
        std::function<void(frmSerialComm*)> act;
        const char* saved;
    } cases[] = {
        {"MSG0FORMAT", "5", [](auto* p) { KeyPick(p->cboMsg, 1); KeyPick(p->cboMsg, 0); }, "0"},
        {"COMM1TYPE", "3", [](auto* p) { KeyPick(p->cboMode, 0); KeyPick(p->cboMode, 1); }, "1"},
        {"COMM1RETRY", "3.9",
         [](auto* p) { KeyPick(p->cboComRetryCnt0, 3); KeyPick(p->cboComRetryCnt0, 2); }, "3"},
        {"COMM1BITS", "8.0", [](auto* p) { QTest::mouseClick(p->optDataBits0[1], Qt::LeftButton); }, "8"},
        {"COMM1BAUD", "9600x", [](auto* p) { QTest::mouseClick(p->optBaudRate0[5], Qt::LeftButton); }, "9600"},
    };
    // Each case also stores COMM1FLOW "3" (ACK/NAK), the only flow value for which the retry and
    // time-out frames are shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.stored);
        Reshow(1, {{c.name, c.stored}, {"COMM1FLOW", "3"}});
        // Only a successful load lets the page write at all (see the load-failure test), so this
        // guard keeps a failed load from hiding the point of the case.
        ASSERT_TRUE(page->LastLoadSucceeded());
        c.act(page);
        ASSERT_TRUE(Leave());
        // Only the picked name changes: the values the page merely loaded are not written back.
        // For example, retry "3.9" shows as "3"; moving to "4" and back writes "3".
        EXPECT_EQ(ChangedNames(), QStringList{c.name});
        EXPECT_EQ(Param(c.name), c.saved);
    }
    // Custom Message picked from the list for a stored "5", where it shows
    // already: its message page is offered at once, and the tree rebuild
    // after the save keeps it.
    Reshow(1, {{"MSG0FORMAT", "5"}});
    // A stored "5" has no message page (StoredFormatHasMessagePage("5") is false), so Message0 is
    // not yet placed after SerialComm1.
    EXPECT_NE(tree.OptionTree().KeyAfter("SerialComm1"), "Message0");
    ListPick(page->cboMsg, 0);
    EXPECT_EQ(tree.OptionTree().KeyAfter("SerialComm1"), "Message0");
    EXPECT_EQ(tree.tree.TextOf("Message0"), "Message Definition - Port#1");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(tree.OptionTree().KeyAfter("SerialComm1"), "Message0");
}

TEST_F(SerialPage, ANameThatOccursTwiceShowsTheLaterEntryAndAPickWritesEveryEntry)
{
    struct Case {
        const char* first;
        const char* later;
        int shown; // the button shown
    } cases[] = {{"9600", "19200", 6}, {"19200", "9600", 5}, {"9600", "9601", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + ", then " + c.later);
        // The second entry is added to the set after Use has built it, so Show loads a set that
        // holds COMM1BAUD twice.
        delete page.data();
        Use({{"COMM1BAUD", c.first}});
        AddEntry(gParams, "COMM1BAUD", c.later);
        Show("COM1");
        ASSERT_TRUE(page->LastLoadSucceeded());
        // In the third case the later "9601" has no button, and button 5 (the earlier 9600) is the
        // one checked.
        EXPECT_EQ(Checked(page->optBaudRate0), c.shown);
        ExpectLeaveReloadAndSaveChangeNothing();
        QTest::mouseClick(page->optBaudRate0[c.shown], Qt::LeftButton);
        ASSERT_TRUE(Leave());
        // Clicking the shown button writes its rate to both entries, not only to the one shown.
        const QString rate = page->optBaudRate0[c.shown]->text();
        EXPECT_EQ(EntryValues(gParams, "COMM1BAUD"), QStringList({rate, rate}));
        // Button 2 is 1200; the pick again reaches both entries.
        QTest::mouseClick(page->optBaudRate0[2], Qt::LeftButton);
        ASSERT_TRUE(Leave());
        EXPECT_EQ(EntryValues(gParams, "COMM1BAUD"), QStringList({"1200", "1200"}));
    }
}

TEST_F(SerialPage, SavesWhatTheUserChangedUnderItsPortsNames)
{
    // Port p writes COMMpXXX and MSG(p-1)FORMAT, so port 1 writes MSG0FORMAT and port 2 writes
    // MSG1FORMAT.
    for (int port : {1, 2}) {
        SCOPED_TRACE(port);
        Reshow(port, {});
        // Item 1 is "RS-422", saved as "1"; button 6 is 19200; data-bit button 0 is 7 bits; parity
        // button 1 (Even) saves "1"; stop button 1 saves "2"; retry item 9 saves "10".
        Pick(page->cboMode, 1);
        page->optBaudRate0[6]->click();
        page->optDataBits0[0]->click();
        page->optParity0[1]->click();
        page->optStopBits0[1]->click();
        page->optFlowCtrl0[3]->click();
        Pick(page->cboComRetryCnt0, 9);
        page->ComTmOutTxt0->setText("2500");
        Pick(page->cboMsg, 3);
        ASSERT_TRUE(Leave());
        const QString n = QString::number(port);
        const QList<QPair<QString, QString>> expected = {
            {"COMM" + n + "TYPE", "1"},
            {"COMM" + n + "BAUD", "19200"},
            {"COMM" + n + "BITS", "7"},
            {"COMM" + n + "PARITY", "1"},
            {"COMM" + n + "STOP", "2"},
            {"COMM" + n + "FLOW", "3"},
            {"COMM" + n + "RETRY", "10"},
            {"COMM" + n + "TIMEOUT", "2500"},
            {QStringLiteral("MSG%1FORMAT").arg(port - 1), "3"},
        };
        QStringList names;
        for (const auto& e : expected) {
            EXPECT_EQ(Param(e.first), e.second) << e.first.toStdString();
            names << e.first;
        }
        // Compares whole lists, so the page must write these nine names and no others, in exactly
        // the order listed.
        EXPECT_EQ(ChangedNames(), names);
    }
}

TEST_F(SerialPage, AValueItsListCannotShowFailsTheLoadAndSurvives)
{
    // The load stops at the bad value: what came before shows, the rest keep
    // their design state and none of them is written, whatever the user does.
    struct Case {
        const char* name;
        const char* stored;
    } cases[] = {{"COMM1TYPE", ""},    {"COMM1TYPE", "RS232"}, {"COMM1RETRY", "11"},
                 {"COMM1RETRY", "-1"}, {"MSG0FORMAT", "-2"},   {"MSG0FORMAT", "-4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.stored);
        // The OK answer is queued before the load, because the error box appears during Show.
        dialogs.answer(MsgResult::Ok);
        Reshow(1, {{c.name, c.stored}, {"COMM1FLOW", "3"}});
        // Exactly one box, even though the load stops partway through.
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].text, "Error loading values.");
        EXPECT_EQ(dialogs.shown()[0].title, "Quorin");
        EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Critical);
        dialogs.clear();
        EXPECT_FALSE(page->LastLoadSucceeded());
        // The user edits everything the page shows.
        Pick(page->cboMode, 0);
        page->optFlowCtrl0[1]->click();
        Pick(page->cboComRetryCnt0, 4);
        page->ComTmOutTxt0->setText("777");
        Pick(page->cboMsg, 4);
        ASSERT_TRUE(Leave());
        // The value the load could not show stays stored as it was, whatever the user picked.
        EXPECT_EQ(Param(c.name), c.stored);
        // The time-out loads before the format, after the type and the retry count.
        EXPECT_EQ(Param("COMM1TIMEOUT"), QString(c.name) == "MSG0FORMAT" ? "777" : "1000");
        EXPECT_EQ(Param("MSG0FORMAT"), QString(c.name) == "MSG0FORMAT" ? c.stored : "1");
        // The flow control loads before the retry count and the format.
        EXPECT_EQ(Param("COMM1FLOW"), QString(c.name) == "COMM1TYPE" ? "3" : "1");
    }
}

// FillSet replaces the working set with just these entries, so only the rate and port 1's format
// exist among the port's names.
TEST_F(SerialPage, ASetWithoutThePortsParametersLoadsAndWritesNothingForThem)
{
    // A short set (an older scanner, a hand-made file): what it lacks is
    // passed over, not an error.
    FillSet(gParams, {{"SCANARMREV", "42"}, {"COMM1BAUD", "19200"}, {"MSG0FORMAT", "0"}});
    tree.Rebuild();
    Show("COM1");
    EXPECT_TRUE(page->LastLoadSucceeded());
    // The stored 19200 checks button 6; the missing type and retry count select nothing, and no
    // dialog appears.
    EXPECT_EQ(Checked(page->optBaudRate0), 6);
    EXPECT_EQ(page->cboMode->currentIndex(), -1);
    EXPECT_EQ(page->cboComRetryCnt0->currentIndex(), -1);
    // The mode pick has no COMM1TYPE to write to, and the count check shows the save does not add
    // one.
    Pick(page->cboMode, 1);
    page->optBaudRate0[0]->click();
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("COMM1BAUD"), "300");
    EXPECT_EQ(gParams.Count, 4); // nothing added
    EXPECT_EQ(dialogs.texts(), QStringList{});
}

TEST_F(SerialPage, AnEmptyWorkingSetClearsAndDisablesTheInputs)
{
    // With an empty set the load fails, so the error box is answered in advance.
    ClearParamSet(gParams);
    dialogs.answer(MsgResult::Ok);
    Show("COM1");
    EXPECT_EQ(dialogs.texts(), QStringList{"Error loading values."});
    for (auto* b : page->findChildren<QRadioButton*>()) {
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    }
    EXPECT_FALSE(page->cboMode->isEnabled());
    EXPECT_FALSE(page->cboMsg->isEnabled());
    EXPECT_FALSE(page->cboComRetryCnt0->isEnabled());
    // The retry list shows its first item "1" while disabled, and the time-out box is emptied.
    EXPECT_EQ(page->cboComRetryCnt0->currentText(), "1");
    EXPECT_FALSE(page->ComTmOutTxt0->isEnabled());
    EXPECT_EQ(page->ComTmOutTxt0->text(), "");
    // The navigation frame stays enabled, so the user can still leave; Leave then writes nothing
    // into the empty set.
    EXPECT_TRUE(page->fraNavigate->isEnabled());
    ASSERT_TRUE(Leave());
    EXPECT_EQ(gParams.Count, 0);
}

TEST_F(SerialPage, TheTimeOutCheckMessagesAndWhatTheBoxKeeps)
{
    Reshow(1, {{"COMM1FLOW", "3"}});
    // Each triple is the text typed, the message expected on leaving (nullptr for none) and the
    // text left in the box; the accepted range is 100 to 30000, and a rejected entry is reset to
    // "10000".
    ExpectFocusChecks(dialogs, page->ComTmOutTxt0, {
        {"50", "50 is out of range.", "10000"},
        {"", " is out of range.", "10000"},
        {"abc", "abc is out of range.", "10000"},
        {"30001", "30001 is out of range.", "10000"},
        {"99.9", "99.9 is out of range.", "10000"},
        {"100", nullptr, "100"},
        {"30000", nullptr, "30000"},
        {"2500ms", nullptr, "2500ms"},
    });
    // A disabled box is not checked.
    page->ComTmOutTxt0->setText("5");
    page->ComTmOutTxt0->setEnabled(false);
    dialogs.clear();
    // "5" would fail the range check if the box were enabled.
    LeaveBox(page->ComTmOutTxt0);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(SerialPage, TheTimeOutBoxShowsOneBoxWhenTheFocusMovesWhileItIsOpen)
{
    Reshow(1, {{"COMM1FLOW", "3"}});
    QStringList shown;
    // While the box is open the focus leaves the time-out box again (the box
    // closing, the user clicking about): no second box, no loop.
    setDialogResponder([&](const DialogRequest& r) {
        shown << r.text;
        // Re-leaves the box up to four more times while a box is open; a page that opened a box
        // each time would leave up to five texts in `shown`, and the bound also keeps this
        // responder from looping forever.
        if (shown.size() < 5)
            LeaveBox(page->ComTmOutTxt0, Qt::OtherFocusReason);
        return DialogAnswer{};
    });
    page->ComTmOutTxt0->setText("7");
    LeaveBox(page->ComTmOutTxt0);
    EXPECT_EQ(shown, QStringList{"7 is out of range."});
    EXPECT_EQ(page->ComTmOutTxt0->text(), "10000");
    // A box taking the focus is not the user leaving the time-out box.
    page->ComTmOutTxt0->setText("8");
    LeaveBox(page->ComTmOutTxt0, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(SerialPage, TypingIsLimitedButALongStoredTimeOutStaysWhole)
{
    // A stored time-out longer than the typing limit is shown and saved whole.
    Reshow(1, {{"COMM1FLOW", "3"}, {"COMM1TIMEOUT", "1234567"}});
    EXPECT_EQ(page->ComTmOutTxt0->text(), "1234567");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("COMM1TIMEOUT"), "1234567");
    Reshow(1, {{"COMM1FLOW", "3"}, {"COMM1TIMEOUT", ""}});
    // Typing from an empty box stops after five characters.
    QTest::keyClicks(page->ComTmOutTxt0, "1234567");
    EXPECT_EQ(page->ComTmOutTxt0->text(), "12345");
}

TEST_F(SerialPage, AckNakShowsTheRetryAndTimeOutFramesAndHiddenValuesAreStillSaved)
{
    Reshow(1, {});
    // With the default flow control, the retry frame is hidden.
    EXPECT_TRUE(page->ReTryCntFrame->isHidden());
    page->optFlowCtrl0[3]->click();
    EXPECT_FALSE(page->ReTryCntFrame->isHidden());
    EXPECT_FALSE(page->TmOutFrame->isHidden());
    // Retry item 6 is saved as "7"; the values picked while the frames were shown are written even
    // after the frames are hidden again.
    Pick(page->cboComRetryCnt0, 6);
    page->ComTmOutTxt0->setText("400");
    page->optFlowCtrl0[2]->click();
    EXPECT_TRUE(page->ReTryCntFrame->isHidden());
    EXPECT_TRUE(page->TmOutFrame->isHidden());
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("COMM1FLOW"), "2");
    EXPECT_EQ(Param("COMM1RETRY"), "7");
    EXPECT_EQ(Param("COMM1TIMEOUT"), "400");
}

// Pure rules, tested without a page.
TEST(SerialRules, MessagePageAndPortRules)
{
    struct StoredCase {
        const char* stored;
        bool hasPage;
    } stored[] = {{"0", true}, {"2", true}, {"1", false}, {"5", false}, {"00", false}, {"2 ", false}, {"", false}};
    // Only the exact texts "0" and "2" have a message page; "00", "2 " and the empty text do not.
    for (const StoredCase& c : stored)
        EXPECT_EQ(StoredFormatHasMessagePage(c.stored), c.hasPage) << c.stored;
    struct PortCase {
        const char* from;
        const char* port;
    } ports[] = {{"COM1", "1"}, {"COM2", "2"}, {"SerialComm2", "2"}, {"COM9", "2"}, {"COM0", "1"}, {"", "1"}};
    // "1" and "2" map to themselves, a higher digit gives "2", and "0" or an empty text gives "1".
    for (const PortCase& c : ports)
        EXPECT_EQ(SerialPortDigit(c.from), c.port) << c.from;
    struct RetryCase {
        const char* stored;
        std::optional<int> index;
    } retries[] = {{"1", 0},
                   {"10", 9},
                   {"0", -1},
                   {"3.9", 2},
                   {"", -1},
                   {"x", -1},
                   {"10.5", 9},
                   {"11", std::nullopt},
                   {"-0.5", std::nullopt}};
    // Retry values are truncated to 1..10 and mapped to items 0..9 ("3.9" gives 2, "10.5" gives
    // 9); "0", "" and "x" select nothing, while "11" and "-0.5" give no index, the case that fails
    // the load.
    for (const RetryCase& c : retries)
        EXPECT_EQ(RetryIndex(c.stored), c.index) << c.stored;
    // The frames are shown only for flow control 3 (ACK/NAK).
    for (int f = 0; f < 5; ++f)
        EXPECT_EQ(AckNakFramesShown(f), f == 3);
}

TEST_F(SerialPage, FormatPicksMoveTheMessageNodeAsTheTreeRebuildWill)
{
    // Every stored format, every pick, both ports: the node the page adds or
    // removes at once is the node the window's rebuild keeps after the page saved.
    for (int port : {1, 2}) {
        // Two ports times six stored formats times five picks: 60 combinations.
        for (const char* stored : {"0", "1", "2", "3", "4", "5"}) {
            for (int pick = 0; pick < 5; ++pick) {
                SCOPED_TRACE(QStringLiteral("port %1 stored %2 pick %3").arg(port).arg(stored).arg(pick).toStdString());
                Reshow(port, {{QStringLiteral("MSG%1FORMAT").arg(port - 1), stored}});
                // The tree the page left after loading must already be what a rebuild makes from
                // the stored set.
                const QStringList atShow = tree.Modify();
                tree.Rebuild();
                EXPECT_EQ(tree.Modify(), atShow);
                Pick(page->cboMsg, pick);
                // A pick is stored, also of the item a stored "5" is shown as.
                const bool hasPage = pick == 0 || pick == 2; // Custom Message, User defined Message
                const QString key = QStringLiteral("Message%1").arg(port - 1);
                EXPECT_EQ(tree.OptionTree().KeyAfter(QStringLiteral("SerialComm%1").arg(port)) == key, hasPage);
                const QStringList afterPick = tree.Modify();
                ASSERT_TRUE(Leave());
                // The leave ends with the window's rebuild, and the tree it makes must equal the
                // one the page produced at the pick.
                EXPECT_EQ(tree.calls.last(), "UpdateOptionTree");
                EXPECT_EQ(tree.Modify(), afterPick);
            }
        }
    }
}

TEST_F(SerialPage, UserDefinedOnPort2AddsItsNodeDirectlyBehindThePort)
{
    Reshow(2, {});
    const QStringList before = tree.Modify();
    ASSERT_TRUE(before.contains("SerialComm2"));
    // Item 2, User defined Message, adds Message1 directly after SerialComm2.
    Pick(page->cboMsg, 2);
    EXPECT_EQ(tree.OptionTree().KeyAfter("SerialComm2"), "Message1");
    EXPECT_EQ(tree.tree.TextOf("Message1"), "Message Definition - Port#2");
    EXPECT_EQ(page->lblMsgDesc->text(), "Use the Message Definition form to specify your message format.");
    // Standard Message (item 1) removes the node again, giving back the tree as it was at the
    // show.
    Pick(page->cboMsg, 1);
    EXPECT_EQ(tree.Modify(), before);
    // Reset goes back to the stored format and its node.
    Pick(page->cboMsg, 0);
    page->cmdReset->click();
    // The stored format is the default's Standard Message (item 1), so Reset removes the node that
    // item 0 added.
    EXPECT_EQ(page->cboMsg->currentIndex(), 1);
    EXPECT_EQ(tree.Modify(), before);
}

// A set loaded while the port-2 page is shown may take the port's node away
// and leave its message node behind: a pick then leaves the tree as it is,
// and the rebuild when the page is left takes the message node away.
TEST_F(SerialPage, APickOnAPortWhoseNodeIsGoneLeavesTheTreeToTheRebuild)
{
    Reshow(2, {{"MSG1FORMAT", "2"}});
    ASSERT_EQ(tree.OptionTree().KeyAfter("SerialComm2"), "Message1");
    // SCANEXPAND "0" makes the rebuild drop SerialComm2 while Message1 remains.
    SetParam("SCANEXPAND", "0");
    tree.Rebuild();
    // Reloads the shown page from the changed set, as a retrieve would.
    ASSERT_TRUE(page->LoadFormValues());
    const QStringList loaded = tree.Modify();
    ASSERT_FALSE(loaded.contains("SerialComm2"));
    ASSERT_TRUE(loaded.contains("Message1"));
    Pick(page->cboMsg, 1);
    EXPECT_EQ(tree.Modify(), loaded);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("MSG1FORMAT"), "1");
    // The pick was saved as "1", and the rebuild after the leave removed Message1.
    EXPECT_FALSE(tree.Modify().contains("Message1"));
}

TEST_F(SerialPage, TextsAsTheUserReadsThem)
{
    // Creates the page without loading, so the design-time texts show, such as the "#0" title.
    Create();
    EXPECT_EQ(ComboItems(page->cboMode), (QStringList{"RS-232", "RS-422"}));
    EXPECT_EQ(ComboItems(page->cboMsg), (QStringList{"Custom Message", "Standard Message", "User defined Message",
                                                "MUX (HPZ) Message", "Direct HPZ Message"}));
    EXPECT_EQ(ComboItems(page->cboComRetryCnt0), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(page->lableTitle->text(), "Serial port #0");
    EXPECT_EQ(page->lblMsgDesc->text(), "Standard message format is to precede the bar code with a <STX> character "
                                        "and follow it with a <CR><LF>.");
    const QList<QPair<QString, QString>> titles = {
        {"FrameMode", "Mode"},
        {"FrameDataBits", "Data Bits"},
        {"FrameStopBits", "Stop Bits"},
        {"ReTryCntFrame", "Retry count"},
        {"FramePC_BaudRate", "Baud Rate(Bits/Sec)"},
        {"FrameParity", "Parity"},
        {"FlowCtlFrame", "Flow Control"},
        {"TmOutFrame", "TimeOut(ms)"},
        {"MsgFmtFrame", "Message Format"},
    };
    // Ctl finds a control by its object name; the buttons below use an index in parentheses.
    for (const auto& t : titles)
        EXPECT_EQ(Ctl<QGroupBox>(t.first)->title(), t.second);
    const QList<QPair<QString, QString>> buttons = {
        {"optDataBits0(0)", "&7 Bits"},  {"optDataBits0(1)", "&8 Bits"},  {"optStopBits0(0)", "&1 Bit"},
        {"optStopBits0(1)", "&2 Bits"},  {"optParity0(0)", "&None"},      {"optParity0(1)", "E&ven"},
        {"optParity0(2)", "&Odd"},       {"optFlowCtrl0(0)", "Non&e"},    {"optFlowCtrl0(1)", "&Xon/Xoff"},
        {"optFlowCtrl0(2)", "&RTS/CTS"}, {"optFlowCtrl0(3)", "&ACK/NAK"}, {"optBaudRate0(0)", "300"},
        {"optBaudRate0(5)", "9600"},     {"optBaudRate0(9)", "115200"},
    };
    for (const auto& b : buttons)
        EXPECT_EQ(Ctl<QRadioButton>(b.first)->text(), b.second);
    EXPECT_EQ(page->lblTmOutHint->text(), "(100-30,000ms)");
    // Compares only the horizontal part of the alignment.
    EXPECT_EQ(page->ComTmOutTxt0->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Parity top to bottom None, Even, Odd; rates in two columns of five.
    EXPECT_LT(page->optParity0[0]->y(), page->optParity0[1]->y());
    EXPECT_LT(page->optParity0[1]->y(), page->optParity0[2]->y());
    EXPECT_EQ(page->optBaudRate0[5]->y(), page->optBaudRate0[0]->y());
    EXPECT_GT(page->optBaudRate0[5]->x(), page->optBaudRate0[4]->x());

    struct Desc {
        int pick;
        const char* text;
    } descs[] = {
        {0, "If you ordered custom software from Velbrook, this selection will enable any custom messaging."},
        {1, "The standard message format is to precede the barcode with a <STX> character and follow it with a "
            "<CR><LF>."},
        {2, "Use the Message Definition form to specify your message format."},
        {3, "MUX message format (also know as HPZ message format) is for compatibility with other Velbrook "
            "products."},
        {4, "MUX message format (also know as HPZ message format) is for compatibility with other Velbrook "
            "products."}, // Direct HPZ keeps the text shown
    };
    // The page is shown and loaded before the picks, so each pick's description replaces the
    // loaded one.
    Show("COM1");
    for (const Desc& d : descs) {
        Pick(page->cboMsg, d.pick);
        EXPECT_EQ(page->lblMsgDesc->text(), d.text) << d.pick;
    }
}

TEST_F(SerialPage, NoTextIsClippedAndNothingOverlaps)
{
    Show("COM1");
    EXPECT_EQ(ClippedTexts(page, "serial page"), QStringList{});
    // Each frame must end within 640 pixels and above the navigation frame; its direct children
    // must lie inside it and must not overlap one another.
    for (QGroupBox* frame : page->findChildren<QGroupBox*>()) {
        EXPECT_LE(frame->geometry().right(), 640) << frame->objectName().toStdString();
        EXPECT_LE(frame->geometry().bottom(), page->fraNavigate->y()) << frame->objectName().toStdString();
        const auto kids = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* w : kids) {
            EXPECT_TRUE(frame->rect().contains(w->geometry())) << w->objectName().toStdString();
            for (QWidget* o : kids)
                EXPECT_TRUE(w == o || !w->geometry().intersects(o->geometry()))
                    << w->objectName().toStdString() << " " << o->objectName().toStdString();
        }
    }
    // The longest description fits its label.
    Pick(page->cboMsg, 3);
    // heightForWidth at the label's current width gives the height the wrapped text needs; it must
    // not exceed the label's height.
    EXPECT_LE(page->lblMsgDesc->heightForWidth(page->lblMsgDesc->width()), page->lblMsgDesc->height());
    Pick(page->cboMsg, 0);
    // The Custom Message text is checked as well.
    EXPECT_LE(page->lblMsgDesc->heightForWidth(page->lblMsgDesc->width()), page->lblMsgDesc->height());
}
