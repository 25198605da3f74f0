// The EtherNet/IP page is reloaded when the working set is replaced while it
// is shown, and collected before the set is written, like every setup page.
#include "connection/paramfile.h"
#include "window_fixture.h"
#include "pages/output/frmethernetip.h"

#include "pages/output/frmnetworksettings.h"

#include <QComboBox>
#include <QLineEdit>

using EipReload = StartedFrameTest;

// Edits on the shown page are dropped when the set is replaced and RefreshAll reloads the page
// from it; leaving the page then writes back the reloaded values, not the old edits.
TEST_F(EipReload, ARetrieveWhileTheEipPageIsShownReloadsItAndLeavingKeepsTheNewSet)
{
    ASSERT_TRUE(LoadParamFile(QStringLiteral(QUORIN_DEFAULT_PAM), gParams));
    win->ShowPage("EIP");
    auto* page = qobject_cast<frmEthernetIP*>(win->CurrentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->LastLoadSucceeded());
    page->txtTagName->setText("edited before the retrieve");
    page->cboOutput[1]->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, so the test emits it as a user's choice would.
    emit page->cboOutput[1]->activated(3);

    // A retrieve replaces the set and refreshes the window.
    ParamSet fresh;
    ASSERT_TRUE(LoadParamFile(QStringLiteral(QUORIN_DEFAULT_PAM), fresh));
    SetParamValue("EIPTAGNAME", "from the scanner", fresh);
    SetParamValue("EIPOUTPUT1", "5", fresh);
    SetParamValue("NETHOST1IP1", "172", fresh);
    gParams = fresh;
    win->RefreshAll();
    EXPECT_EQ(page->txtTagName->text(), "from the scanner");
    EXPECT_EQ(page->cboOutput[1]->currentIndex(), 5);
    EXPECT_EQ(page->txtHost1Addr[0]->text(), "172");

    // Leaving the page collects its fields into gParams, which must still hold the fresh values
    // and raise no box.
    win->ShowPage("NetworkSettings");
    EXPECT_EQ(GetParamValue("EIPTAGNAME", gParams), "from the scanner");
    EXPECT_EQ(GetParamValue("EIPOUTPUT1", gParams), "5");
    EXPECT_EQ(GetParamValue("NETHOST1IP1", gParams), "172");
    EXPECT_EQ(dialogs.texts(), QStringList{});
}

TEST_F(EipReload, AnEditIsCollectedBeforeTheSetIsWritten)
{
    ASSERT_TRUE(LoadParamFile(QStringLiteral(QUORIN_DEFAULT_PAM), gParams));
    win->ShowPage("EIP");
    auto* page = qobject_cast<frmEthernetIP*>(win->CurrentPage());
    ASSERT_NE(page, nullptr);
    page->txtSlot->setText("4");
    // The shown page's fields are collected without leaving it, so the edited slot reaches
    // gParams.
    win->SaveCurrentPageValues();
    EXPECT_EQ(GetParamValue("EIPSLOT", gParams), "4");
}

TEST_F(EipReload, ChoosingEtherNetIpAddsTheNodeAtOnceAndNextShowsItsPage)
{
    ASSERT_TRUE(LoadParamFile(QStringLiteral(QUORIN_DEFAULT_PAM), gParams));
    win->SelectTreeKey("NetworkSettings");
    win->ShowPage("NetworkSettings");
    auto* page = qobject_cast<frmNetworkSettings*>(win->CurrentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(win->TreeKeys().contains("EIP"));
    // Type 3 on the first host adds the EIP node at once, directly after NetworkSettings, and Next
    // then opens its page.
    page->cboType[0]->setCurrentIndex(3);
    emit page->cboType[0]->activated(3);
    const QStringList keys = win->TreeKeys();
    ASSERT_EQ(keys.indexOf("EIP"), keys.indexOf("NetworkSettings") + 1);
    win->NavigateNext();
    EXPECT_EQ(win->CurrentPageName(), "frmEthernetIP");
    // The chosen type is kept in the set as NETHOSTTYPE1.
    EXPECT_EQ(GetParamValue("NETHOSTTYPE1", gParams), "3");
    EXPECT_TRUE(win->TreeKeys().contains("EIP")); // the rebuild keeps it

    win->SelectTreeKey("NetworkSettings");
    win->ShowPage("NetworkSettings");
    page = qobject_cast<frmNetworkSettings*>(win->CurrentPage());
    ASSERT_NE(page, nullptr);
    // Type 1 removes the node again, so Next goes on to frmTriggerRelays.
    page->cboType[0]->setCurrentIndex(1);
    emit page->cboType[0]->activated(1);
    EXPECT_FALSE(win->TreeKeys().contains("EIP"));
    win->NavigateNext();
    EXPECT_EQ(win->CurrentPageName(), "frmTriggerRelays");
    EXPECT_FALSE(win->TreeKeys().contains("EIP"));
    EXPECT_EQ(dialogs.texts(), QStringList{});
}
