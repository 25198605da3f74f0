#include "frame_fixture.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

// A real message box shown while the main window is busy with an exchange
// stays usable: it is answered by clicking its button.
TEST_F(FrameTest, RealBoxWhileBusyCanBeAnswered)
{
    WriteDefaultPam();
    Start();
    ASSERT_FALSE(win->StartupFailed());
    win->show();
    win->SetBusy(true);
    EXPECT_TRUE(win->isEnabled());
    EXPECT_FALSE(win->tlbMain->isEnabled());
    EXPECT_FALSE(win->PageArea()->isEnabled());

    setDialogResponder({}); // real dialogs
    bool clicked = false;
    bool enabledWhenShown = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || clicked)
            return;
        enabledWhenShown = box->isEnabled();
        if (QAbstractButton* yes = box->button(QMessageBox::No)) {
            clicked = true;
            yes->click();
        }
    });
    poll.start();
    const MsgResult r = MsgBox("Continue?", MsgButtons::YesNo, MsgIcon::Question, "Save Parameters to Ovrin",
                               MsgResult::Yes);
    poll.stop();
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(enabledWhenShown);
    EXPECT_EQ(r, MsgResult::No);
    win->SetBusy(false);
    EXPECT_TRUE(win->tlbMain->isEnabled());
    // Closing is refused while busy, allowed afterwards.
    win->SetBusy(true);
    EXPECT_FALSE(win->RequestClose(3));
    win->SetBusy(false);
    EXPECT_TRUE(win->RequestClose(3));
}
