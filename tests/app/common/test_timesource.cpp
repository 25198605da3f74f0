// The tests' fast clock: long waits shrink by its factor, while the waits a
// device's answer must meet (up to the floor) keep a length a loaded machine
// meets.
#include "common/timesource.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <gtest/gtest.h>

TEST(ScaledTimeSource, ShortWaitsKeepTheirLengthLongOnesShrinkNoFurtherThanTheFloor)
{
    struct Case {
        double factor;
        int floorMs;
        int ms;
        int realMs;
    };
    const Case cases[] = {
        {0.01, 3000, 500, 500},    // the clock's tick
        {0.01, 3000, 3000, 3000},  // the acknowledge wait
        {0.01, 3000, 15000, 3000}, // a reply wait: down to the floor
        {0.05, 3000, 30000, 3000}, // the dump wait
        {0.5, 3000, 30000, 15000}, // scaled where that stays above the floor
        {0.02, 0, 500, 10},        // no floor: every wait scaled
        {0.001, 0, 200, 1},        // but none to nothing
        {0.01, 3000, 0, 0},
    };
    for (const Case& c : cases) {
        const ScaledTimeSource source(c.factor, c.floorMs);
        EXPECT_EQ(source.realMs(c.ms), c.realMs) << c.factor << " " << c.floorMs << " " << c.ms;
    }
    EXPECT_EQ(ScaledTimeSource(0.01).floorMs(), 3000);
}

// A timer of the source runs for the real length of its wait, and reports
// the interval it was given.
TEST(ScaledTimeSource, TimerRunsForTheRealLength)
{
    ScaledTimeSource source(0.01, 300);
    QObject owner;
    AppTimer* timer = source.createTimer(&owner);
    timer->setSingleShot(true);
    bool fired = false;
    QObject::connect(timer, &AppTimer::timeout, [&] { fired = true; });
    QElapsedTimer t;
    t.start();
    timer->start(200); // under the floor: 200 ms
    EXPECT_EQ(timer->interval(), 200);
    while (!fired)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_GE(t.elapsed(), 199);
}
