#include "connection/exchangeclock.h"

#include "common/mainservices.h"
#include "common/timesource.h"
#include "model/globals.h"

namespace {

ExchangeClock* gClock = nullptr;

// The waits' clock moves on; a dump time-out is told once.
void waitTick()
{
    WaitClockTick();
    if (gDumpTimedOut) {
        gDumpTimedOut = false;
        mainServices()->ReportDumpTimeOut();
    }
}

} // namespace

ExchangeClock::ExchangeClock()
{
    // The tick first: where a time-out falls on a tick (manual time), the
    // tick runs before it, and a dump time-out is told at the next tick.
    WaitTickTmr = timeSource()->createTimer(&m_owner);
    OneParmRevTimer = timeSource()->createTimer(&m_owner);
    OneParmRevTimer->setSingleShot(true);
    DumpTimer = timeSource()->createTimer(&m_owner);
    DumpTimer->setSingleShot(true);
    QObject::connect(OneParmRevTimer, &AppTimer::timeout, &m_owner, [this] {
        OneParmRevTimer->stop();
        gReplyTimedOut = true;
    });
    QObject::connect(DumpTimer, &AppTimer::timeout, &m_owner, [] { DumpTimerExpired(); });
    QObject::connect(WaitTickTmr, &AppTimer::timeout, &m_owner, [] { waitTick(); });
    WaitTickTmr->start(500);
    gClock = this;
}

ExchangeClock::~ExchangeClock()
{
    if (gClock == this)
        gClock = nullptr;
}

ExchangeClock* exchangeClock() { return gClock; }

void StartOneParmRevTimer(int ms)
{
    if (gClock)
        gClock->OneParmRevTimer->start(ms);
    gReplyTimedOut = false;
}

void StopOneParmRevTimer()
{
    if (gClock)
        gClock->OneParmRevTimer->stop();
    gReplyTimedOut = false;
}

void StartDumpTimer(int ms)
{
    if (gClock)
        gClock->DumpTimer->start(ms);
    gDumpTimedOut = false;
}

void StopDumpTimer()
{
    if (gClock)
        gClock->DumpTimer->stop();
    gDumpTimedOut = false;
}

void DumpTimerExpired()
{
    StopDumpTimer();
    gLinkState = LinkIdle;
    gPendingMultiCmd.clear();
    MainServices* ms = mainServices();
    ms->SetTransferStatus(QString(), true);
    ms->SetProgress(0);
    gDumpTimedOut = true;
}

void WaitClockTick()
{
    gWaitTicks += 500;
    if (gWaitTicks > 60000)
        gWaitTicks = 0;
}
