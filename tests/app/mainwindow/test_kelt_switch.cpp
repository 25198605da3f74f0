// The Kelt Monitor switch end to end through the main window: the laser
// page's box adds the Kelt Monitor node and hands host port 2 over, the Kelt
// Monitor page edits the link, the network settings page shows its notice and
// leaves port 2 alone; switched off, port 2 is the network page's again.
#include "connection/paramfile.h"
#include "window_fixture.h"
#include "pages/output/frmkeltmonitorconfig.h"
#include "pages/output/frmnetworksettings.h"
#include "pages/scanning/frmlaserconfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QString Param(const char* name) { return GetParamValue(QLatin1String(name), gParams); }
} // namespace

class KeltSwitch : public StartedFrameTest {
protected:
    template <class P>
    P* Go(const char* key)
    {
        win->SelectTreeKey(key);
        win->ShowPage(key);
        return qobject_cast<P*>(win->CurrentPage());
    }
    int IndexOf(const char* key) const { return win->TreeKeys().indexOf(key); }
};

TEST_F(KeltSwitch, LaserNetworkAndKeltPagesAgreeOnHostPort2)
{
    ASSERT_TRUE(LoadParamFile(QStringLiteral(QUORIN_DEFAULT_PAM), gParams));
    win->RefreshAll();
    ASSERT_EQ(Param("SYSKMCONFIG"), "0");
    ASSERT_EQ(IndexOf("KeltMonitorConfig"), -1);

    // On: the node at once after the laser page, port 2 a client with the
    // Kelt Monitor message; the switch itself when the laser page is left.
    auto* laser = Go<frmLaserConfig>("LaserConfiguration");
    ASSERT_NE(laser, nullptr);
    ASSERT_FALSE(laser->chkKeltMonitorConfig->isHidden());
    laser->chkKeltMonitorConfig->click();
    EXPECT_EQ(IndexOf("KeltMonitorConfig"), IndexOf("LaserConfiguration") + 1);
    EXPECT_EQ(Param("NETHOSTTYPE2"), "1");
    EXPECT_EQ(Param("MSG3FORMAT"), "5");
    win->NavigateNext();
    auto* kelt = qobject_cast<FrmKeltMonitorConfig*>(win->CurrentPage());
    ASSERT_NE(kelt, nullptr);
    EXPECT_EQ(Param("SYSKMCONFIG"), "1");
    EXPECT_EQ(kelt->NetHostPort2Txt->text(), "2003");
    kelt->NetHostPort2Txt->setText("4100");
    kelt->txtHost2Addr[0]->setText("10");
    kelt->PositionBtn[5]->click();
    EXPECT_EQ(Param("SYSKMPOSITION"), "5");

    auto* net = Go<frmNetworkSettings>("NetworkSettings");
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(Param("NETHOSTPORT2"), "4100");
    EXPECT_FALSE(net->lblKeltMonitor->isHidden());
    EXPECT_TRUE(net->NetHostPort2Txt->isHidden());
    EXPECT_EQ(net->NetHostPort2Txt->text(), "4100");
    EXPECT_EQ(IndexOf("Message3"), -1);
    Go<frmLaserConfig>("LaserConfiguration"); // the network page is left
    EXPECT_EQ(Param("MSG3FORMAT"), "5");
    EXPECT_EQ(Param("NETHOSTTYPE2"), "1");
    EXPECT_EQ(Param("NETHOSTPORT2"), "4100");
    EXPECT_EQ(Param("NETHOST2IP1"), "10");
    EXPECT_EQ(IndexOf("KeltMonitorConfig"), IndexOf("LaserConfiguration") + 1); // the rebuild keeps it

    // Off: the node goes at once, port 2 is a server with the standard message.
    laser = qobject_cast<frmLaserConfig*>(win->CurrentPage());
    ASSERT_NE(laser, nullptr);
    laser->chkKeltMonitorConfig->click();
    EXPECT_EQ(IndexOf("KeltMonitorConfig"), -1);
    EXPECT_EQ(Param("NETHOSTTYPE2"), "0");
    EXPECT_EQ(Param("MSG3FORMAT"), "1");
    net = Go<frmNetworkSettings>("NetworkSettings");
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(Param("SYSKMCONFIG"), "0");
    EXPECT_TRUE(net->lblKeltMonitor->isHidden());
    EXPECT_FALSE(net->NetHostPort2Txt->isHidden());
    EXPECT_EQ(net->NetHostPort2Txt->text(), "4100");
    EXPECT_EQ(net->cboType[1]->currentText(), "TCP/IP Server");
    EXPECT_EQ(net->cboMsg[1]->currentText(), "Standard Message");
    EXPECT_EQ(IndexOf("KeltMonitorConfig"), -1);
    EXPECT_EQ(dialogs.texts(), QStringList{});
}
