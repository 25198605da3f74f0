// Commands that act on the scanner as a whole and their shared services.
// The main window's menus, toolbar and the Save/Retrieve and connection pages
// call these; each asks its own questions and reports its own failures.
#pragma once

#include "connection/scancmd.h"

#include <QString>

// True when the working set differs from the reference copy (after the
// current page saved its controls): by position and exact text, and a
// working set with more or fewer entries than the reference differs too.
// An empty reference copy never counts as changed.
bool IsAnyChangeOfParam();

// Before the scanner's set replaces the working set (a retrieve, a connect,
// a restore from the base unit):
// when the working set holds unsaved changes, asks whether to lose them
// (default No). True when there are none or the user answered Yes.
bool ConfirmLosingChanges();

// Retrieve from the scanner, asking first when there are unsaved changes
// (default No); the toolbar is off while it runs.
void LoadScannerParam();
// Save the working set to the scanner after the shown page stored its edits;
// the photo-eye question (default Yes) comes first.
void SaveScannerParam();
// Factory defaults ("DEFAULT"), asked first (default No), then a retrieve.
void LoadScannerDefault();
// "SAVEBASE": the scanner's parameters to its base unit.
void BackupToBase();
// "GETBASE": the base unit's parameters to the scanner, then a retrieve;
// asks first when there are unsaved changes (default No).
void RestoreFromBase();
// "REBOOT", asked first (default No); the program then reconnects.
void RebootScanner();
// TESTMODE=-1 (on) or TESTMODE=0 (off); nothing is shown.
void SetTestMode(bool on);

// The connect command, once the window showed the connection page (the
// toolbar form leaves an already shown page as it is) and selected its tree
// node: a short wait, then the page's chosen transport opened unless it is
// open already.
void ConnectToScanner(bool fromToolbar);

// The texts the commands show.
namespace CmdText {
inline const QString kRetrieveChanged = QStringLiteral(
    "You have already changed some parameters since the last retrieving.\r"
    "Retrieving from Ovrin will lose all changes you made.\r"
    "Do you want to continue?");
inline const QString kDefaultQuestion =
    QStringLiteral("You have requested to set your Ovrin back to the default factory settings. \r"
                   "If you continue you will lose your current configuration. Are you sure you wish to continue?");
inline const QString kDefaultRetrieveFailed =
    QStringLiteral("Failed to retrieve new parameter settings from the Ovrin.");
inline const QString kDefaultFailed = QStringLiteral("Failure in selecting Ovrin defaults.");
inline const QString kDefaultReboot =
    QStringLiteral("Selecting the Ovrin defaults required the Ovrin to be rebooted (probably due to changes in the "
                   "network parameters).  You will now need to reconnect to the Ovrin.");
inline const QString kBackupOk = QStringLiteral("Ovrin parameters were successfully saved to the Ovrin base unit.");
inline const QString kBackupFailed =
    QStringLiteral("Failure in saving the Ovrin parameters to the Ovrin base unit.");
inline const QString kBackupReboot = QStringLiteral(
    "Saving the parameters to the Ovrin base required the Ovrin to be rebooted.  You must now reconnect to the Ovrin.");
inline const QString kRestoreFailed =
    QStringLiteral("A problem was encountered retrieving the parameters from the Ovrin base unit.");
inline const QString kRestoreReboot =
    QStringLiteral("Retrieval of the parameters from the Ovrin base required the Ovrin to be rebooted (probably due "
                   "to network parameter changes).  You will now need to reconnect to the Ovrin.");
inline const QString kRebootQuestion = QStringLiteral("Are you sure you want to reboot the Ovrin?");
inline const QString kRebootNoEcho = QStringLiteral("Ovrin failed to echo REBOOT command.");
inline const QString kReconnect = QStringLiteral("You will now need to reconnect to the Ovrin.");
} // namespace CmdText
