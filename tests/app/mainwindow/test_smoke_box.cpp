#include "window_fixture.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <cmath>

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
    EXPECT_FALSE(win->RequestClose(UnloadMode::TaskManager));
    win->SetBusy(false);
    EXPECT_TRUE(win->RequestClose(UnloadMode::TaskManager));
}

// The dump time-out report is a real box that is not opened inside the
// timer's slot: the clock keeps ticking (and the waits keep counting) while
// it is open, and one time-out gives one box.
TEST_F(FrameTest, DumpTimeoutBoxLeavesTheClockRunning)
{
    ScaledTimeSource fast(0.02, 0); // no device: a 500-ms tick every 10 ms
    setTimeSource(&fast);
    WriteDefaultPam();
    Start();
    ASSERT_FALSE(win->StartupFailed());
    setDialogResponder({}); // real dialogs
    int boxes = 0;
    double ticksWhileOpen = 0;
    QTimer poll;
    poll.setInterval(5);
    QMessageBox* seen = nullptr;
    double ticksAtOpen = -1;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (box != seen) {
            seen = box;
            ++boxes;
            ticksAtOpen = gWaitTicks;
        }
        // Close it once the clock has ticked at least four times meanwhile.
        const double moved = gWaitTicks >= ticksAtOpen ? gWaitTicks - ticksAtOpen : gWaitTicks + 60000 - ticksAtOpen;
        if (moved >= 2000) {
            ticksWhileOpen = moved;
            box->button(QMessageBox::Ok)->click();
        }
    });
    poll.start();
    gDumpTimedOut = true;
    EXPECT_TRUE(WaitUntil([&] { return ticksWhileOpen > 0 && !QApplication::activeModalWidget(); }, 20000));
    // Further ticks add no second box.
    const double t0 = gWaitTicks;
    EXPECT_TRUE(WaitUntil([&] { return std::fabs(gWaitTicks - t0) >= 2000; }, 20000));
    poll.stop();
    EXPECT_EQ(boxes, 1);
    EXPECT_GE(ticksWhileOpen, 2000);
    win.reset();
    setTimeSource(nullptr);
}
