// The Kelt Monitor configuration page on its own: round trips, the position
// buttons, the port check, the failed load, typing limits and texts.
#include "common/dialogs.h"
#include "network_fixture.h"
#include "pages/output/frmkeltmonitorconfig.h"
#include "setup_page_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Set 1 turns the Kelt Monitor on and fills tunnel, position, port, reconnect time and two address
// parts. Set 2 holds a position above the 22 buttons, a port with a letter in it, a reconnect time
// longer than typing allows, and a padded tunnel name longer than its box.
const FixtureSet kSets[] = {
    {"default", {}},
    {"Kelt Monitor on",
     {{"SYSKMCONFIG", "1"},
      {"SYSKMTUNNEL", "Sorter North"},
      {"SYSKMPOSITION", "14"},
      {"NETHOSTPORT2", "3500"},
      {"NETRECONTIME2", "60"},
      {"NETHOST2IP1", "172"},
      {"NETHOST2IP4", "250"}}},
    {"odd stored values",
     {{"SYSKMPOSITION", "23"},
      {"NETHOSTPORT2", "080a"},
      {"NETRECONTIME2", "123456"},
      {"SYSKMTUNNEL", "  a tunnel name longer than any box would show  "}}},
};
} // namespace

using KeltPage = NetPageTest<FrmKeltMonitorConfig>;

struct KeltSets : KeltPage {
    static const auto& Sets() { return kSets; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(KeltPage, SetupPage, KeltSets);

// With SYSKMCONFIG 1 the masking note is hidden. The position box is shown but disabled, so it is
// set only through the buttons. The changed names are sorted because their order is not what this
// test checks.
TEST_F(KeltPage, ShowsTheSetAndSavesEdits)
{
    Reshow(kSets[1].values);
    EXPECT_EQ(page->txtTunnelName->text(), "Sorter North");
    EXPECT_EQ(page->txtUnitPosition->text(), "14");
    EXPECT_FALSE(page->txtUnitPosition->isEnabled());
    EXPECT_EQ(page->NetHostPort2Txt->text(), "3500");
    EXPECT_EQ(page->txtHost2Addr[3]->text(), "250");
    EXPECT_TRUE(page->lblMaskingInfo->isHidden());
    page->txtTunnelName->setText("South");
    page->txtReconnectTime->setText("5");
    page->txtHost2Addr[1]->setText("16");
    ASSERT_TRUE(Leave());
    QStringList changed = ChangedNames();
    changed.sort();
    EXPECT_EQ(changed, (QStringList{"NETHOST2IP2", "NETRECONTIME2", "SYSKMTUNNEL"}));
    EXPECT_EQ(Param("SYSKMTUNNEL"), "South");
}

// A position button writes SYSKMPOSITION into the working set at once, before the page is left.
// Reset then reloads that stored 7, so the box keeps it, and leaving reports it as the only
// change.
TEST_F(KeltPage, APositionButtonStoresItsNumberAtOnce)
{
    Show();
    page->PositionBtn[7]->click();
    EXPECT_EQ(Param("SYSKMPOSITION"), "7"); // before the page is left
    EXPECT_EQ(page->txtUnitPosition->text(), "7");
    page->cmdReset->click();
    EXPECT_EQ(page->txtUnitPosition->text(), "7");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{"SYSKMPOSITION"});

    // A set without the entry stores nothing; the box still shows the number.
    delete page.data();
    // Renaming the entry leaves the set without SYSKMPOSITION, so the button has nowhere to write.
    // The box still shows 22, and no entry changes.
    ASSERT_TRUE(LoadDefaultPam(gParams));
    for (int i = 0; i < gParams.Count; ++i) {
        if (gParams.Names[i] == "SYSKMPOSITION")
            gParams.Names[i] = "SYSKMPOSITIONX";
    }
    Show();
    page->PositionBtn[22]->click();
    EXPECT_EQ(page->txtUnitPosition->text(), "22");
    EXPECT_EQ(ChangedNames(), QStringList{});
}

// Each of the 22 buttons is looked up by name and must be the PositionBtn entry with that index.
// Each must be sized from twips, lie inside the positions frame and overlap no earlier button;
// checking m < n covers every pair once. Button names differ in case: 20 starts lower-case, 19
// upper-case.
TEST_F(KeltPage, TheButtonsOfTheTunnel)
{
    Show();
    for (int n = 1; n <= 22; ++n) {
        QPushButton* b = Ctl<QPushButton>(TunnelPositionButtonName(n));
        ASSERT_NE(b, nullptr) << n;
        EXPECT_EQ(b, page->PositionBtn[n]);
        EXPECT_EQ(b->toolTip(), QStringLiteral("Set Tunnel Position to %1").arg(n));
        EXPECT_EQ(b->size(), QSize(TwipsToPx(135), TwipsToPx(195)));
        EXPECT_TRUE(page->KeltMonitorPositions->rect().contains(b->geometry()));
        for (int m = 1; m < n; ++m)
            EXPECT_FALSE(b->geometry().intersects(page->PositionBtn[m]->geometry())) << n << " " << m;
    }
    EXPECT_EQ(TunnelPositionButtonName(20), "position20Btn");
    EXPECT_EQ(TunnelPositionButtonName(19), "Position19Btn");
}

// The check runs on every text change, because keyClicks types one character at a time. "65536"
// passes until its fifth character makes it out of range, and "-1" fails at its second. A failure
// shows the error, empties the box and gives it back the focus. Non-numbers and the empty text
// pass. Typing stops at five characters, so "123456" ends as "12345", which is in range.
TEST_F(KeltPage, ThePortCheckRunsOnEveryChange)
{
    Show();
    struct Case {
        const char* typed;
        const char* message; // "" when the text passes
    } cases[] = {
        {"65535", ""}, {"65536", "65536 is out of range."}, {"-1", "-1 is out of range."}, {"80a", ""}, {"", ""},
        {"123456", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        page->NetHostPort2Txt->clear();
        dialogs.clear();
        // The stub gets an Ok answer only when an error box is expected.
        if (*c.message)
            dialogs.answer(MsgResult::Ok);
        QTest::keyClicks(page->NetHostPort2Txt, c.typed);
        if (*c.message) {
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_EQ(dialogs.shown()[0].text, c.message);
            EXPECT_EQ(dialogs.shown()[0].title, "Error");
            EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Critical);
            EXPECT_EQ(page->NetHostPort2Txt->text(), "");
            EXPECT_EQ(page->focusWidget(), page->NetHostPort2Txt);
        } else {
            EXPECT_EQ(dialogs.texts(), QStringList{});
            // a sixth character cannot be typed
            EXPECT_EQ(page->NetHostPort2Txt->text(), QString(c.typed).left(5));
        }
    }
}

// A stored port above 65535 raises the range message during the load, yet the load still counts as
// succeeded and the box is emptied. Leaving with the box still empty keeps the stored 65536, and a
// typed port then replaces it.
TEST_F(KeltPage, AStoredPortOutOfRangeIsReportedAndKept)
{
    Use({{"NETHOSTPORT2", "65536"}});
    dialogs.answer(MsgResult::Ok);
    Show();
    EXPECT_EQ(dialogs.texts(), QStringList{"65536 is out of range."});
    EXPECT_TRUE(page->LastLoadSucceeded());
    EXPECT_EQ(page->NetHostPort2Txt->text(), "");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("NETHOSTPORT2"), "65536"); // the user entered nothing: kept
    QTest::keyClicks(page->NetHostPort2Txt, "2003");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("NETHOSTPORT2"), "2003");
}

// With no entries the masking note shows and the load message appears once. Reset reloads without
// raising a second box, and leaving after an edit adds no entry.
TEST_F(KeltPage, AnEmptyWorkingSetShowsTheMaskingNoteAndTheMessage)
{
    ClearParamSet(gParams);
    dialogs.answer(MsgResult::Ok);
    Show();
    EXPECT_EQ(dialogs.texts(), QStringList{"Error loading values."});
    EXPECT_FALSE(page->lblMaskingInfo->isHidden());
    EXPECT_EQ(page->NetHostPort2Txt->text(), "");
    page->cmdReset->click(); // Reset reloads without a message
    EXPECT_EQ(dialogs.texts().size(), 1);
    page->txtTunnelName->setText("x");
    ASSERT_TRUE(Leave()); // the save never fails: no retry question
    EXPECT_EQ(gParams.Count, 0);
}

TEST_F(KeltPage, TextsAsTheScannerDocumentsThem)
{
    Show();
    EXPECT_EQ(page->Label1->text(),
              "Select the position for this Ovrin unit by clicking on the unit icon closest to its tunnel position: ");
    EXPECT_EQ(page->Label2->text(), "NOTE: Each Ovrin position must be unique within the tunnel.");
    EXPECT_EQ(page->Label3->text(), "NOTE: Tunnel Name is only applicable for controllers and standalone units.");
    EXPECT_EQ(page->Label4->text(),
              "NOTE: Connection parameters are only applicable for controllers and standalone units.");
    EXPECT_EQ(page->lblMaskingInfo->text(),
              "NOTE: Net Host Port2 settings (and Tunnel Name) are not available since unit configured as client");
    EXPECT_EQ(page->Frame2->title(), "Tunnel Information");
    EXPECT_EQ(page->Frame1->title(), "Net Host Port2");
    // The frame titled "Net Host Port2" carries the object name "Frame1(1)".
    EXPECT_EQ(page->Frame1->objectName(), "Frame1(1)");
    EXPECT_EQ(page->lblTunnelName->text(), "Tunnel Name");
    EXPECT_EQ(page->lblUnitPosition->text(), "Unit Position");
    EXPECT_EQ(page->lblPortNo->text(), "Port #");
    EXPECT_EQ(page->lblReconnect->text(), "Reconnect Time");
    EXPECT_EQ(page->lblRemIP->text(), "Remote IP Addr.");
}

// The reconnect box takes four typed characters, while typing "1234567" into the first address box
// keeps all seven. Longer stored values in both boxes are shown whole.
TEST_F(KeltPage, TypingIsLimitedAndLongerStoredValuesStayWhole)
{
    Reshow({{"NETRECONTIME2", "123456"}, {"NETHOSTPORT2", "0001234"}});
    EXPECT_EQ(page->txtReconnectTime->text(), "123456");
    EXPECT_EQ(page->NetHostPort2Txt->text(), "0001234");
    page->txtReconnectTime->clear();
    QTest::keyClicks(page->txtReconnectTime, "12345");
    EXPECT_EQ(page->txtReconnectTime->text(), "1234");
    page->txtHost2Addr[0]->clear();
    QTest::keyClicks(page->txtHost2Addr[0], "1234567");
    EXPECT_EQ(page->txtHost2Addr[0]->text(), "1234567");
}

// A stored tunnel name with é and a CR LF is shown just as stored. The paste appends "ABCDE" after
// it, and both boxes save exactly what they show.
TEST_F(KeltPage, PastedNameAndAddressKeepWhatTheLinkCarries)
{
    Reshow({{"SYSKMCONFIG", "1"}, {"SYSKMTUNNEL", "Hall \u00e9\r\n"}});
    EXPECT_EQ(page->txtTunnelName->text(), "Hall \u00e9\r\n"); // stored: shown as it is
    PasteInto(page->txtTunnelName, PastedControls());
    EXPECT_EQ(page->txtTunnelName->text(), "Hall \u00e9\r\nABCDE");
    page->txtHost2Addr[1]->clear();
    PasteInto(page->txtHost2Addr[1], PastedControls());
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("SYSKMTUNNEL"), "Hall \u00e9\r\nABCDE");
    EXPECT_EQ(Param("NETHOST2IP2"), "ABCDE");
}

TEST_F(KeltPage, NoTextIsClippedAndNothingStandsOutside)
{
    Show();
    // 600 is the right edge that no frame or control may pass.
    EXPECT_EQ(ClippedOrOutside(600), QStringList{});
}
