/*
 * Turns SIGTERM and SIGINT into callbacks on the event loop through a pipe: the handler writes
 * each signal's number as one byte, and a notifier hands every byte to the callback.
 */
#include "mainwindow/endsignals.h"

#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
int gPipe[2] = {-1, -1};

extern "C" void OnEndSignal(int signo)
{
    // errno is restored because the handler's write may change it under the interrupted code.
    const int saved = errno;
    const unsigned char b = static_cast<unsigned char>(signo);
    [[maybe_unused]] const ssize_t n = ::write(gPipe[1], &b, 1);
    errno = saved;
}
} // namespace

bool InstallEndSignalHandlers()
{
    // For the whole process: the firmware loader's writes run in it too.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    const bool sizeLimitIgnored = ::sigaction(SIGXFSZ, &ignore, nullptr) == 0;
    // A second call only re-ignores SIGXFSZ; the pipe and the handlers stay as first set up.
    if (gPipe[0] >= 0)
        return sizeLimitIgnored;
    if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        gPipe[0] = gPipe[1] = -1;
        return false;
    }
    struct sigaction sa = {};
    sa.sa_handler = OnEndSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    bool ok = sizeLimitIgnored;
    for (int signo : {SIGTERM, SIGINT})
        ok = ::sigaction(signo, &sa, nullptr) == 0 && ok;
    return ok;
}

void WatchEndSignals(QObject* context, std::function<void(int)> onSignal)
{
    if (gPipe[0] < 0 || !context)
        return;
    auto* notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [onSignal = std::move(onSignal)] {
        unsigned char buf[16];
        ssize_t n;
        // The read end is non-blocking, so this loop drains every queued byte and stops when read
        // fails, instead of blocking the GUI thread.
        while ((n = ::read(gPipe[0], buf, sizeof buf)) > 0) {
            for (ssize_t i = 0; i < n; ++i)
                onSignal(buf[i]);
        }
    });
}
