/*
 * Implements the Ferrovin control's property setters and task methods on top of LoaderTasks, which
 * holds the port, rate and file settings. Every setter and task runs inside guarded, which clears
 * the error state first and turns whatever the work throws into the number and text read back
 * through ErrorNumber and ErrorDescription. The constructor maps the task events onto the
 * control's Qt signals.
 */
#include "ferrovin.h"

#include <caldrix/uerror.h>

#include <cmath>
#include <exception>

#ifndef CALDRIX_VERSION_MAJOR
#define CALDRIX_VERSION_MAJOR 1
#endif
#ifndef CALDRIX_VERSION_MINOR
#define CALDRIX_VERSION_MINOR 0
#endif

namespace caldrix {

namespace {

// The value as a number, when it is one (a number, or a text holding one).
std::optional<double> numberOf(const QVariant& value)
{
    // An empty or null variant counts as no number, so the port setter falls back to 1 and the
    // rate setter to 19200.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    double d = 0;
    // Text is trimmed before conversion, so " 3 " gives 3, while "COM3" gives nothing.
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        d = value.toString().trimmed().toDouble(&ok);
    else
        d = value.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

} // namespace

Ferrovin::Ferrovin(QObject* parent)
    : QObject(parent), m_tasks(m_link)
{
    LoaderTasks::Events events;
    events.taskStarted = [this] { emit TaskStarted(); };
    events.taskComplete = [this] { emit TaskComplete(); };
    events.progress = [this](int percent) {
        emit Progress(percent);
        // One task progress event raises both signals, Progress first.
        emit UploadProgress(percent);
    };
    events.downloadProgress = [this](int percent) { emit DownloadProgress(percent); };
    m_tasks.setEvents(std::move(events));
}

Ferrovin::~Ferrovin() = default;

QString Ferrovin::errorSource() const
{
    return m_error.number == 0 ? QString() : caldrix::errorSource();
}

template <typename Fn>
bool Ferrovin::guarded(Fn&& fn)
{
    // Cleared before the work runs, so a call that succeeds leaves ErrorNumber at 0.
    m_error = LoaderError{};
    try {
        fn();
        return true;
    } catch (const LoaderError& e) {
        m_error = e;
    } catch (const std::bad_alloc&) {
        m_error = LoaderError{7, QStringLiteral("Out of memory.")};
    } catch (const std::exception& e) {
        m_error = LoaderError::of(uCommFailure, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void Ferrovin::setCommPortNumber(const QVariant& value)
{
    guarded([&] {
        const auto n = numberOf(value);
        // For example 0, 100 or "x" all set port 1 and leave the uCommPortError number.
        if (!n || *n <= 0 || *n >= 100) {
            m_tasks.comPort = 1;
            throw LoaderError::of(uCommPortError);
        }
        // To the nearest whole number, halves to even. A value of 0.5 or
        // less is accepted and names port 0, which the next open refuses.
        m_tasks.comPort = int(std::nearbyint(*n));
    });
}

void Ferrovin::setBaud(const QVariant& value)
{
    guarded([&] {
        static constexpr int rates[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
        // Reset first, so any rate not in the list (14400, say) silently leaves 19200 and no
        // error.
        m_tasks.baud = 19200;
        if (const auto n = numberOf(value)) {
            for (int rate : rates) {
                if (*n == rate)
                    m_tasks.baud = rate;
            }
        }
    });
}

void Ferrovin::setFileNamePath(const QVariant& value)
{
    guarded([&] { m_tasks.fileName = value.toString(); });
}

QString Ferrovin::version() const
{
    // With neither macro defined by the build this gives "1.0".
    return QStringLiteral("%1.%2").arg(CALDRIX_VERSION_MAJOR).arg(CALDRIX_VERSION_MINOR);
}

bool Ferrovin::Bootload()
{
    return guarded([&] { m_tasks.bootload(); });
}

bool Ferrovin::Burn(int iFeedbackInterval)
{
    return guarded([&] { m_tasks.burn(iFeedbackInterval); });
}

bool Ferrovin::ExtractImage(int iFeedbackInterval)
{
    return guarded([&] { m_tasks.extractImage(iFeedbackInterval); });
}

} // namespace caldrix
