// The program's timers and clock, behind one replaceable source.
//
// Production uses RealTimeSource: each AppTimer is a QTimer with
// Qt::PreciseTimer. A test installs a ManualTimeSource (time moves only when
// the test calls advance()) or a ScaledTimeSource (real timers, the long
// ones running faster by a factor), so a 30-s time-out can be run in
// milliseconds and its boundary asserted. Timers are created from the source
// installed at the time of creation; install the source before creating the
// main window.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>

// A one-shot or repeating timer. Starting a running timer restarts it.
class AppTimer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~AppTimer() override = default;

    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;
    virtual void setSingleShot(bool singleShot) = 0;
    virtual bool isSingleShot() const = 0;

signals:
    void timeout();
};

class TimeSource {
public:
    virtual ~TimeSource() = default;
    // A new stopped, repeating timer owned by parent.
    virtual AppTimer* createTimer(QObject* parent) = 0;
    // Milliseconds on this source's clock (monotonic).
    virtual qint64 nowMs() const = 0;
    // The local date and time of day, for texts that show them (log lines).
    virtual QDateTime wallClock() const { return QDateTime::currentDateTime(); }
};

// The installed source; never null (the real one until a test installs another).
TimeSource* timeSource();
// nullptr: back to the real source. The caller keeps ownership.
void setTimeSource(TimeSource* source);

class RealTimeSource : public TimeSource {
public:
    RealTimeSource();
    AppTimer* createTimer(QObject* parent) override;
    qint64 nowMs() const override;

private:
    QElapsedTimer m_clock;
};

// Real timers whose long intervals are multiplied by factor (e.g. 0.01: a
// 30-s timer fires after 300 ms); nowMs() runs 1/factor times as fast as
// the real clock.
//
// No interval is scaled below floorMs: one of floorMs or less runs at its
// real length, a longer one is scaled but never shorter than floorMs. A test
// against a real pty or socket keeps the default floor, the acknowledge wait:
// on a loaded machine an answer can take far longer than a scaled wait of a
// few milliseconds, and a wait that ends before it arrives sends again (or
// gives up) where the program on a real scanner would not. Only the long
// waits (replies, dumps, stages) shrink. A test without a device may pass 0.
class ScaledTimeSource : public TimeSource {
public:
    static constexpr int kDefaultFloorMs = 3000;

    explicit ScaledTimeSource(double factor, int floorMs = kDefaultFloorMs);
    AppTimer* createTimer(QObject* parent) override;
    qint64 nowMs() const override;
    double factor() const { return m_factor; }
    int floorMs() const { return m_floorMs; }
    // The real length of a wait of ms on this source.
    int realMs(int ms) const;

private:
    double m_factor;
    int m_floorMs;
    QElapsedTimer m_clock;
};

class ManualTimer;

// Time stands still until advance(). Timers fire in deadline order, each
// seeing nowMs() equal to its deadline; a timer started from a timeout slot
// takes part in the same advance when its deadline is inside it.
class ManualTimeSource : public TimeSource {
public:
    ManualTimeSource() = default;
    ~ManualTimeSource() override;
    AppTimer* createTimer(QObject* parent) override;
    qint64 nowMs() const override { return m_now; }
    // Once set, the wall clock stands at start and moves only with advance().
    void setWallClock(const QDateTime& start) { m_wallStart = start; }
    QDateTime wallClock() const override
    {
        return m_wallStart.isValid() ? m_wallStart.addMSecs(m_now) : TimeSource::wallClock();
    }

    void advance(qint64 ms);
    // Number of active timers (for assertions).
    int activeTimerCount() const;

private:
    friend class ManualTimer;
    qint64 m_now = 0;
    QList<ManualTimer*> m_timers;
    QDateTime m_wallStart;
};
