// The simulated scanner's diagnostic stream (DIAGENABLE).
#include "scanner_sim.h"

#include <QElapsedTimer>
#include <QTimer>

namespace ovrinsim {

namespace {
// One clock shared by every caller, started on the first call, so the values only mean something
// as differences: the flood logic subtracts m_diagStartNs from a later reading.
qint64 monotonicNs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.nsecsElapsed();
}
} // namespace

void ScannerSim::setDiagInterval(int ms)
{
    // Clamped to at least 1 ms. While flooding, the running timer keeps its 1 ms interval, and the
    // new value is applied when flooding is turned off.
    m_diagInterval = qMax(1, ms);
    if (m_diagTimer && !m_diagFlood)
        m_diagTimer->setInterval(m_diagInterval);
}

void ScannerSim::setDiagFlood(bool on)
{
    m_diagFlood = on;
    // Before the first DIAGENABLE there is no timer, and onDiagEnable picks the interval when it
    // starts one.
    if (m_diagTimer)
        m_diagTimer->setInterval(on ? 1 : m_diagInterval);
}

bool ScannerSim::diagStreaming() const { return m_diagTimer && m_diagTimer->isActive(); }

void ScannerSim::onDiagEnable(const QString& value)
{
    bool ok = false;
    // A value that does not parse as an integer counts as 0 and stops the stream; " 31 " gives 31.
    const int v = value.trimmed().toInt(&ok);
    m_diagValue = ok ? v : 0;
    if (!m_diagTimer) {
        m_diagTimer = new QTimer(this);
        m_diagTimer->setTimerType(Qt::PreciseTimer);
        connect(m_diagTimer, &QTimer::timeout, this, [this] { diagTick(); });
    }
    if (m_diagValue == 0) {
        m_diagTimer->stop();
        return;
    }
    // A new non-zero value while running only changes which slots are sent; the start time and
    // flood byte count are reset only on a fresh start.
    if (!m_diagTimer->isActive()) {
        m_diagStartNs = monotonicNs();
        m_diagFloodBytes = 0;
        m_diagTimer->start(m_diagFlood ? 1 : m_diagInterval);
    }
}

QByteArray ScannerSim::nextDiagPayload()
{
    // One round: DIAGLED, DIAGREADSTAT, DIAGBARCODE, MONITOR, DIAGSPEED; the
    // slots the DIAGENABLE value does not ask for are skipped.
    const int source = m_diagValue / 16;
    // Worked values: 31 gives source 1 and messages 15, so all five slots; 16 gives no
    // DIAGBARCODE; 15 gives no MONITOR.
    const bool codes = m_diagValue % 16 == 15;
    for (int tries = 0; tries < 5; ++tries) {
        const int slot = m_diagSlot;
        // The slot advances even when its case is skipped. Only slots 2 and 3 can be skipped, so a
        // payload is returned within three tries.
        m_diagSlot = (m_diagSlot + 1) % 5;
        const qint64 n = m_diagSeq;
        switch (slot) {
        case 0:
            return "DIAGLED=" + QByteArray::number((n * 37) % 8192);
        case 1:
            return "DIAGREADSTAT=" + QByteArray::number(100 + n % 50) + "|" + QByteArray::number(n % 40) + "|24|"
                   + QByteArray::number(n % 101) + "|3|2|-1|50|60|70|" + QByteArray::number(n % 16) + "|"
                   + QByteArray::number((n * 7) % 5000);
        case 2:
            if (!codes)
                continue;
            m_diagCodes << QStringLiteral("CODE%1").arg(n, 8, 10, QLatin1Char('0'));
            return "DIAGBARCODE=" + m_diagCodes.last().toLatin1();
        case 3:
            if (source == 0)
                continue;
            m_diagMonitor << QStringLiteral("PORT%1 MSG %2").arg(source).arg(n);
            return "MONITOR=" + m_diagMonitor.last().toLatin1();
        default:
            // The sequence advances only at DIAGSPEED, so all frames of one round share n; with n
            // = 3, DIAGLED=111 and DIAGSPEED=103.
            ++m_diagSeq;
            return "DIAGSPEED=" + QByteArray::number(100 + n % 50);
        }
    }
    return "DIAGSPEED=0";
}

void ScannerSim::diagTick()
{
    if (m_diagValue == 0)
        return;
    auto sendOne = [this] {
        const QByteArray payload = nextDiagPayload();
        sendUnsolicited(payload);
        ++m_diagFrames;
        const qint64 size = frame(payload).size();
        m_diagBytes += size;
        m_diagFloodBytes += size;
    };
    // Each tick sends five frames, not one round. With a slot skipped, rounds straddle ticks: for
    // example DIAGLED, DIAGREADSTAT, MONITOR, DIAGSPEED, DIAGLED.
    if (!m_diagFlood) {
        for (int i = 0; i < 5; ++i)
            sendOne();
        return;
    }
    if (m_baud <= 0) {
        for (int i = 0; i < 5; ++i)
            sendOne();
        return;
    }
    // Keep the line busy: what it has carried since the start, plus a little
    // more queued, never a growing backlog.
    const double bytesPerNs = double(m_baud) / 10.0 / 1e9;
    // These are the bytes the modelled line could have carried since streaming started. At 9600
    // baud that is 960 bytes a second, so after 0.5 s it is 480, and frames are sent until
    // m_diagFloodBytes reaches 544.
    const qint64 carried = qint64(double(monotonicNs() - m_diagStartNs) * bytesPerNs);
    while (m_diagFloodBytes < carried + 64)
        sendOne();
}

} // namespace ovrinsim
