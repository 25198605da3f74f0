// Commands that act on the scanner as a whole and their shared services.
#pragma once

#include <QString>
#include <cstdint>

// Answer classes of ScanCmd.
enum ScanCmdStatus : int16_t { ScanCmdOk = 0, ScanCmdFailed = 1, ScanCmdReboot = 2 };

// Sends the bare command word and classifies the reply's value (blanks
// trimmed): "OK" 0, "REBOOT" 2, anything else, no reply or no send 1.
void ScanCmd(const QString& cmd, int16_t& status);

// Puts the program into the disconnected state after the scanner rebooted:
// the tree's "Connect" node is selected (the shown page stays), an open
// network connection is disconnected and an open COM port closed as the
// connection page's buttons do, and gConnected is ConnNone.
void Setup_Reconnect();

// True when the working set differs from the reference copy (after the
// current page saved its controls), by position and exact text.
bool IsAnyChangeOfParam();
