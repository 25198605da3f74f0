// Signals that would end the program. SIGTERM and SIGINT (the session
// manager's or kill's ending, Ctrl+C) end the program as the session ending
// does, on the GUI thread. SIGXFSZ (a write past a file-size limit, as
// `ulimit -f` sets on shared machines) is ignored: the write fails with
// "File too large" instead, and the writer keeps the old file, says why and
// the program, with the user's unsaved edits, lives on.
//
// The signal handler only writes the signal's number into a pipe; a socket
// notifier on the pipe's other end runs the callback from the event loop.
#pragma once

#include <functional>

class QObject;

// Ignores SIGXFSZ and installs the handlers; call first thing in main(), so
// that no write of the start-up can end the program and a signal that
// arrives during start-up waits in the pipe. False when the pipe or a
// handler cannot be set up (the signals then keep their default action).
bool InstallEndSignalHandlers();

// Runs onSignal(signo) on the GUI thread for every SIGTERM or SIGINT
// received since InstallEndSignalHandlers, for as long as context lives.
void WatchEndSignals(QObject* context, std::function<void(int)> onSignal);
