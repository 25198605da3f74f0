// The EtherNet/IP page is reloaded when the working set is replaced while it
// is shown, and collected before the set is written, like every setup page.
#include "connection/paramfile.h"
#include "frame_fixture.h"
#include "pages/output/frmethernetip.h"

#include <QComboBox>
#include <QLineEdit>

using EipReload = StartedFrameTest;

// The tag name and output 1's choice are edited, with activated emitted as a user's pick would.
// Once gParams is replaced, RefreshAll must reload the page so these edits give way to the new
// set's values.
TEST_F(EipReload, ARetrieveWhileTheEipPageIsShownReloadsItAndLeavingKeepsTheNewSet)
{
    ASSERT_TRUE(LoadParamFile(QStringLiteral(QUORIN_DEFAULT_PAM), gParams));
    win->ShowPage("EIP");
    auto* page = qobject_cast<frmEthernetIP*>(win->CurrentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->LastLoadSucceeded());
    page->txtTagName->setText("edited before the retrieve");
    page->cboOutput[1]->setCurrentIndex(3);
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

    // Leaving the page collects its controls back into gParams. Since they now show the new set,
    // the set keeps "from the scanner", 5 and 172, and no box appears.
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
    // SaveCurrentPageValues collects the edit of the shown page into gParams without leaving the
    // page.
    win->SaveCurrentPageValues();
    EXPECT_EQ(GetParamValue("EIPSLOT", gParams), "4");
}
