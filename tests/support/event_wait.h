// Waiting in a test on the one GUI thread: the event loop is served while
// the test waits, so the program, the simulator and the timers go on.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

// Serves the event loop until pred() holds or ms have passed; pred()'s last
// answer. The limit is a guard against a hang, never a measure of speed.
// The loop sleeps until an event comes; the wake timer makes it look at
// pred() again now and then (a process that ended, a file that appeared).
template <typename Pred>
bool WaitUntil(Pred pred, int ms = 15000)
{
    QDeadlineTimer deadline(ms);
    QTimer wake;
    wake.start(20);
    while (!pred()) {
        if (deadline.hasExpired())
            return pred();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}
