// Open Port whose scanner goes away after a whole dump: the cable is pulled
// while the retrieve's photo-eye warning is open. The connect goes on to a
// port that is no longer there and says "Reader failed to respond.".
#include "connection_page_fixture.h"

#include "connection/retrieve.h"
#include "connection/scannercommands.h"
#include "model/paramset.h"

namespace {

class ReaderNoResponse : public ConnectionPageTest {};

TEST_F(ReaderNoResponse, PortLostWhileTheRetrieveWarnsIsToldAndLeftClosed)
{
    start("127.0.0.1");
    // A photo-eye outside the tracking range: the retrieve warns about it.
    sim.setParam("TRACKSCANNEAR", "10");
    sim.setParam("TRACKSCANFAR", "100");
    sim.setParam("IO1CFG", "1");
    sim.setParam("IO1INPUT", "2");
    sim.setParam("IO1HEIGHTEYE", "999");
    ASSERT_TRUE(sim.openPty());
    qputenv("OVRIN_COM3", sim.ptyPath().toLocal8Bit());
    openWindow();
    ASSERT_TRUE(page->SerialOpt->isChecked());
    page->cboPCPort->setCurrentIndex(2);

    const QString warning = PhotoEyeMessage(false);
    bool pulled = false;
    dialogs.whileOpen([&](const DialogRequest& box) {
        if (box.text != warning || pulled)
            return;
        pulled = true;
        sim.dropLink();
        // The box's event loop runs on while the user reads it.
        EXPECT_TRUE(WaitUntil([] { return gConnected == ConnNone; }));
    });
    sim.clearLog();
    page->OpenBtn->click();

    ASSERT_TRUE(pulled) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(dialogs.texts(), (QStringList{warning, "Not connected to Ovrin.", "Reader failed to respond."}));
    const DialogRequest& told = dialogs.shown().last();
    EXPECT_EQ(told.title, "Error");
    EXPECT_EQ(told.icon, MsgIcon::Critical);
    EXPECT_EQ(told.buttons, MsgButtons::Ok);
    EXPECT_EQ(sim.wireLogText(), (QStringList{"DIAGENABLE=00", "DUMPALL="}));
    // The port is shown closed and can be opened again; the port is not
    // remembered as the scanner's.
    EXPECT_EQ(page->OpenBtn->text(), "&Open Port");
    EXPECT_TRUE(page->OpenBtn->isEnabled());
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_EQ(gComPortIndex, 0);
    EXPECT_TRUE(page->ScannerInfoFrame->isHidden());
    // The whole dump was taken before the port went: the working set and the
    // revision flags are this scanner's.
    EXPECT_EQ(GetParamValue("SCANNAME", gParams), "Line 4");
    EXPECT_TRUE(gFwRevKnown);
    EXPECT_TRUE(gFwRev40);
    dialogs.whileOpen({});
}

} // namespace
