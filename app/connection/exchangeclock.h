// The exchange's clock: the one-shot reply/acknowledge timer OneParmRevTimer,
// the one-shot dump timer DumpTimer and the 500-ms tick of the waits, all
// made from the time source (Qt::PreciseTimer on the real one), and their
// handlers.
//
// The main window makes one when it is created and keeps it for its life; a
// test that runs the connection layer without the window makes its own,
// after installing its time source. While one exists the start and stop
// functions below act on its timers; without one they only clear the flags
// (nothing fires).
//
//   OneParmRevTimer fires: it stops and sets gReplyTimedOut, which the
//     exchange's waits poll.
//   DumpTimer fires: DumpTimerExpired.
//   The tick: WaitClockTick; then a dump time-out is taken (gDumpTimedOut
//     cleared, so one time-out is told once, also while the report is open)
//     and the main window reports it (MainServices::ReportDumpTimeOut).
#pragma once

#include <QObject>

class AppTimer;

class ExchangeClock {
public:
    // Makes the timers (the tick running, the time-outs stopped) and
    // becomes the clock the start and stop functions use.
    ExchangeClock();
    ~ExchangeClock();
    ExchangeClock(const ExchangeClock&) = delete;
    ExchangeClock& operator=(const ExchangeClock&) = delete;

    // Times one exchange: the acknowledge, the reply, the login reply.
    AppTimer* OneParmRevTimer = nullptr;
    // Times a multi-line reply from its header on.
    AppTimer* DumpTimer = nullptr;
    // The waits' clock, every 500 ms.
    AppTimer* WaitTickTmr = nullptr;

private:
    QObject m_owner; // parent of the timers
};

// The clock in use, or nullptr when none exists.
ExchangeClock* exchangeClock();

// Starts OneParmRevTimer for ms (a running one starts its full interval
// again) and clears gReplyTimedOut.
void StartOneParmRevTimer(int ms);
// Stops OneParmRevTimer and clears gReplyTimedOut.
void StopOneParmRevTimer();
// Starts DumpTimer for ms and clears gDumpTimedOut.
void StartDumpTimer(int ms);
// Stops DumpTimer and clears gDumpTimedOut.
void StopDumpTimer();

// The dump timer's handler: ends a multi-line reply that did not complete in
// time (DumpTimer stopped, link idle, pending command forgotten, status text
// and progress cleared) and sets gDumpTimedOut for the next tick.
void DumpTimerExpired();

// One 500-ms tick of the waits' clock: gWaitTicks (which WaitWhileBusy
// zeroes and compares) moves on by 500 and starts again at 0 once past a
// minute.
void WaitClockTick();
