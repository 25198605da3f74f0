/*
 * Implements the timers behind each time source. RealTimer wraps a precise QTimer and can stretch
 * each start length through a function. ScaledTimeSource passes scaledLength as that function, and
 * RealTimeSource passes none. ManualTimer only records a deadline on its ManualTimeSource's clock.
 * That source keeps a list of live timers: each timer removes itself when destroyed, and the
 * source clears their back pointers when it dies first. advance() fires the timers one at a time
 * in deadline order. Until a source is installed, timeSource() falls back to a function-local
 * static RealTimeSource.
 */
#include "common/timesource.h"

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

class RealTimer : public AppTimer {
public:
    // realLength: the real length of a wait of the given length.
    RealTimer(QObject* parent, std::function<int(int)> realLength)
        : AppTimer(parent), m_timer(this), m_realLength(std::move(realLength)) {
        m_timer.setTimerType(Qt::PreciseTimer);
        // Forwarding the QTimer's timeout lets callers connect to AppTimer whichever source made
        // it.
        connect(&m_timer, &QTimer::timeout, this, &AppTimer::timeout);
    }
    void start(int ms) override {
        // interval() reports the asked length, not the scaled one given to the QTimer.
        m_interval = ms;
        m_timer.start(m_realLength ? m_realLength(ms) : ms);
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    int interval() const override { return m_interval; }
    void setSingleShot(bool s) override { m_timer.setSingleShot(s); }
    bool isSingleShot() const override { return m_timer.isSingleShot(); }

private:
    QTimer m_timer;
    std::function<int(int)> m_realLength;
    int m_interval = 0;
};

RealTimeSource& realSource() {
    static RealTimeSource s;
    return s;
}

TimeSource* gSource = nullptr;

// The real length of a wait of ms on a scaled source: see ScaledTimeSource.
int scaledLength(int ms, double factor, int floorMs) {
    // With factor 0.01 and floor 3000, a 2000 ms wait stays 2000, and a 30000 ms wait scales to
    // 300 but is raised to 3000. With floor 0, a 10 ms wait scales to 0 and is raised to 1.
    if (ms <= floorMs)
        return ms;
    const int scaled = int(std::lround(double(ms) * factor));
    return std::max({scaled, floorMs, 1});
}

} // namespace

TimeSource* timeSource() { return gSource ? gSource : &realSource(); }
void setTimeSource(TimeSource* source) { gSource = source; }

RealTimeSource::RealTimeSource() { m_clock.start(); }
AppTimer* RealTimeSource::createTimer(QObject* parent) { return new RealTimer(parent, nullptr); }
qint64 RealTimeSource::nowMs() const { return m_clock.elapsed(); }

ScaledTimeSource::ScaledTimeSource(double factor, int floorMs)
    : m_factor(factor > 0 ? factor : 1.0), m_floorMs(std::max(0, floorMs)) {
    m_clock.start();
}

int ScaledTimeSource::realMs(int ms) const { return scaledLength(ms, m_factor, m_floorMs); }

AppTimer* ScaledTimeSource::createTimer(QObject* parent) {
    // By value: a timer may outlive the source that made it.
    return new RealTimer(parent, [f = m_factor, floor = m_floorMs](int ms) { return scaledLength(ms, f, floor); });
}
// At factor 0.01, 300 real milliseconds read as 30000.
qint64 ScaledTimeSource::nowMs() const { return qint64(double(m_clock.elapsed()) / m_factor); }

class ManualTimer : public AppTimer {
public:
    ManualTimer(QObject* parent, ManualTimeSource* src) : AppTimer(parent), m_src(src) {
        m_src->m_timers.append(this);
    }
    ~ManualTimer() override {
        if (m_src)
            m_src->m_timers.removeAll(this);
    }
    void start(int ms) override {
        m_interval = std::max(0, ms);
        m_active = true;
        // Negative lengths count as 0. Once the source is gone, the deadline counts from 0.
        m_deadline = (m_src ? m_src->m_now : 0) + m_interval;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    int interval() const override { return m_interval; }
    void setSingleShot(bool s) override { m_single = s; }
    bool isSingleShot() const override { return m_single; }

    ManualTimeSource* m_src;
    bool m_active = false;
    bool m_single = false;
    int m_interval = 0;
    qint64 m_deadline = 0;
};

ManualTimeSource::~ManualTimeSource() {
    // Cleared so that timers outliving the source skip the removal from a freed list.
    for (ManualTimer* t : m_timers)
        t->m_src = nullptr;
}

AppTimer* ManualTimeSource::createTimer(QObject* parent) { return new ManualTimer(parent, this); }

int ManualTimeSource::activeTimerCount() const {
    return int(std::count_if(m_timers.begin(), m_timers.end(), [](ManualTimer* t) { return t->m_active; }));
}

void ManualTimeSource::advance(qint64 ms) {
    const qint64 target = m_now + std::max<qint64>(0, ms);
    for (;;) {
        ManualTimer* next = nullptr;
        // The list is rescanned each round, so timers started or stopped by a timeout slot are
        // seen. On equal deadlines, the earliest in the list wins.
        for (ManualTimer* t : m_timers) {
            if (t->m_active && t->m_deadline <= target && (!next || t->m_deadline < next->m_deadline))
                next = t;
        }
        if (!next)
            break;
        m_now = std::max(m_now, next->m_deadline);
        if (next->m_single)
            next->m_active = false;
        else
            next->m_deadline += std::max(1, next->m_interval); // a 0-ms repeating timer still moves on
        // Emitted after the state update, so a slot that restarts or stops the timer has the last
        // word. A repeating 100 ms timer under advance(250) fires at 100 and 200 and is left due
        // at 300.
        emit next->timeout();
    }
    // The clock ends at target even when nothing fired.
    m_now = target;
}
