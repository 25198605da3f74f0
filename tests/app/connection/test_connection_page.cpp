// The connection page through its own buttons, in the real main window,
// against the simulated scanner: serial and network connect, the login, the
// disconnect, the reader information and the firmware warning.
#include "connection_page_fixture.h"
#include "page_checks.h"

#include "connection/connectflow.h"
#include "connection/scannercommands.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSerialPort>
#include <QTest>

namespace {

const QString kFirmwareWarning = QStringLiteral(
    "This Ovrin has a newer version of firmware than supported by this version of Ovrin Quorin.  It is recommended "
    "that you contact Velbrook for the latest version of the Ovrin Quorin software.");

const QString kNoReply = QStringLiteral("No reply received from the Ovrin.");
const QString kDumpError =
    QStringLiteral("Found error(s) while receiving parameters (Bad format/checksum/invalid length and etc.).");

// A connect whose dump does not complete (the scanner goes away in the middle
// of it, or the dump timer cuts it off) is a failed connect: the link is
// closed, the page says so, and nothing of the older set (a revision-43 one,
// whose warning would show) passes for the new scanner's identity.
struct CutDump {
    const char* what;
    std::function<void(SimFaults&)> fault;
    QString box;
};
const CutDump kCutDumps[] = {
    {"dropped in the middle", [](SimFaults& f) { f.dumpDropAfter = 3; }, kNoReply},
    {"cut by the dump timer", [](SimFaults& f) { f.dumpCutAfter = 3; }, kDumpError},
};

// Runs connect (a click of the page's button) against the cut dump c, with a
// revision-43 set in place: the one box of the case (a dropped link told
// within a second), disconnected, no reader information, the set kept.
void ConnectToACutDump(const CutDump& c, ScannerSim& sim, ScriptedDialogs& dialogs, frmConnection* page,
                       const std::function<void()>& connect)
{
    dialogs.clear();
    ASSERT_TRUE(SetParamValue("SCANARMREV", "43", gParams));
    gScannerParams = gParams; // an older scanner's set, not an unsaved edit
    const ParamSet before = gParams;
    sim.faults() = SimFaults();
    c.fault(sim.faults());
    connect();
    ASSERT_TRUE(WaitUntil([&] { return !dialogs.shown().isEmpty(); }));
    // Nothing else follows: what the connect left queued (the page following
    // a closed link) runs now.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // The box tells what ended the dump: a dropped link is noticed as such,
    // before the dump timer (whose box is the other one) runs out.
    EXPECT_EQ(dialogs.texts(), QStringList{c.box});
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_TRUE(page->ScannerInfoFrame->isHidden());
    EXPECT_EQ(gParams.Count, before.Count);
    EXPECT_EQ(GetParamValue("SCANARMREV", gParams), "43");
}

class NetworkPage : public ConnectionPageTest {
protected:
    // One known scanner at host, network mode chosen, the page shown.
    void open(const QString& address, bool withSim = true, bool manualClock = false)
    {
        if (manualClock)
            startOnManualClock(address);
        else
            start(address);
        if (withSim)
            listen();
        SaveSetting(kSettingsApp, "Connection", "Serial", "0");
        SaveSetting(kSettingsApp, "ScannerIP", address, "Line 4");
        openWindow();
        ASSERT_TRUE(page->NetWorkOpt->isChecked());
        ASSERT_EQ(Rows(), QStringList{address});
    }
    void connectNow()
    {
        page->ConnectBtn->click();
    }
};

TEST_F(NetworkPage, ConnectWithoutPasswordRetrievesThenSwitchesDiagnosticsOff)
{
    open("127.0.0.61");
    sim.clearLog();
    connectNow();
    EXPECT_EQ(sim.wireLogText(),
              (QStringList{"SCANARMNAME=kfcjzhpcqhhimqwrsd", "DUMPALL=", "DIAGENABLE=00"}));
    EXPECT_EQ(page->ConnectBtn->text(), "&Disconnect");
    EXPECT_EQ(gConnected, ConnNetwork);
    EXPECT_EQ(Status(0), "Connected");
    EXPECT_TRUE(StatusBold(0));
    EXPECT_EQ(GetParamValue("PARAM1", gParams), "11");
    EXPECT_FALSE(page->ScannerInfoFrame->isHidden());
    EXPECT_TRUE(gFwRev40);
    EXPECT_TRUE(gFwRevKnown);
    EXPECT_FALSE(page->PingBtn->isEnabled());
    EXPECT_FALSE(page->RemoveBtn->isEnabled());
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("|").toStdString();

    // The reader information rows come from the retrieved set.
    ASSERT_EQ(page->ScannerInfoListView->topLevelItemCount(), 7);
    const QStringList labels = {"Reader model", "Reader name", "Ovrin software name", "Ovrin software revision",
                                "Decode software name", "Decode software revision", "Expansion card"};
    // (the login probe does not change the scanner's software name)
    const QStringList values = {"OV-90", "Line 4", "ARM", "42", "DSP", "7", "None"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(page->ScannerInfoListView->topLevelItem(i)->text(0), labels[i]);
        EXPECT_EQ(page->ScannerInfoListView->topLevelItem(i)->text(1), values[i]);
    }

    // Disconnect: no command, the link closed, then a second connect works.
    sim.clearLog();
    page->ConnectBtn->click();
    EXPECT_TRUE(sim.wireLogText().isEmpty());
    EXPECT_EQ(page->ConnectBtn->text(), "&Connect");
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_EQ(Status(0), "Disconnected");
    EXPECT_FALSE(StatusBold(0));
    EXPECT_TRUE(page->ScannerInfoFrame->isHidden());
    EXPECT_TRUE(WaitUntil([&] { return !sim.tcpClientConnected(); }));

    connectNow();
    EXPECT_EQ(Status(0), "Connected");
    EXPECT_EQ(gConnected, ConnNetwork);
    EXPECT_TRUE(sim.tcpClientConnected());
}

TEST_F(NetworkPage, PasswordWrongThenRightNeverStoredOrShown)
{
    open("127.0.0.62");
    sim.setPassword("s3cret!");
    ModalSteps modal;
    modal.password("guess");
    modal.password("s3cret!", /*byEnter=*/true);
    dialogs.answer(MsgResult::Ok); // "Please reenter your password."
    connectNow();
    EXPECT_EQ(modal.unexpected, 0);
    EXPECT_TRUE(modal.steps.empty());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, "Please reenter your password.");
    EXPECT_EQ(dialogs.shown()[0].title, "Bad Password");
    EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::None);
    EXPECT_EQ(Status(0), "Connected");
    EXPECT_EQ(page->ConnectBtn->text(), "&Disconnect");
    EXPECT_TRUE(page->findChildren<frmPassword*>().isEmpty()); // the typed text is kept nowhere
    closeWindow();
    QFile ini(dir.filePath("settings.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("s3cret"));
}

TEST_F(NetworkPage, WrongPasswordThreeTimesThenCancelGivesUpCleanly)
{
    open("127.0.0.63");
    sim.setPassword("right");
    ModalSteps modal;
    for (const char* p : {"a", "b", "c"})
        modal.password(p);
    modal.cancel();
    for (int i = 0; i < 3; ++i)
        dialogs.answer(MsgResult::Ok);
    connectNow();
    EXPECT_EQ(modal.unexpected, 0);
    EXPECT_EQ(dialogs.texts(), QStringList(3, "Please reenter your password."));
    // Given up: the retrieve is refused by the locked scanner, the link is closed.
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_EQ(page->ConnectBtn->text(), "&Connect");
    EXPECT_EQ(Status(0), "Disconnected");
    EXPECT_TRUE(page->ScannerInfoFrame->isHidden());
}

TEST_F(NetworkPage, PasswordDialogClosedByItsCloseBoxActsAsCancel)
{
    open("127.0.0.64");
    sim.setPassword("right");
    ModalSteps modal;
    modal.password("wrong1");
    modal.closeBox();
    dialogs.answer(MsgResult::Ok);
    sim.clearLog();
    connectNow();
    EXPECT_EQ(modal.unexpected, 0);
    // The earlier password is not sent a second time.
    EXPECT_EQ(sim.wireLogText().count("wrong1"), 1);
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_EQ(page->ConnectBtn->text(), "&Connect");
}

TEST_F(NetworkPage, NothingListensGivesTheConnectFailureAndTimeOut)
{
    open("127.0.0.65", /*withSim=*/false);
    dialogs.answer(MsgResult::Ok);
    connectNow();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, "Connect to Line 4(127.0.0.65) failed.");
    EXPECT_EQ(dialogs.shown()[0].title, "Error");
    EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(Status(0), "Time out");
    EXPECT_EQ(page->ConnectBtn->text(), "&Connect");
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_TRUE(gFwRevKnown); // from the working set, SCANARMREV 30
    EXPECT_FALSE(gFwRev40);
    EXPECT_TRUE(page->ConnectBtn->isEnabled());
}

TEST_F(NetworkPage, ScannerThatAcceptsButNeverAnswersEndsDisconnected)
{
    open("127.0.0.66");
    sim.faults().noAck = -1;
    for (int i = 0; i < 2; ++i)
        dialogs.answer(MsgResult::Ok);
    connectNow();
    EXPECT_EQ(dialogs.texts(), QStringList(2, "No reply received from the Ovrin."));
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_EQ(page->ConnectBtn->text(), "&Connect");
    EXPECT_EQ(Status(0), "Disconnected");
    EXPECT_TRUE(page->ConnectBtn->isEnabled());
    EXPECT_EQ(gLinkState, LinkIdle);
}

TEST_F(NetworkPage, ConnectWhoseDumpDoesNotCompleteShowsNoOlderIdentity)
{
    open("127.0.0.67");
    for (const CutDump& c : kCutDumps) {
        SCOPED_TRACE(c.what);
        ConnectToACutDump(c, sim, dialogs, page, [&] { connectNow(); });
        EXPECT_EQ(page->ConnectBtn->text(), "&Connect");
        EXPECT_EQ(Status(0), "Disconnected");
        EXPECT_FALSE(StatusBold(0));
        EXPECT_TRUE(WaitUntil([&] { return !sim.tcpClientConnected(); }));
    }
}

TEST_F(NetworkPage, LinkDroppedDuringTheLoginEndsDisconnected)
{
    open("127.0.0.68");
    sim.faults().dropOn.insert("SCANARMNAME");
    dialogs.answer(MsgResult::Ok);
    connectNow();
    EXPECT_EQ(dialogs.texts(), QStringList{kNoReply});
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_EQ(page->ConnectBtn->text(), "&Connect");
    EXPECT_EQ(Status(0), "Disconnected");
    EXPECT_EQ(gLinkState, LinkIdle);
}

// The scanner closes the connection while nothing is asked of it: the page
// shows the link closed without any timer running out, the status strip at
// its next tick (within a second), without a box, and the user can connect
// again. The program's clock stands still unless the test moves it.
TEST_F(NetworkPage, LinkClosedByTheScannerIsShownAtOnce)
{
    open("127.0.0.75", /*withSim=*/true, /*manualClock=*/true);
    connectNow();
    ASSERT_EQ(page->ConnectBtn->text(), "&Disconnect");
    manual.advance(500);
    ASSERT_EQ(win->ConnectModeTxt->text(), "Network: 127.0.0.75");
    sim.dropLink();
    ASSERT_TRUE(WaitUntil([&] { return page->ConnectBtn->text() == "&Connect"; }));
    manual.advance(500);
    EXPECT_EQ(win->ConnectModeTxt->text(), "Disconnected");
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_EQ(Status(0), "Disconnected");
    EXPECT_FALSE(StatusBold(0));
    EXPECT_TRUE(page->ScannerInfoFrame->isHidden());
    EXPECT_TRUE(page->PingBtn->isEnabled());
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("|").toStdString();
    connectNow();
    EXPECT_EQ(Status(0), "Connected");
    EXPECT_EQ(gConnected, ConnNetwork);
}

TEST_F(NetworkPage, DisconnectClosesTheLinkWhateverRowIsSelected)
{
    open("127.0.0.69");
    SaveSetting(kSettingsApp, "ScannerIP", "127.0.0.70", "Other");
    closeWindow();
    openWindow();
    ASSERT_EQ(Rows().size(), 2);
    const int connectedRow = Rows().indexOf("127.0.0.69");
    SelectRow(connectedRow);
    connectNow();
    ASSERT_EQ(gConnected, ConnNetwork);
    // Another row selected behind the list's back (as a sort or an edit can do).
    page->IPAddrListView->setCurrentItem(page->IPAddrListView->topLevelItem(1 - connectedRow));
    page->DisConnectBtn();
    EXPECT_EQ(page->ConnectBtn->text(), "&Connect");
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_EQ(Status(connectedRow), "Disconnected");
    EXPECT_TRUE(WaitUntil([&] { return !sim.tcpClientConnected(); }));
}

TEST_F(NetworkPage, SelectionReturnsToTheConnectedRowAndPageShowsItAgain)
{
    open("127.0.0.71");
    SaveSetting(kSettingsApp, "ScannerIP", "127.0.0.72", "Other");
    closeWindow();
    openWindow();
    SelectRow(Rows().indexOf("127.0.0.71"));
    connectNow();
    SelectRow(Rows().indexOf("127.0.0.72"));
    EXPECT_EQ(gCurrentIp, "127.0.0.71");
    EXPECT_EQ(page->SelectedIp(), "127.0.0.71");
    // Sorting keeps the connected row by its address.
    page->IPAddrListView_ColumnClick(2);
    EXPECT_EQ(Status(Rows().indexOf("127.0.0.71")), "Connected");
    // A page shown again shows the connection.
    win->ShowPage("Modify");
    win->ShowPage("Connect");
    page = qobject_cast<frmConnection*>(win->CurrentPage());
    ASSERT_NE(page.data(), nullptr);
    EXPECT_EQ(page->ConnectBtn->text(), "&Disconnect");
    EXPECT_EQ(Status(Rows().indexOf("127.0.0.71")), "Connected");
    EXPECT_FALSE(page->ScannerInfoFrame->isHidden());
}

TEST_F(NetworkPage, ConnectedPageShowsTheReaderInformationWholeAndItsButtonsInReach)
{
    open("127.0.0.76");
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    connectNow();
    ASSERT_EQ(gConnected, ConnNetwork);
    ASSERT_FALSE(page->ScannerInfoFrame->isHidden());
    EXPECT_EQ((CoverFaults(page) + ListColumnFaults(page)).join('\n').toStdString(), "");
    // Below the known scanners: the page grows past the start-up window's
    // page area and the area scrolls to Retrieve, Save and Default.
    EXPECT_TRUE(page->rect().contains(page->ScannerInfoFrame->geometry()));
    EXPECT_EQ(page->geometry(), win->PageArea()->rect());
    EXPECT_GE(page->height(), page->MinimumPageSize().height());
    // The page made afresh while connected fills the information before it is shown.
    win->ShowPage("Modify");
    win->ShowPage("Connect");
    page = qobject_cast<frmConnection*>(win->CurrentPage());
    ASSERT_NE(page.data(), nullptr);
    EXPECT_EQ((CoverFaults(page) + ListColumnFaults(page)).join('\n').toStdString(), "");
}

TEST_F(NetworkPage, FirmwareAboveRevision42IsWarnedAtConnectAndOnReturn)
{
    open("127.0.0.73");
    sim.setParam("SCANARMREV", "42.5");
    dialogs.answer(MsgResult::Ok);
    connectNow();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, kFirmwareWarning);
    EXPECT_EQ(dialogs.shown()[0].title, "Ovrin Firmware Incompatibility");
    EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(Status(0), "Connected");
    dialogs.answer(MsgResult::Ok);
    win->ShowPage("Modify");
    win->ShowPage("Connect");
    EXPECT_EQ(dialogs.shown().size(), 2);
}

TEST_F(NetworkPage, ReconnectAfterRebootAndOpeningAPortBothCloseTheNetworkFirst)
{
    open("127.0.0.74");
    connectNow();
    ASSERT_EQ(page->ConnectBtn->text(), "&Disconnect");
    Setup_Reconnect();
    EXPECT_EQ(page->ConnectBtn->text(), "&Connect");
    EXPECT_EQ(Status(0), "Disconnected");
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_TRUE(WaitUntil([&] { return !sim.tcpClientConnected(); }));

    // Connected again, then the setup cable: the network link goes first.
    connectNow();
    ASSERT_EQ(gConnected, ConnNetwork);
    ASSERT_TRUE(sim.openPty());
    qputenv("OVRIN_COM1", sim.ptyPath().toLocal8Bit());
    page->SerialOpt->click();
    page->cboPCPort->setCurrentIndex(0);
    sim.clearLog();
    page->OpenBtn->click();
    EXPECT_EQ(Status(0), "Disconnected");
    EXPECT_EQ(page->ConnectBtn->text(), "&Connect");
    EXPECT_EQ(page->OpenBtn->text(), "&Close");
    EXPECT_EQ(gConnected, ConnSerial);
    EXPECT_EQ(sim.wireLogText(), (QStringList{"DIAGENABLE=00", "DUMPALL="}));
    EXPECT_TRUE(WaitUntil([&] { return !sim.tcpClientConnected(); }));
}

TEST(FirmwareCheck, NewerThan42Only)
{
    struct Case { const char* rev; bool warn; } cases[] = {
        {"42", false}, {"43", true}, {"42.5", true}, {"4x", false}, {"", false}, {"abc", false}, {"100", true}};
    for (const Case& c : cases) {
        ParamSet s;
        ClearParamSet(s);
        s.Names[0] = "DUMPALL";
        s.Names[1] = "SCANARMREV";
        s.Values[1] = c.rev;
        s.Count = 2;
        EXPECT_EQ(FirmwareNewerThanSupported(s), c.warn) << c.rev;
    }
}

TEST(FirmwareCheck, Revision40FlagFromTheWorkingSet)
{
    struct Case { const char* rev; bool rev40; } cases[] = {{"39.9", false}, {"40", true}, {"41a", true}, {"x", false}};
    for (const Case& c : cases) {
        ResetAllGlobals();
        gParams.Names[0] = "DUMPALL";
        gParams.Names[1] = "SCANARMREV";
        gParams.Values[1] = c.rev;
        gParams.Count = 2;
        UpdateFwRevFlags();
        EXPECT_EQ(gFwRev40, c.rev40) << c.rev;
        EXPECT_TRUE(gFwRevKnown);
    }
    ResetAllGlobals();
}

// ---------------------------------------------------------------- serial

class SerialPage : public ConnectionPageTest {
protected:
    void open(const char* comVar, bool manualClock = false)
    {
        if (manualClock)
            startOnManualClock("127.0.0.1");
        else
            start("127.0.0.1");
        ASSERT_TRUE(sim.openPty());
        qputenv(comVar, sim.ptyPath().toLocal8Bit());
        openWindow();
        ASSERT_TRUE(page->SerialOpt->isChecked());
    }
};

TEST_F(SerialPage, OpenSendsDiagnosticsOffThenTheDumpAndCloseSendsNothing)
{
    open("OVRIN_COM3");
    page->cboPCPort->setCurrentIndex(2);
    sim.clearLog();
    page->OpenBtn->click();
    EXPECT_EQ(sim.wireLogText(), (QStringList{"DIAGENABLE=00", "DUMPALL="}));
    EXPECT_EQ(page->OpenBtn->text(), "&Close");
    EXPECT_TRUE(page->OpenBtn->isEnabled());
    EXPECT_EQ(gConnected, ConnSerial);
    EXPECT_EQ(gComPortIndex, 2);
    EXPECT_FALSE(page->ScannerInfoFrame->isHidden());
    EXPECT_EQ(GetParamValue("SCANNAME", gParams), "Line 4");
    EXPECT_TRUE(gFwRev40);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("|").toStdString();

    sim.clearLog();
    page->OpenBtn->click();
    EXPECT_TRUE(sim.wireLogText().isEmpty());
    EXPECT_EQ(page->OpenBtn->text(), "&Open Port");
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_TRUE(page->ScannerInfoFrame->isHidden());
}

TEST_F(SerialPage, PortsThatCannotBeOpenedAreRefusedByName)
{
    open("OVRIN_COM1");
    qputenv("OVRIN_COM5", dir.filePath("no-such-port").toLocal8Bit());
    struct Case { const char* text; } cases[] = {{"COM5"}, {"COM17"}, {"com99"}, {"COM256"}};
    for (const Case& c : cases) {
        dialogs.clear();
        dialogs.answer(MsgResult::Ok);
        page->cboPCPort->setEditText(c.text);
        page->OpenBtn->click();
        ASSERT_EQ(dialogs.shown().size(), 1) << c.text;
        EXPECT_EQ(dialogs.shown()[0].text, QString(c.text) + " is used by other application or may not exist.");
        EXPECT_EQ(dialogs.shown()[0].title, "Error");
        EXPECT_EQ(page->OpenBtn->text(), "&Open Port");
        EXPECT_TRUE(page->OpenBtn->isEnabled());
        EXPECT_EQ(gConnected, ConnNone);
    }
    EXPECT_EQ(gComPortIndex, 0);
}

TEST_F(SerialPage, PortWithoutScannerReportsNoReplyAndCloses)
{
    open("OVRIN_COM2");
    sim.faults().noAck = -1;
    page->cboPCPort->setCurrentIndex(1);
    dialogs.answer(MsgResult::Ok);
    page->OpenBtn->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"No reply received from the Ovrin."});
    EXPECT_EQ(page->OpenBtn->text(), "&Open Port");
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_EQ(gComPortIndex, 0);
}

TEST_F(SerialPage, ReconnectAfterRebootClosesThePortThroughThePage)
{
    open("OVRIN_COM1");
    page->OpenBtn->click();
    ASSERT_EQ(page->OpenBtn->text(), "&Close");
    Setup_Reconnect();
    EXPECT_EQ(page->OpenBtn->text(), "&Open Port");
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_TRUE(page->ScannerInfoFrame->isHidden());
}

// The far end of the pty goes away (as a USB adapter pulled out): the page
// shows the port closed without any timer running out, the status strip at
// its next tick, and the set stays as it was (the program's clock moves only
// when the test says).
TEST_F(SerialPage, PortWhoseFarEndVanishesIsShownClosedAtOnce)
{
    open("OVRIN_COM4", /*manualClock=*/true);
    page->cboPCPort->setCurrentIndex(3);
    page->OpenBtn->click();
    ASSERT_EQ(page->OpenBtn->text(), "&Close");
    manual.advance(500);
    ASSERT_EQ(win->ConnectModeTxt->text(), "Connected by serial cable");
    const ParamSet before = gParams;
    sim.dropLink();
    ASSERT_TRUE(WaitUntil([&] { return page->OpenBtn->text() == "&Open Port"; }));
    manual.advance(500);
    EXPECT_EQ(win->ConnectModeTxt->text(), "Disconnected");
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_TRUE(page->OpenBtn->isEnabled());
    EXPECT_TRUE(page->ScannerInfoFrame->isHidden());
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(gParams.Count, before.Count);
    EXPECT_EQ(GetParamValue("SCANNAME", gParams), "Line 4");
    EXPECT_EQ(gLinkState, LinkIdle);
}

TEST_F(SerialPage, ConnectWhoseDumpDoesNotCompleteShowsNoOlderIdentity)
{
    open("OVRIN_COM6");
    page->cboPCPort->setCurrentIndex(5);
    for (const CutDump& c : kCutDumps) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(sim.openPty()); // again after a drop
        qputenv("OVRIN_COM6", sim.ptyPath().toLocal8Bit());
        ConnectToACutDump(c, sim, dialogs, page, [&] { page->OpenBtn->click(); });
        EXPECT_EQ(page->OpenBtn->text(), "&Open Port");
    }
}

// A scanner that takes "DIAGENABLE=00" (ACK) and never replies: one box that
// says so and what to check, and the port is given back.
TEST_F(SerialPage, ScannerThatAcknowledgesButNeverRepliesIsToldOnce)
{
    open("OVRIN_COM2");
    sim.faults().unanswered.insert("DIAGENABLE");
    page->cboPCPort->setCurrentIndex(1);
    dialogs.answer(MsgResult::Ok);
    page->OpenBtn->click();
    ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(dialogs.shown()[0].text, "The Ovrin on COM2 did not answer.  Check the setup cable, the COM port "
                                       "chosen and that the Ovrin is powered on.");
    EXPECT_EQ(dialogs.shown()[0].title, "Error");
    EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(page->OpenBtn->text(), "&Open Port");
    EXPECT_TRUE(page->OpenBtn->isEnabled());
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_EQ(sim.wireLogText(), QStringList{"DIAGENABLE=00"});
    QSerialPort port(sim.ptyPath());
    EXPECT_TRUE(port.open(QIODevice::ReadWrite)) << "the port is released";
}

TEST_F(SerialPage, ConnectWithAnEmptyListOnlyClosesThePort)
{
    open("OVRIN_COM1");
    page->OpenBtn->click();
    ASSERT_EQ(gConnected, ConnSerial);
    page->NetWorkOpt->click();
    ASSERT_EQ(page->IPAddrListView->topLevelItemCount(), 0);
    sim.clearLog();
    page->ConnectBtn->click();
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_EQ(page->OpenBtn->text(), "&Open Port");
    EXPECT_EQ(page->ConnectBtn->text(), "&Connect");
    EXPECT_TRUE(page->ConnectBtn->isEnabled());
    EXPECT_TRUE(sim.wireLogText().isEmpty());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST(ComPortIndex, FromTheTextBehindCom)
{
    struct Case { const char* text; int index; } cases[] = {
        {"COM1", 0}, {"COM16", 15}, {"com2", 1}, {"COM", 0}, {"COM0", 0}, {"xyz", 0},
        {"COM17", -1}, {"COM255", -1}, {"COM300", -1}, {"COM-3", 0}, {"USB COM4", 3}};
    for (const Case& c : cases) {
        const auto i = ComPortIndexFromText(c.text);
        if (c.index < 0)
            EXPECT_FALSE(i.has_value()) << c.text;
        else
            EXPECT_EQ(i.value_or(255), c.index) << c.text;
    }
}

} // namespace
