// The connection page over unsaved edits, against the simulated scanner:
// "&Open Port", "&Connect" and "&Retrieve" read the scanner's whole set, so
// with unsaved changes they ask first, and No leaves the link and the edits
// as they were.
#include "connection_page_fixture.h"

#include "unsaved_question.h"

namespace {

const QString kNoReply = QStringLiteral("No reply received from the Ovrin.");

class UnsavedEditsPage : public ConnectionPageTest {
protected:
    // One known scanner at address, network mode chosen, the page shown, connected.
    void openConnected(const QString& address)
    {
        start(address);
        listen();
        SaveSetting(kSettingsApp, "Connection", "Serial", "0");
        SaveSetting(kSettingsApp, "ScannerIP", address, "Line 4");
        openWindow();
        page->ConnectBtn->click();
        ASSERT_EQ(gConnected, ConnNetwork);
        ASSERT_EQ(GetParamValue("PARAM1", gParams), "11");
        ASSERT_FALSE(IsAnyChangeOfParam());
        ASSERT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("|").toStdString();
    }
    // Clicks button with answer queued for the unsaved-changes question;
    // checks that the question, and nothing else, was shown.
    void clickAnswering(QPushButton* button, MsgResult answer)
    {
        dialogs.clear();
        dialogs.answer(answer);
        dialogs.setStrict(true);
        button->click();
        dialogs.setStrict(false);
        ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.texts().join("|").toStdString();
        ExpectUnsavedChangesQuestion(dialogs.shown()[0]);
    }
};

// A save to the scanner cut by a dropped link leaves the edits unsaved. Open
// Port and Connect then ask before they read the scanner's set: No keeps the
// edits and opens nothing (a link that stands stays), Yes connects and the
// scanner's set replaces the edits.
TEST_F(UnsavedEditsPage, ASaveCutByADroppedLinkThenConnectAsksBeforeTheEditsGo)
{
    openConnected("127.0.0.141");
    ASSERT_TRUE(SetParamValue("PARAM1", "99", gParams));
    sim.faults().dropOn.insert("SCANARMREV");
    page->SaveBtn->click();
    ASSERT_TRUE(WaitUntil([&] { return page->ConnectBtn->text() == "&Connect"; }));
    EXPECT_EQ(dialogs.texts(), QStringList{kNoReply});
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_TRUE(IsAnyChangeOfParam());
    sim.faults() = SimFaults();
    ASSERT_TRUE(WaitUntil([&] { return !sim.tcpClientConnected(); }));

    // Connect, No: nothing is opened, the edits stay.
    sim.clearLog();
    clickAnswering(page->ConnectBtn, MsgResult::No);
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_EQ(page->ConnectBtn->text(), "&Connect");
    EXPECT_EQ(Status(0), "Disconnected");
    EXPECT_FALSE(sim.tcpClientConnected());
    EXPECT_TRUE(sim.wireLogText().isEmpty());
    EXPECT_EQ(GetParamValue("PARAM1", gParams), "99");
    EXPECT_TRUE(IsAnyChangeOfParam());

    // The setup cable: Open Port, No, as for Connect.
    ASSERT_TRUE(sim.openPty());
    qputenv("OVRIN_COM1", sim.ptyPath().toLocal8Bit());
    page->SerialOpt->click();
    page->cboPCPort->setCurrentIndex(0);
    clickAnswering(page->OpenBtn, MsgResult::No);
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_EQ(page->OpenBtn->text(), "&Open Port");
    EXPECT_TRUE(page->OpenBtn->isEnabled());
    EXPECT_TRUE(sim.wireLogText().isEmpty());
    EXPECT_EQ(GetParamValue("PARAM1", gParams), "99");

    // Open Port, Yes: the port opens and the scanner's set is the working set.
    clickAnswering(page->OpenBtn, MsgResult::Yes);
    EXPECT_EQ(gConnected, ConnSerial);
    EXPECT_EQ(page->OpenBtn->text(), "&Close");
    EXPECT_EQ(sim.wireLogText(), (QStringList{"DIAGENABLE=00", "DUMPALL="}));
    EXPECT_EQ(GetParamValue("PARAM1", gParams), "11");
    EXPECT_FALSE(IsAnyChangeOfParam());

    // Edits over the open port, then Connect, No: the port stays open.
    ASSERT_TRUE(SetParamValue("PARAM1", "98", gParams));
    page->NetWorkOpt->click();
    sim.clearLog();
    clickAnswering(page->ConnectBtn, MsgResult::No);
    EXPECT_EQ(gConnected, ConnSerial);
    EXPECT_EQ(page->OpenBtn->text(), "&Close");
    EXPECT_EQ(page->ConnectBtn->text(), "&Connect");
    EXPECT_FALSE(sim.tcpClientConnected());
    EXPECT_TRUE(sim.wireLogText().isEmpty());
    EXPECT_EQ(GetParamValue("PARAM1", gParams), "98");

    // Connect, Yes: the port closes, the network link stands, the scanner's set.
    sim.setParam("PARAM1", "12");
    clickAnswering(page->ConnectBtn, MsgResult::Yes);
    EXPECT_EQ(gConnected, ConnNetwork);
    EXPECT_EQ(page->OpenBtn->text(), "&Open Port");
    EXPECT_EQ(page->ConnectBtn->text(), "&Disconnect");
    EXPECT_EQ(Status(0), "Connected");
    EXPECT_EQ(GetParamValue("PARAM1", gParams), "12");
    EXPECT_FALSE(IsAnyChangeOfParam());
}

// The page's Retrieve reads the scanner's set again; over unsaved edits it
// asks first (No: nothing is sent, the edits stay), with none it asks nothing.
TEST_F(UnsavedEditsPage, RetrieveButtonReadsTheScannersSetAskingFirstOverEdits)
{
    openConnected("127.0.0.142");

    // No edits: no question, the scanner's current set.
    sim.setParam("PARAM1", "12");
    sim.clearLog();
    dialogs.setStrict(true);
    page->RetrieveBtn->click();
    dialogs.setStrict(false);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(sim.wireLogText(), QStringList{"DUMPALL="});
    EXPECT_EQ(GetParamValue("PARAM1", gParams), "12");
    EXPECT_FALSE(IsAnyChangeOfParam());
    EXPECT_TRUE(page->RetrieveBtn->isEnabled());
    EXPECT_TRUE(page->SaveBtn->isEnabled());
    EXPECT_TRUE(page->ConnectBtn->isEnabled());

    // Edits, No: nothing is sent, the edits stay.
    ASSERT_TRUE(SetParamValue("PARAM1", "99", gParams));
    sim.setParam("PARAM1", "13");
    sim.clearLog();
    clickAnswering(page->RetrieveBtn, MsgResult::No);
    EXPECT_TRUE(sim.wireLogText().isEmpty());
    EXPECT_EQ(GetParamValue("PARAM1", gParams), "99");
    EXPECT_TRUE(IsAnyChangeOfParam());
    EXPECT_EQ(gConnected, ConnNetwork);
    EXPECT_TRUE(page->RetrieveBtn->isEnabled());

    // Edits, Yes: the scanner's set replaces them.
    clickAnswering(page->RetrieveBtn, MsgResult::Yes);
    EXPECT_EQ(sim.wireLogText(), QStringList{"DUMPALL="});
    EXPECT_EQ(GetParamValue("PARAM1", gParams), "13");
    EXPECT_FALSE(IsAnyChangeOfParam());
    EXPECT_TRUE(page->RetrieveBtn->isEnabled());
}

} // namespace
