// The network settings page on its own: round trips by revision and switch,
// what it shows, what the user's edits store, the failed-load guard, values
// its lists cannot show, the client-count limit, the field checks and the
// texts.
#include "common/dialogs.h"
#include "network_fixture.h"
#include "pages/output/frmnetworksettings.h"
#include "setup_page_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {
// Named sets for the shared setup-page suite, which reaches them through NetworkSets::Sets;
// ShowsTheSet also reuses entries 1 to 3 by index, so reordering or inserting sets changes what
// those checks read.
const FixtureSet kSets[] = {
    {"default", {}},
    {"revision 29",
     {{"SCANARMREV", "29"},
      {"NETHOSTTYPE1", "2"},
      {"NETHOSTTYPE2", "junk"},
      {"NETSLAVES", "3"},
      {"NETRECONTIME1", "77"}}},
    {"revision 30, EtherNet/IP",
     {{"SCANARMREV", "30"},
      {"NETHOSTTYPE1", "3"},
      {"NETHOSTTYPE2", "2"},
      {"MSG2FORMAT", "2"},
      {"MSG3FORMAT", "0"},
      {"NETSLAVES", "8"},
      {"NETLINKCFG", "4"},
      {"NETHOST2IP1", "10"}}},
    {"Kelt Monitor on port 2",
     {{"SYSKMCONFIG", "1"},
      {"NETHOSTTYPE2", "1"},
      {"MSG3FORMAT", "5"},
      {"NETHOSTPORT2", "5000"},
      {"NETHOST2IP4", "7"}}},
    {"odd stored values",
     {{"NETIPADDR4", "300"},
      {"NETLINKCFG", "0"},
      {"NETSETUPPORT", "0123456"},
      {"NETHOST1IP1", "010"},
      {"MSG2FORMAT", "1.7"},
      {"NETSLAVES", "2.9"},
      {"NETRECONTIME1", "123456"},
      {"NETMASK1", " 255 "},
      {"NETHOSTTYPE1", " 1 "},
      {"SYSMAXCLIENT", "4000000000"}}},
};
} // namespace

// Fixture for single-page tests; host and page come from NetPageTest, and Reshow, Leave and Pick
// drive the page the way the window would.
class NetworkPage : public NetPageTest<frmNetworkSettings> {
protected:
    // The nodes after "NetworkSettings" up to the next fixed node.
    QStringList NetworkNodes() const
    {
        // host.Modify() yields the option tree's node names in order; only the span that belongs
        // to this page is kept.
        const QStringList nodes = host.Modify();
        QStringList out;
        // If "NetworkSettings" is absent, indexOf gives -1 and the scan starts at node 0, so a
        // missing page node shows up as extra names rather than an empty list.
        for (int i = nodes.indexOf("NetworkSettings") + 1; i < nodes.size(); ++i) {
            // "TriggerRelays" is the end marker and is excluded; without it every name up to the
            // end of the tree is collected.
            if (nodes[i] == "TriggerRelays")
                break;
            out << nodes[i];
        }
        return out;
    }
};

// Adapts the page fixture to the typed SetupPage suite, which calls Sets() for its data and
// ExpectAfterRoundTrips after each round trip.
struct NetworkSets : NetworkPage {
    static const auto& Sets() { return kSets; }
    // Leaving brings the tree up to date.
    void ExpectAfterRoundTrips() { EXPECT_TRUE(host.calls.contains("UpdateOptionTree")); }
};
// Runs every SetupPage test once for this page under the NetworkPage prefix.
INSTANTIATE_TYPED_TEST_SUITE_P(NetworkPage, SetupPage, NetworkSets);

TEST_F(NetworkPage, ShowsTheSet)
{
    Reshow({});
    EXPECT_EQ(page->NetAddrTxt[0]->text(), "192");
    EXPECT_EQ(page->NetAddrTxt[3]->text(), "100");
    EXPECT_EQ(page->NetSetupPortTxt->text(), "2001");
    EXPECT_EQ(page->cboMsg[0]->currentText(), "Standard Message");
    EXPECT_EQ(page->cboType[0]->currentText(), "TCP/IP Server");
    EXPECT_TRUE(page->cboType[0]->isEnabled());
    // The list holds every count from 0 to the limit, so a limit of 8 gives 9 entries; each item
    // is padded with a leading space, as in " 8".
    EXPECT_EQ(page->cboSlaveCnt->count(), 9); // SYSMAXCLIENT 8
    EXPECT_EQ(page->cboSlaveCnt->itemText(8), " 8");
    EXPECT_EQ(page->cboSlaveCnt->currentText(), " 0");
    EXPECT_EQ(page->cboEthernetLink->currentText(), "10Mbps/Full Duplex");
    EXPECT_FALSE(page->NetHostPort1Txt->isHidden());
    EXPECT_TRUE(page->txtReconnectTime[0]->isHidden());
    EXPECT_TRUE(page->txtHost1Addr[0]->isHidden());
    EXPECT_TRUE(page->lblKeltMonitor->isHidden());

    // Revision 29 forces both type lists to index 0 and disables them, even with NETHOSTTYPE1 at 2
    // and the unparsable "junk" for port 2; the stored reconnect time 77 is not shown, and the
    // limit of 3 gives 4 entries with NETSLAVES 3 at index 3.
    Reshow(kSets[1].values); // 29: no host types, client count 0 to 3
    EXPECT_EQ(page->cboType[0]->currentIndex(), 0);
    EXPECT_EQ(page->cboType[1]->currentIndex(), 0);
    EXPECT_FALSE(page->cboType[0]->isEnabled());
    EXPECT_FALSE(page->cboType[1]->isEnabled());
    EXPECT_EQ(page->txtReconnectTime[0]->text(), "");
    EXPECT_EQ(page->cboSlaveCnt->count(), 4);
    EXPECT_EQ(page->cboSlaveCnt->currentIndex(), 3);

    // Type 3 on port 1 hides the port, reconnect and remote fields, while UDP on port 2 keeps the
    // remote address but hides the reconnect time; NETLINKCFG 4 maps to list index 1.
    Reshow(kSets[2].values); // 30, EtherNet/IP on port 1, UDP on port 2
    EXPECT_EQ(page->cboType[0]->currentText(), "EtherNet/IP");
    for (QWidget* w : std::initializer_list<QWidget*>{page->lblPortNo[0], page->NetHostPort1Txt, page->lblReconnect[0],
                                                      page->txtReconnectTime[0], page->lblRemIP[0], page->lblDot1[0]})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(page->txtHost2Addr[0]->isHidden());
    EXPECT_TRUE(page->txtReconnectTime[1]->isHidden());
    EXPECT_EQ(page->txtHost2Addr[0]->text(), "10");
    EXPECT_EQ(page->cboEthernetLink->currentText(), "10Mbps/Half Duplex");
    // With EtherNet/IP chosen, the page's part of the tree gains an EIP node ahead of the two
    // message nodes.
    EXPECT_EQ(NetworkNodes(), (QStringList{"EIP", "Message2", "Message3"}));

    // Every child of port 2's frame is hidden except the notice, yet MSG3FORMAT 5, past the last
    // of the five formats, does not fail the load as it would without the Kelt Monitor.
    Reshow(kSets[3].values); // Kelt Monitor: the notice in place of port 2
    EXPECT_FALSE(page->lblKeltMonitor->isHidden());
    for (QWidget* w : page->Frame1[1]->findChildren<QWidget*>()) {
        if (w != page->lblKeltMonitor) {
            EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
        }
    }
    EXPECT_EQ(page->cboMsg[1]->currentIndex(), -1); // "5" is neither loaded nor saved
    // The hidden port 2 number is still loaded into its box.
    EXPECT_EQ(page->NetHostPort2Txt->text(), "5000");
}

// Each case starts from a fresh load of its own set, applies one edit and requires that exactly
// the listed parameters change on leaving.
TEST_F(NetworkPage, SavesWhatTheUserEdits)
{
    struct Case {
        const char* what;
        Values set;
        std::function<void(frmNetworkSettings*)> edit;
        Values stored; // afterwards; every other value unchanged
    } cases[] = {
        {"address", {}, [](auto* p) { p->NetAddrTxt[2]->setText("7"); }, {{"NETIPADDR3", "7"}}},
        {"client type with its reconnect time and remote address",
         {},
         [](auto* p) {
             // Index 1 is TCP/IP Client, whose layout shows both the reconnect time and the remote
             // address, so both are written along with the type.
             Pick(p->cboType[1], 1);
             p->txtReconnectTime[1]->setText("30");
             p->txtHost2Addr[3]->setText("9");
         },
         {{"NETHOSTTYPE2", "1"}, {"NETRECONTIME2", "30"}, {"NETHOST2IP4", "9"}}},
        {"EtherNet/IP keeps the port from its hidden box",
         {},
         [](auto* p) {
             // The port is typed before switching to EtherNet/IP; the switch hides the box, but
             // its value is still stored.
             p->NetHostPort1Txt->setText("44818");
             Pick(p->cboType[0], 3);
         },
         {{"NETHOSTTYPE1", "3"}, {"NETHOSTPORT1", "44818"}}},
        {"formats",
         {},
         [](auto* p) {
             Pick(p->cboMsg[0], 2);
             Pick(p->cboMsg[1], 0);
         },
         {{"MSG2FORMAT", "2"}, {"MSG3FORMAT", "0"}}},
        {"client count", {}, [](auto* p) { Pick(p->cboSlaveCnt, 5); }, {{"NETSLAVES", "5"}}},
        {"half duplex", {}, [](auto* p) { Pick(p->cboEthernetLink, 1); }, {{"NETLINKCFG", "4"}}},
        {"full duplex", {{"NETLINKCFG", "4"}}, [](auto* p) { Pick(p->cboEthernetLink, 0); }, {{"NETLINKCFG", "3"}}},
        {"a mode the list cannot show, then picked",
         {{"NETLINKCFG", "0"}},
         [](auto* p) { Pick(p->cboEthernetLink, 0); },
         {{"NETLINKCFG", "3"}}},
        {"revision 29 stores no host type or remote address",
         {{"SCANARMREV", "29"}},
         [](auto* p) {
             // The type list is disabled under revision 29; enabling it here shows that even a
             // picked type and a typed remote address are withheld, while the telnet port still
             // saves.
             p->cboType[0]->setEnabled(true);
             Pick(p->cboType[0], 2);
             p->txtHost1Addr[0]->setText("5");
             p->NetTermPortTxt->setText("2323");
         },
         {{"NETTERMPORT", "2323"}}},
        {"Kelt Monitor: the port 2 format is not the page's",
         {{"SYSKMCONFIG", "1"}, {"MSG3FORMAT", "5"}},
         [](auto* p) { Pick(p->cboMsg[1], 2); },
         {}},
        {"hidden groups are saved",
         {},
         [](auto* p) {
             // These boxes sit in groups that the mode or the client option can hide; their values
             // are written regardless.
             p->MultiAddrTxt3[0]->setText("224");
             p->MultiAddrTxt3[3]->setText("3");
             p->NetSetupPortTxt->setText("3001");
         },
         {{"NETMULTIP1", "224"}, {"NETMULTIP4", "3"}, {"NETSETUPPORT", "3001"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reshow(c.set);
        // Guards against a failed load, which would make the page write nothing and hide the real
        // outcome.
        ASSERT_TRUE(page->LastLoadSucceeded());
        c.edit(page);
        ASSERT_TRUE(Leave());
        // Parameters not named in stored must keep the values the case set up.
        ExpectChangedExactly(c.stored);
    }
}

// Each case puts one value outside its list; the page must report the error, keep the controls
// behind that step as they were and write nothing when left.
TEST_F(NetworkPage, AValueOutsideItsListStopsTheLoadAndNothingAfterItIsWritten)
{
    struct Case {
        Values set;
        bool gatewayLoaded; // the gateway comes before the client count
    } cases[] = {
        {{{"MSG2FORMAT", "5"}}, false},
        {{{"MSG2FORMAT", "-2"}}, false},
        {{{"MSG3FORMAT", "7"}}, false},
        {{{"NETHOSTTYPE1", "4"}}, false},
        {{{"NETHOSTTYPE1", ""}}, false},
        {{{"NETHOSTTYPE1", "x"}}, false},
        {{{"NETHOSTTYPE2", "3"}}, false},
        {{{"NETSLAVES", "9"}}, true},
        {{{"SCANARMREV", "30"}, {"SYSMAXCLIENT", "2"}, {"NETSLAVES", "3"}}, true},
    };
    for (const Case& c : cases) {
        // The label joins the first name with the last value, so the three-value case reads as
        // SCANARMREV=3.
        SCOPED_TRACE(c.set.front().first.toStdString() + "=" + c.set.back().second.toStdString());
        // A new page per case lets the gateway and multicast boxes be prefilled with "1" before
        // the load, which exposes whether the load reached them.
        delete page.data();
        Use(c.set);
        Create();
        for (auto* boxes : {&page->GateWayAddrTxt1, &page->MultiAddrTxt3})
            (*boxes)[0]->setText("1");
        // Queues the answer for the error box the failed load is expected to show.
        dialogs.answer(MsgResult::Ok);
        Show();
        EXPECT_FALSE(page->LastLoadSucceeded());
        EXPECT_EQ(dialogs.texts().last(), "Error loading values.");
        EXPECT_EQ(page->NetAddrTxt[0]->text(), "192"); // loaded before the failing step
        // After it: as it was.
        EXPECT_EQ(page->GateWayAddrTxt1[0]->text(), c.gatewayLoaded ? "0" : "1");
        // Whatever the user does to the controls behind the failing step,
        // leaving keeps the stored values.
        if (!c.gatewayLoaded) {
            page->GateWayAddrTxt1[0]->setText("2");
            page->MultiAddrTxt3[0]->setText("2");
        }
        // These edits touch controls both before and after the failing step; none may reach the
        // stored set.
        Pick(page->cboSlaveCnt, 1);
        Pick(page->cboEthernetLink, 1);
        ASSERT_TRUE(Leave());
        EXPECT_EQ(ChangedNames(), QStringList{});
    }
    // Reset shows the message too; the main window's reload shows nothing.
    dialogs.answer(MsgResult::Ok);
    page->cmdReset_Click();
    const int shown = dialogs.texts().size();
    EXPECT_FALSE(page->LoadFormValues());
    EXPECT_EQ(dialogs.texts().size(), shown);
}

// With no parameters at all the load fails, the page's switchable controls are disabled and
// leaving adds no parameter.
TEST_F(NetworkPage, AnEmptyWorkingSetDisablesTheBoxesAndWritesNothing)
{
    ClearParamSet(gParams);
    dialogs.answer(MsgResult::Ok);
    Show();
    EXPECT_EQ(dialogs.texts(), QStringList{"Error loading values."});
    EXPECT_FALSE(page->NetAddrTxt[0]->isEnabled());
    EXPECT_FALSE(page->cboMsg[1]->isEnabled());
    // The remote address boxes stay enabled, so an edit there is possible, yet the count stays 0
    // after leaving.
    EXPECT_TRUE(page->txtHost1Addr[0]->isEnabled()); // not one of the page's switched controls
    page->txtHost1Addr[0]->setText("1");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(gParams.Count, 0);
}

TEST_F(NetworkPage, AStoredLinkModeTheListCannotShowIsKept)
{
    // Only the values 3 and 4 have list entries; anything else, including empty and non-numeric
    // text, leaves the list unselected, does not fail the load and is written back exactly as
    // stored.
    for (const char* stored : {"0", "1", "2", "5", "abc", "", "4.5"}) {
        SCOPED_TRACE(stored);
        Reshow({{"NETLINKCFG", stored}});
        EXPECT_TRUE(page->LastLoadSucceeded());
        EXPECT_EQ(page->cboEthernetLink->currentIndex(), -1);
        ASSERT_TRUE(Leave());
        EXPECT_EQ(Param("NETLINKCFG"), stored);
    }
    // "04" reads as 4 and so selects Half Duplex at index 1.
    Reshow({{"NETLINKCFG", "04"}}); // the number 4
    EXPECT_EQ(page->cboEthernetLink->currentIndex(), 1);
}

// Revision 29 caps the limit at 3 whatever is stored; otherwise the stored maximum is used. Empty
// or negative gives 0, halves round to even (2.5 gives 2, 3.5 gives 4), anything above 255 gives
// kMaxClientReaders, and trailing letters are ignored, so "12x" gives 12.
TEST(ClientCountLimit, RevisionAndStoredLimit)
{
    struct Case {
        const char* rev;
        const char* max;
        int limit;
    } cases[] = {
        {"29", "8", 3},
        {"30", "8", 8},
        {"42", "", 0},
        {"42", "2.5", 2},
        {"42", "3.5", 4},
        {"42", "-4", 0},
        {"42", "255", 255},
        {"42", "256", kMaxClientReaders},
        {"42", "70000", kMaxClientReaders},
        {"42", "4000000000", kMaxClientReaders},
        {"42", "1e300", kMaxClientReaders},
        {"30abc", "12x", 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClientCountLimit(c.rev, c.max), c.limit) << c.rev << " " << c.max;
}

TEST_F(NetworkPage, AHugeClientLimitBuildsACappedListAndIsKept)
{
    // A limit of 2147483647 builds only kMaxClientReaders + 1 entries, yet the stored 200 is shown
    // and kept unchanged.
    Reshow({{"SYSMAXCLIENT", "2147483647"}, {"NETSLAVES", "200"}});
    EXPECT_TRUE(page->LastLoadSucceeded());
    EXPECT_EQ(page->cboSlaveCnt->count(), kMaxClientReaders + 1);
    EXPECT_EQ(page->cboSlaveCnt->currentText(), " 200");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});

    // A set retrieved while the page is shown brings its own limit.
    SetParam("SYSMAXCLIENT", "2");
    // Loading again while the page is shown rebuilds the list from the new limit: 2 gives entries
    // 0 to 2.
    SetParam("NETSLAVES", "1");
    EXPECT_TRUE(page->LoadFormValues());
    EXPECT_EQ(page->cboSlaveCnt->count(), 3);
    EXPECT_EQ(page->cboSlaveCnt->currentText(), " 1");
}

// HostTypeLayout returns no value outside 0 to 3, which is how the page tells an unknown type from
// a known one.
TEST(HostTypeLayout, WhatEachConnectionTypeShows)
{
    struct Case {
        int type;
        bool any, port, reconnect, remote;
    } cases[] = {{0, true, true, false, false},  {1, true, true, true, true},      {2, true, true, false, true},
                 {3, true, false, false, false}, {-1, false, false, false, false}, {4, false, false, false, false}};
    for (const Case& c : cases) {
        // Type 0 shows only the port, type 1 everything, type 2 port and remote, type 3 nothing
        // beyond the type and format.
        const auto l = HostTypeLayout(c.type);
        ASSERT_EQ(l.has_value(), c.any) << c.type;
        if (!l)
            continue;
        EXPECT_EQ(l->port, c.port) << c.type;
        EXPECT_EQ(l->reconnect, c.reconnect) << c.type;
        EXPECT_EQ(l->remote, c.remote) << c.type;
    }
}

TEST_F(NetworkPage, NothingSelectedLeavesTheBlockAsItWas)
{
    // With -1 no type is selected and HostTypeLayout gives no layout, so the block keeps the
    // layout it was created with and the stored -1 is left alone.
    Reshow({{"NETHOSTTYPE2", "-1"}});
    EXPECT_TRUE(page->LastLoadSucceeded());
    EXPECT_EQ(page->cboType[1]->currentIndex(), -1);
    EXPECT_FALSE(page->txtHost2Addr[0]->isHidden()); // block 2 as created: every field shown
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});
}

// CheckRange accepts 0 to 255 for address parts and 0 to 65535 for ports; empty text and text that
// does not read as a number pass, as "abc" and "12x" show.
TEST_F(NetworkPage, FieldChecksOnLeavingABox)
{
    // CheckRange's message for each entry; the box is emptied and keeps the focus.
    struct Case {
        const char* box;
        const char* text;
        bool passes;
    } cases[] = {
        {"NetAddrTxt(0)", "256", false},     {"NetAddrTxt(0)", "255", true},      {"NetAddrTxt(0)", "", true},
        {"NetAddrTxt(0)", "abc", true},      {"NetAddrTxt(0)", "-1", false},      {"NetMaskTxt(2)", "999", false},
        {"GateWayAddrTxt1(3)", "12x", true}, {"NetHostPort1Txt", "65536", false}, {"NetHostPort2Txt", "65535", true},
        {"NetSetupPortTxt", "-5", false},    {"NetTermPortTxt", "70000", false},
    };
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        auto* box = Ctl<QLineEdit>(c.box);
        box->setText(c.text);
        // An answer is queued only for entries expected to fail, so a box shown for a passing
        // entry turns up in texts().
        dialogs.clear();
        if (!c.passes)
            dialogs.answer(MsgResult::Ok);
        LeaveBox(box);
        if (c.passes) {
            EXPECT_EQ(dialogs.texts(), QStringList{});
            EXPECT_EQ(box->text(), c.text);
        } else {
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_EQ(dialogs.shown()[0].text, QString(c.text) + " is out of range.");
            EXPECT_EQ(dialogs.shown()[0].title, "Error");
            EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Critical);
            EXPECT_EQ(box->text(), "");
            EXPECT_EQ(page->focusWidget(), box);
        }
        // Each box is left holding a valid "1", so a later case in the same group reports only its
        // own entry.
        box->setText("1");
    }
}

TEST_F(NetworkPage, LeavingABoxChecksItsWholeGroupAndTheLastFailingBoxKeepsTheFocus)
{
    // Out-of-range values from the stored set are accepted silently at load time; the check runs
    // only when focus leaves a box.
    Reshow({{"NETIPADDR2", "300"}, {"NETIPADDR4", "256"}, {"NETMASK1", "999"}});
    EXPECT_EQ(dialogs.texts(), QStringList{}); // stored values are reported only on leaving a box
    dialogs.answer(MsgResult::Ok);
    dialogs.answer(MsgResult::Ok);
    // Leaving one address box checks all four in order: 300 and 256 are each reported and emptied,
    // and the focus stays on the last of them, part 4.
    LeaveBox(page->NetAddrTxt[0]);
    EXPECT_EQ(dialogs.texts(), (QStringList{"300 is out of range.", "256 is out of range."}));
    EXPECT_EQ(page->NetAddrTxt[1]->text(), "");
    EXPECT_EQ(page->NetAddrTxt[3]->text(), "");
    EXPECT_EQ(page->focusWidget(), page->NetAddrTxt[3]);
    EXPECT_EQ(page->NetMaskTxt[0]->text(), "999"); // another group: not checked
    ASSERT_TRUE(Leave());
    // The emptied part is saved empty, while the untouched mask keeps its 999.
    EXPECT_EQ(Param("NETIPADDR2"), "");
    EXPECT_EQ(Param("NETMASK1"), "999");
}

TEST_F(NetworkPage, AFocusCheckThatShowsABoxNeverSetsOffAnother)
{
    Reshow({{"NETIPADDR1", "300"}, {"NETMASK1", "300"}, {"NETHOSTPORT1", "70000"}});
    // The box takes the activation from the page and hands the focus back:
    // the boxes it passes through lose the focus while it is shown.
    QStringList texts;
    // While the message box is up, focus-out events with each reason reach the three bad boxes;
    // none of them may start another check.
    setDialogResponder([&](const DialogRequest& r) {
        texts << r.text;
        for (QWidget* w :
             std::initializer_list<QWidget*>{page->NetAddrTxt[0], page->NetMaskTxt[0], page->NetHostPort1Txt}) {
            for (Qt::FocusReason why : {Qt::ActiveWindowFocusReason, Qt::OtherFocusReason, Qt::TabFocusReason}) {
                QFocusEvent out(QEvent::FocusOut, why);
                QApplication::sendEvent(w, &out);
            }
        }
        return DialogAnswer{};
    });
    LeaveBox(page->NetAddrTxt[0]);
    // From here on, any further box counts as a failure.
    setDialogResponder([](const DialogRequest& r) {
        ADD_FAILURE() << "unexpected box " << r.text.toStdString();
        return DialogAnswer{};
    });
    EXPECT_EQ(texts, QStringList{"300 is out of range."});
    EXPECT_EQ(page->NetMaskTxt[0]->text(), "300");
    EXPECT_EQ(page->NetHostPort1Txt->text(), "70000");
}

TEST_F(NetworkPage, TypingIsLimitedAndLongerStoredValuesStayWhole)
{
    // Stored values longer than the typing limits are shown whole and saved back unchanged; type 1
    // under revision 42 makes port 1's reconnect time visible.
    Reshow({{"NETHOSTPORT1", "1234567"},
            {"NETIPADDR1", "01234"},
            {"NETRECONTIME1", "123456"},
            {"NETHOST1IP1", "1234567890"},
            {"SCANARMREV", "42"},
            {"NETHOSTTYPE1", "1"}});
    EXPECT_EQ(page->NetHostPort1Txt->text(), "1234567");
    EXPECT_EQ(page->NetAddrTxt[0]->text(), "01234");
    EXPECT_EQ(page->txtReconnectTime[0]->text(), "123456");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* shown;
    } cases[] = {{page->NetSetupPortTxt, "123456", "12345"},
                 {page->NetMaskTxt[1], "2555", "255"},
                 {page->txtReconnectTime[1], "12345", "1234"},
                 {page->MultiAddrTxt3[3], "1234", "123"},
                 {page->txtHost2Addr[0], "123456", "123456"}};
    // Typing is cut at each box's limit: 5 characters for the setup port, 3 for a mask or
    // multicast part and 4 for a reconnect time, while a remote address part takes all 6.
    for (const Case& c : cases) {
        c.box->clear();
        QTest::keyClicks(c.box, c.typed);
        EXPECT_EQ(c.box->text(), c.shown) << c.box->objectName().toStdString();
    }
}

TEST_F(NetworkPage, GroupsFollowTheModeAndTheClientOption)
{
    struct Case {
        bool advanced, client;
        bool setupPorts, multicast, clientGroups;
    } cases[] = {{false, true, false, false, true},
                 {true, true, true, true, true},
                 {true, false, true, false, false},
                 {false, false, false, false, false}};
    // Setup and telnet ports show only in advanced mode, multicast only in advanced mode with the
    // client option, and the client groups whenever the client option is on.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.advanced << c.client);
        host.advanced = c.advanced;
        delete page.data();
        Show();
        // The option is set after Show and before Activate, so Activate is the step that applies
        // it.
        gOptNetClient = c.client; // decoded from SCANOPTIONS by the window
        page->Activate();
        EXPECT_EQ(!page->frmSetupPort->isHidden(), c.setupPorts);
        EXPECT_EQ(!page->frmTelnetPort->isHidden(), c.setupPorts);
        EXPECT_EQ(!page->frmMulticastIPAdd->isHidden(), c.multicast);
        for (QWidget* w : std::initializer_list<QWidget*>{page->frmClient, page->fraEthernetLink, page->lblClientTxt})
            EXPECT_EQ(!w->isHidden(), c.clientGroups) << w->objectName().toStdString();
        // Flipping the mode while the page is shown moves the port groups at once and the
        // multicast group only if the client option is on.
        page->OnSetupModeChanged(!c.advanced); // the window's switch while the page is shown
        EXPECT_EQ(!page->frmSetupPort->isHidden(), !c.advanced);
        EXPECT_EQ(!page->frmMulticastIPAdd->isHidden(), !c.advanced && c.client);
    }
}

TEST_F(NetworkPage, TextsAsTheScannerDocumentsThem)
{
    Show();
    // The texts are matched exactly, including the double spaces and the trailing space.
    EXPECT_EQ(page->lblKeltMonitor->text(), "Net Host Port2 is being used for Kelt Monitor communications.  Adjust "
                                            "settings in Kelt Monitor Configuration menu. ");
    EXPECT_EQ(page->lblClientTxt->text(),
              "Any reader can be configured to initiate a network connection with a number of client readers.  All "
              "readers, both controller and client(s), must be set to the same (non-zero) group number.");
    const QList<QPair<QGroupBox*, const char*>> frames = {{page->IPAddrFrame, "IP Address"},
                                                          {page->NetMaskFrame, "Net Mask"},
                                                          {page->GateWayIPAddFrame, "Gateway IP Address"},
                                                          {page->frmClient, "Controller/Client Configuration"},
                                                          {page->frmMulticastIPAdd, "Controller Multicast IP Address"},
                                                          {page->Frame1[0], "Net Host Port1"},
                                                          {page->Frame1[1], "Net Host Port2"},
                                                          {page->fraEthernetLink, "Ethernet Link"},
                                                          {page->frmSetupPort, "Setup Port #"},
                                                          {page->frmTelnetPort, "Telnet Port #"}};
    for (const auto& f : frames)
        EXPECT_EQ(f.first->title(), f.second);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(page->lblType[i]->text(), "Connection Type");
        EXPECT_EQ(page->lblMsg[i]->text(), "Message Format");
        EXPECT_EQ(page->lblPortNo[i]->text(), "Port #");
        EXPECT_EQ(page->lblReconnect[i]->text(), "Reconnect Time");
        EXPECT_EQ(page->lblRemIP[i]->text(), "Remote IP Addr.");
    }
    EXPECT_EQ(page->lblSlaveCnt->text(), "Number of Client Readers");
    EXPECT_EQ(page->lblGroupNo->text(), "Group Number");
    EXPECT_EQ(page->lblMultiGroupNo->text(), "Group Number");
    EXPECT_EQ(ComboItems(page->cboType[0]), (QStringList{"TCP/IP Server", "TCP/IP Client", "UDP Messaging", "EtherNet/IP"}));
    // Port 2's type list stops at UDP Messaging; EtherNet/IP is offered only on port 1.
    EXPECT_EQ(ComboItems(page->cboType[1]), (QStringList{"TCP/IP Server", "TCP/IP Client", "UDP Messaging"}));
    for (QComboBox* b : page->cboMsg)
        EXPECT_EQ(ComboItems(b), (QStringList{"Custom Message", "Standard Message", "User defined Message",
                                         "MUX (HPZ) Message", "Direct HPZ Message"}));
    EXPECT_EQ(ComboItems(page->cboEthernetLink), (QStringList{"10Mbps/Full Duplex", "10Mbps/Half Duplex"}));
}

TEST_F(NetworkPage, NoTextIsClippedAndNothingStandsOutside)
{
    // Checked with the Kelt notice on port 2 and with the client layout, which shows every port 2
    // field, both at 600.
    Reshow({{"SYSKMCONFIG", "1"}});
    EXPECT_EQ(ClippedOrOutside(600), QStringList{});
    Reshow({{"NETHOSTTYPE2", "1"}});
    EXPECT_EQ(ClippedOrOutside(600), QStringList{});
}
