// The receive state machine: what a checked, split frame means depends on the
// link state (a reply, the header or a line of a multi-line reply, or an idle
// frame for the scan monitor page).
#pragma once

#include <QString>

#include <functional>

// Called by the receive callback for every frame that passed the checks.
void DispatchRxFrame(const QString& name, const QString& value);

// Ends the exchange and forgets a pending multi-line command, so that no
// later reply is taken for the abandoned one.
void AbandonMultiLineReply();

// Tells the user that a multi-line reply ended in error (time-out): an
// "Error" box. The main window shows it when the exchange's clock asks it to
// report a time-out (exchangeclock.h).
void ReportDumpFailure();

// True when the last multi-line reply (since its header) received every line
// it announced; false while it runs and after it was cut off or abandoned.
bool MultiLineReplyCompleted();

// Frames that arrive while no exchange waits for them are the scanner's
// diagnostics, for the scan monitor page. The receiver hands a frame to the
// page and answers true while that page is the page shown; then the status
// strip tells of it. Otherwise (and without a receiver) the frame is dropped.
// The main window registers the receiver when it is created.
using DiagnosticFrameReceiver = std::function<bool(const QString& name, const QString& value)>;
void SetDiagnosticFrameReceiver(DiagnosticFrameReceiver receiver);
