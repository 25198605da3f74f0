// The serial port and message definition pages through the real main window:
// the message nodes follow the format picks at once and agree with the
// window's rebuild, one form serves its keys by the caption the window
// gives it, and a new set arriving while a page is shown reloads it.
#include "mainwindow/frmmdimain.h"
#include "model/globals.h"
#include "output_fixture.h"
#include "pages/output/frmmessage.h"
#include "pages/output/frmserialcomm.h"
#include "shipped_window_fixture.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

class OutputWindow : public ShippedWindowTest {
protected:
    void SetUp() override
    {
        ShippedWindowTest::SetUp();
        dialogs.clear();
        dialogs.setStrict(true);
    }
    // The user's click on a node.
    void Go(const QString& key)
    {
        win->SelectTreeKey(key);
        win->ShowPage(key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The tree as the window's own rebuild leaves it.
    QStringList Rebuilt()
    {
        win->UpdateOptionTree();
        return win->TreeKeys();
    }
    QString Param(const QString& name) const { return GetParamValue(name, gParams); }
};

TEST_F(OutputWindow, FormatPicksAddAndRemoveTheMessageNodesAtOnce)
{
    SetParamValue("SCANEXPAND", "1", gParams);
    win->RefreshAll();
    Go("SerialComm2");
    auto* serial = qobject_cast<frmSerialComm*>(win->CurrentPage());
    ASSERT_NE(serial, nullptr);
    EXPECT_EQ(serial->Port(), "2");
    EXPECT_FALSE(win->TreeKeys().contains("Message1"));
    Pick(serial->cboMsg, 2);
    QStringList keys = win->TreeKeys();
    ASSERT_TRUE(keys.contains("Message1"));
    EXPECT_EQ(keys.at(keys.indexOf("SerialComm2") + 1), "Message1");
    Pick(serial->cboMsg, 3);
    EXPECT_FALSE(win->TreeKeys().contains("Message1"));
    Pick(serial->cboMsg, 0);
    keys = win->TreeKeys();

    // On to the new node: the port page saves, the rebuild keeps the node,
    // and the message page edits output 1.
    Go("Message1");
    EXPECT_EQ(Param("MSG1FORMAT"), "0");
    EXPECT_EQ(win->TreeKeys(), keys);
    EXPECT_EQ(Rebuilt(), keys);
    auto* message = qobject_cast<frmMessage*>(win->CurrentPage());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Output(), "1");
    EXPECT_EQ(message->MsgFrame->title(), "Serial Port #2 Framing");
    message->HeaderTxt->setText("H1");
    Go("SerialComm1");
    EXPECT_EQ(Param("MSG1HEADER"), "H1");
    EXPECT_EQ(Param("MSG0HEADER"), "\\002");
    EXPECT_EQ(qobject_cast<frmSerialComm*>(win->CurrentPage())->Port(), "1");
    EXPECT_EQ(dialogs.texts(), QStringList{});
}

TEST_F(OutputWindow, TheNetworkOutputsMessagePagesUseTheirOwnNames)
{
    SetParamValue("MSG2FORMAT", "2", gParams);
    SetParamValue("MSG3FORMAT", "0", gParams);
    win->RefreshAll();
    for (int n : {2, 3}) {
        SCOPED_TRACE(n);
        const QString key = QStringLiteral("Message%1").arg(n);
        ASSERT_TRUE(win->TreeKeys().contains(key));
        Go(key);
        auto* page = qobject_cast<frmMessage*>(win->CurrentPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->MsgFrame->title(), n == 2 ? "Net#1 Framing" : "Net#2 Framing");
        EXPECT_EQ(page->MsgDefFrame->title(), n == 2 ? "Net#1 Messages" : "Net#2 Messages");
        page->TrailerTxt->setText(QStringLiteral("T%1").arg(n));
        Go("Connect");
        EXPECT_EQ(Param(QStringLiteral("MSG%1TRAILER").arg(n)), QStringLiteral("T%1").arg(n));
    }
    EXPECT_EQ(Param("MSG0TRAILER"), "\\013\\010");
    EXPECT_EQ(Param("MSG1TRAILER"), "\\013\\010");
}

TEST_F(OutputWindow, ANewSetWhileAPageIsShownReloadsIt)
{
    // A retrieve or file load replaces the working set and reloads the page
    // shown; leaving it then writes nothing from the old set.
    Go("SerialComm1");
    auto* serial = qobject_cast<frmSerialComm*>(win->CurrentPage());
    ASSERT_NE(serial, nullptr);
    ASSERT_TRUE(serial->optBaudRate0[8]->isChecked()); // 57600
    SetParamValue("COMM1BAUD", "19200", gParams);
    SetParamValue("COMM1TIMEOUT", "1500", gParams);
    win->RefreshAll();
    EXPECT_TRUE(serial->optBaudRate0[6]->isChecked());
    EXPECT_EQ(serial->ComTmOutTxt0->text(), "1500");
    Go("Connect");
    EXPECT_EQ(Param("COMM1BAUD"), "19200");
    EXPECT_EQ(Param("COMM1TIMEOUT"), "1500");

    SetParamValue("MSG0FORMAT", "2", gParams);
    win->RefreshAll();
    Go("Message0");
    auto* message = qobject_cast<frmMessage*>(win->CurrentPage());
    ASSERT_NE(message, nullptr);
    SetParamValue("MSG0HEADER", "new", gParams);
    win->RefreshAll();
    EXPECT_EQ(message->HeaderTxt->text(), "new");
    Go("Connect");
    EXPECT_EQ(Param("MSG0HEADER"), "new");
    EXPECT_EQ(dialogs.texts(), QStringList{});
}
