// Values edited on two pages (the remote address of host port 1 on the network
// and EtherNet/IP pages; host port 2 on the network and Kelt Monitor pages):
// the page left last writes them, and a page shown and left untouched never
// turns them back. Then the Kelt Monitor switch as the network and Kelt
// Monitor pages see it.
#include "network_fixture.h"
#include "pages/output/frmethernetip.h"
#include "pages/output/frmkeltmonitorconfig.h"
#include "pages/output/frmnetworksettings.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class SharedValues : public NetPageTest<frmNetworkSettings> {
protected:
    // Shows one page as the window does and leaves it when done() returns.
    template <class P>
    void Visit(const std::function<void(P*)>& edit)
    {
        auto* p = new P(area.get());
        p->FormLoad();
        p->show();
        p->Activate();
        ASSERT_TRUE(p->LastLoadSucceeded()) << p->FormName().toStdString();
        edit(p);
        ASSERT_TRUE(p->QueryUnload());
        delete p;
    }
};

TEST_F(SharedValues, TheRemoteAddressOfPort1IsWrittenByThePageLeftLast)
{
    Use({{"NETHOSTTYPE1", "1"}});
    Visit<frmNetworkSettings>([](auto* p) { p->txtHost1Addr[0]->setText("10"); });
    EXPECT_EQ(Param("NETHOST1IP1"), "10");
    Visit<frmEthernetIP>([](auto* p) {
        EXPECT_EQ(p->txtHost1Addr[0]->text(), "10");
        p->txtHost1Addr[0]->setText("11");
        p->txtHost1Addr[1]->setText("12");
    });
    EXPECT_EQ(Param("NETHOST1IP1"), "11");
    Visit<frmNetworkSettings>([](auto* p) {
        EXPECT_EQ(p->txtHost1Addr[0]->text(), "11");
        EXPECT_EQ(p->txtHost1Addr[1]->text(), "12");
    });
    EXPECT_EQ(Param("NETHOST1IP1"), "11"); // shown and left untouched: kept
    Visit<frmNetworkSettings>([](auto* p) { p->txtHost1Addr[1]->setText("13"); });
    Visit<frmEthernetIP>([](auto*) {});
    EXPECT_EQ(Param("NETHOST1IP1"), "11");
    EXPECT_EQ(Param("NETHOST1IP2"), "13");
}

TEST_F(SharedValues, HostPort2IsWrittenByThePageLeftLast)
{
    Use({{"NETHOSTTYPE2", "1"}});
    Visit<frmNetworkSettings>([](auto* p) {
        p->NetHostPort2Txt->setText("4000");
        p->txtReconnectTime[1]->setText("20");
        p->txtHost2Addr[3]->setText("40");
    });
    Visit<FrmKeltMonitorConfig>([](auto* p) {
        EXPECT_EQ(p->NetHostPort2Txt->text(), "4000");
        EXPECT_EQ(p->txtReconnectTime->text(), "20");
        EXPECT_EQ(p->txtHost2Addr[3]->text(), "40");
        p->NetHostPort2Txt->setText("4001");
    });
    EXPECT_EQ(Param("NETHOSTPORT2"), "4001");
    Visit<frmNetworkSettings>([](auto* p) { EXPECT_EQ(p->NetHostPort2Txt->text(), "4001"); });
    EXPECT_EQ(Param("NETHOSTPORT2"), "4001");
    EXPECT_EQ(Param("NETRECONTIME2"), "20");
    EXPECT_EQ(Param("NETHOST2IP4"), "40");
}

// The laser page's Kelt Monitor box writes SYSKMCONFIG, NETHOSTTYPE2 and
// MSG3FORMAT; here the set holds what it writes.
TEST_F(SharedValues, TheKeltMonitorSwitchAsTheNetworkAndKeltPagesSeeIt)
{
    Use({{"SYSKMCONFIG", "1"}, {"NETHOSTTYPE2", "1"}, {"MSG3FORMAT", "5"}, {"NETHOSTPORT2", "2003"}});
    ShowKeltMonitorNode(host.tree, true);
    Visit<frmNetworkSettings>([](auto* p) {
        EXPECT_FALSE(p->lblKeltMonitor->isHidden());
        EXPECT_TRUE(p->NetHostPort2Txt->isHidden());
        EXPECT_TRUE(p->cboMsg[1]->isHidden());
        EXPECT_EQ(p->cboMsg[1]->currentIndex(), -1);
    });
    EXPECT_EQ(Param("MSG3FORMAT"), "5");
    EXPECT_EQ(Param("NETHOSTTYPE2"), "1");
    EXPECT_FALSE(host.tree.Exists("Message3"));
    Visit<FrmKeltMonitorConfig>([](auto* p) {
        p->NetHostPort2Txt->setText("6000");
        p->txtTunnelName->setText("North");
        p->PositionBtn[3]->click();
    });
    EXPECT_EQ(Param("NETHOSTPORT2"), "6000");
    EXPECT_EQ(Param("SYSKMTUNNEL"), "North");
    EXPECT_EQ(Param("SYSKMPOSITION"), "3");
    Visit<frmNetworkSettings>([](auto* p) { EXPECT_EQ(p->NetHostPort2Txt->text(), "6000"); });
    EXPECT_EQ(Param("NETHOSTPORT2"), "6000");
    EXPECT_EQ(Param("MSG3FORMAT"), "5");

    // Switched off: port 2 is the network page's again, as a server with the
    // standard message.
    SetParam("SYSKMCONFIG", "0");
    SetParam("NETHOSTTYPE2", "0");
    SetParam("MSG3FORMAT", "1");
    Visit<frmNetworkSettings>([](auto* p) {
        EXPECT_TRUE(p->lblKeltMonitor->isHidden());
        EXPECT_FALSE(p->NetHostPort2Txt->isHidden());
        EXPECT_EQ(p->NetHostPort2Txt->text(), "6000");
        EXPECT_EQ(p->cboType[1]->currentText(), "TCP/IP Server");
        EXPECT_EQ(p->cboMsg[1]->currentText(), "Standard Message");
        Pick(p->cboMsg[1], 0);
    });
    EXPECT_EQ(Param("MSG3FORMAT"), "0");
    EXPECT_TRUE(host.tree.Exists("Message3"));
}

TEST_F(SharedValues, ASwitchWhileTheNetworkPageIsShownChangesItsPort2Block)
{
    Show();
    EXPECT_TRUE(page->lblKeltMonitor->isHidden());
    SetParam("SYSKMCONFIG", "1");
    SetParam("MSG3FORMAT", "5");
    EXPECT_TRUE(page->LoadFormValues()); // the window's reload after a retrieve
    EXPECT_FALSE(page->lblKeltMonitor->isHidden());
    EXPECT_TRUE(page->NetHostPort2Txt->isHidden());
    SetParam("SYSKMCONFIG", "0");
    SetParam("MSG3FORMAT", "1");
    EXPECT_TRUE(page->LoadFormValues());
    EXPECT_TRUE(page->lblKeltMonitor->isHidden());
    EXPECT_FALSE(page->NetHostPort2Txt->isHidden());
    EXPECT_TRUE(page->txtHost2Addr[0]->isHidden()); // server: no remote address
    ASSERT_TRUE(Leave());
}
