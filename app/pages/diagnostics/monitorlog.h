// The scan monitor's open log files, known by number as the monitor state
// (gMessagesLogFile, gMsgMonitorLogFile) names them. They live for the whole
// run, beyond any one visit of the page.
#pragma once

#include <QString>
#include <cstdint>

// Creates (or replaces) the file and gives it a free number; 0 and the
// reason in error when it cannot be opened.
int16_t OpenMonitorLog(const QString& path, QString* error);
// Writes text followed by CR LF and hands it to the system at once; false
// when the number is not open or the write failed.
bool WriteMonitorLogLine(int16_t number, const QString& text);
// Closes the file (nothing when the number is not open).
void CloseMonitorLog(int16_t number);
