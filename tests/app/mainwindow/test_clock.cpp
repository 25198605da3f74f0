/*
 * Drives the main window's periodic clock tick through the fixture's fake clock, using the already
 * started frame from StartedFrameTest. Each advance of 500 ms runs one tick, which rewrites the
 * connection text, the item enablement, the LED and the progress bar from the globals gConnected
 * and gLinkState. The dump timeout is followed across two steps: its timer only sets
 * gDumpTimedOut, and a later tick turns the flag into a posted error box. It also checks the
 * 12-hour clock text and the FlashLED looks on their own.
 */
#include "window_fixture.h"
#include "common/flashled.h"
#include "common/pageform.h"
#include "connection/exchangeclock.h"

#include <QLabel>
#include <QProgressBar>
#include <QTime>

using Clock = StartedFrameTest;

TEST_F(Clock, StatusTextPerConnectionState)
{
    // One row per connection value and page: the expected status text and whether the scanner
    // items end up enabled.
    struct Case {
        int connected;
        const char* page;
        const char* text;
        bool itemsEnabled;
    } cases[] = {
        {ConnNetwork, "Connect", "Network: 127.0.0.7", true},
        {ConnSerial, "Connect", "Connected by serial cable", true},
        {ConnSerial, "ScannerMonitor", "Connected by serial cable", false},
        {ConnNetwork, "ScannerMonitor", "Network: 127.0.0.7", false},
        {ConnLoader, "Connect", "Running Ferrovin", false},
        {ConnNone, "Connect", "Disconnected", false},
        {7, "Connect", "Disconnected", false},
    };
    // Set so that the network rows can show the address.
    gCurrentIp = "127.0.0.7";
    for (const Case& c : cases) {
        win->ShowPage(c.page);
        gConnected = c.connected;
        // Progress, LED and transfer text are set before the tick so that its resets show: the LED
        // goes off and the text empties, while the bar keeps 40 unless the value means no
        // connection.
        win->SetProgress(40);
        win->TurnOnFlashLED(1);
        win->SetTransferStatus("Retrieving...");
        clock.advance(500);
        EXPECT_EQ(win->ConnectModeTxt->text(), QString::fromLatin1(c.text)) << c.connected;
        // Items are on only for network or serial on the Connect page; the ScannerMonitor page
        // keeps them off even while connected.
        EXPECT_EQ(win->ItemsEnabled(), c.itemsEnabled) << c.connected << " " << c.page;
        EXPECT_EQ(win->ComActiveLED->Look(), 0);
        EXPECT_EQ(win->RetrieveSaveTxt->text(), "");
        // The unknown value 7 is handled like ConnNone, so both clear the bar.
        EXPECT_EQ(win->RetrieveSavePgsBar->value(), c.connected == ConnNone || c.connected == 7 ? 0 : 40);
        // The commands not needing a scanner stay enabled.
        EXPECT_TRUE(win->Item("Connect")->isEnabled());
        EXPECT_TRUE(win->Item("SaveToDisk")->isEnabled());
    }
    // Later tests expect to start disconnected.
    gConnected = ConnNone;
}

// The look stays at 1 while a reply is awaited or the loader is connected, and it drops to 0 only
// when the link is idle with no connection.
TEST_F(Clock, ProgressLookFlatWhenIdle)
{
    win->SetProgressLook(1);
    gLinkState = LinkAwaitingReply;
    clock.advance(500);
    EXPECT_EQ(win->ProgressLook(), 1);
    gLinkState = LinkIdle;
    gConnected = ConnLoader;
    clock.advance(500);
    EXPECT_EQ(win->ProgressLook(), 1);
    gConnected = ConnNone;
    clock.advance(500);
    EXPECT_EQ(win->ProgressLook(), 0);
}

TEST_F(Clock, TwelveHourFormat)
{
    // Noon gives 12 PM and midnight 12 AM: 0:05:59 becomes "12:05:59 AM".
    EXPECT_EQ(frmMDIMain::FormatClock(QTime(15, 7, 9)), "03:07:09 PM");
    EXPECT_EQ(frmMDIMain::FormatClock(QTime(12, 30, 0)), "12:30:00 PM");
    EXPECT_EQ(frmMDIMain::FormatClock(QTime(0, 5, 59)), "12:05:59 AM");
    EXPECT_EQ(frmMDIMain::FormatClock(QTime(11, 59, 59)), "11:59:59 AM");
    clock.advance(500);
    // Ending in "M" holds for both AM and PM, so this check does not depend on the wall-clock
    // time.
    EXPECT_TRUE(win->ClockTxt->text().endsWith("M"));
}

// The 30000 ms dump timer has not fired at 29999 ms and fires on the next millisecond.
TEST_F(Clock, DumpTimeoutEndsTheReplyAndIsReportedOnce)
{
    gConnected = ConnSerial;
    gLinkState = LinkCollecting;
    gPendingMultiCmd = "DUMPALL";
    win->ShowPage("Modify");
    StartDumpTimer(30000);
    clock.advance(29999);
    EXPECT_EQ(gLinkState, LinkCollecting);
    // Set just before the timeout, so the 0 checked below comes from the timeout itself.
    win->SetProgress(55);
    clock.advance(1);
    // Firing ends the collection: the link goes idle, the pending multi-command is cleared, the
    // bar resets and the timer stops, but the only report is the flag.
    EXPECT_EQ(gLinkState, LinkIdle);
    EXPECT_EQ(gPendingMultiCmd, "");
    EXPECT_EQ(win->RetrieveSavePgsBar->value(), 0);
    ASSERT_NE(exchangeClock(), nullptr); // the window's
    EXPECT_FALSE(exchangeClock()->DumpTimer->isActive());
    EXPECT_TRUE(gDumpTimedOut);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // The next tick takes the flag and posts the box: not shown from inside the timer.
    clock.advance(500);
    // The tick takes the flag, and no box is shown inside the tick itself.
    EXPECT_FALSE(gDumpTimedOut);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    QCoreApplication::processEvents();
    clock.advance(5000);
    QCoreApplication::processEvents();
    // After events are processed, exactly one box appears: the critical receive-error message.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text,
              "Found error(s) while receiving parameters (Bad format/checksum/invalid length and etc.).");
    EXPECT_EQ(dialogs.shown()[0].title, "Error");
    EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Critical);
    // Away from the connection page the link is left as it was.
    EXPECT_EQ(gConnected, ConnSerial); // not on the connection page: nothing closed
    gConnected = ConnNone;
}

TEST_F(Clock, DumpTimeoutOnTheConnectionPageDisconnectsFirst)
{
    gConnected = ConnSerial;
    win->ShowPage("Connect");
    int connectedWhenShown = -1;
    // Records gConnected at the moment the box is requested, to show which happens first.
    setDialogResponder([&](const DialogRequest&) {
        connectedWhenShown = gConnected;
        return DialogAnswer{};
    });
    gDumpTimedOut = true;
    clock.advance(500);
    QCoreApplication::processEvents();
    setDialogResponder({});
    EXPECT_EQ(gConnected, ConnNone);
    // On the connection page the tick disconnects before the box is shown.
    EXPECT_EQ(connectedWhenShown, ConnNone);
}

TEST_F(Clock, FlashLedLooks)
{
    FlashLED led;
    EXPECT_EQ(led.Look(), 0);
    // Look 1 is red and 0 is off; after 3, the out-of-range values 5 and -1 both show orange.
    led.TurnOnFlashLED(1);
    EXPECT_TRUE(led.RedShown());
    EXPECT_FALSE(led.OrangeShown());
    led.TurnOnFlashLED(0);
    EXPECT_TRUE(led.OffShown());
    EXPECT_FALSE(led.RedShown());
    led.TurnOnFlashLED(3);
    for (int odd : {5, -1}) {
        led.TurnOnFlashLED(odd);
        EXPECT_FALSE(led.OffShown() || led.RedShown() || led.GreenShown());
        EXPECT_TRUE(led.OrangeShown());
    }
    led.TurnOnFlashLED(2);
    EXPECT_EQ(led.Look(), 2);
    // Setting up a flash never starts it.
    led.SetFlashLED(1, 10, 100);
    clock.advance(1000);
    EXPECT_EQ(led.Look(), 2);
}
