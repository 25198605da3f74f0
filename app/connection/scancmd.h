// The bare scanner command and the disconnect after a reboot: the services
// that both the whole-set save and the scanner commands build on.
#pragma once

#include <QString>
#include <cstdint>

// Answer classes of ScanCmd.
enum ScanCmdStatus : int16_t { ScanCmdOk = 0, ScanCmdFailed = 1, ScanCmdReboot = 2 };

// Sends the bare command word and classifies the reply's value (blanks
// trimmed): "OK" 0, "REBOOT" 2, anything else, no reply or no send 1.
void ScanCmd(const QString& cmd, int16_t& status);

// Puts the program into the disconnected state after the scanner rebooted:
// the window hears ConnectionEvent::ReconnectNeeded (and selects the tree's
// "Connect" node; the shown page stays), an open
// network connection is disconnected and an open COM port closed as the
// connection page's buttons do, and gConnected is ConnNone.
void Setup_Reconnect();
