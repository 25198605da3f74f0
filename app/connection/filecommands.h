// The parameter-file commands of the File menu, the toolbar and the
// Save/Retrieve page: the working set from a *.pam file and to one.
#pragma once

#include "model/paramset.h"

#include <QString>

// Asks first when there are unsaved changes (default No), then the open
// dialog. The file is read into a set of its own: only a read that succeeded
// replaces the working set (keeping SCANMODEL and LASERFACETS of the old one)
// and becomes the reference copy. A file holding fewer parameters than its
// header announces, or whose header count no set can hold, is loaded only
// when the user says so (default No). A cancelled dialog, a failed read or a No leaves the working set and the
// reference copy as they were.
void LoadParamsFromDisk();

// The save dialog, then the shown page's edits and the working set to the
// chosen file. A cancelled dialog does nothing.
void SaveParamsToDisk();

// The carried-over values: SCANMODEL and LASERFACETS (a whole number, 0 when
// missing) of `from` set into `into` where `into` has those names.
void KeepScannerIdentity(const ParamSet& from, ParamSet& into);

namespace FileCmdText {
inline const QString kFilter = QStringLiteral("Parameter File (*.pam)|*.pam");
inline const QString kLoadTitle = QStringLiteral("Retrieve parameters from disk");
inline const QString kSaveTitle = QStringLiteral("Save parameters to disk");
inline const QString kLoadChanged = QStringLiteral(
    "You have already changed some parameters since the last retrieving. \r"
    "Retrieving parameters from disk will lose all changes you have made.\r"
    "Do you want to continue?");
inline const QString kLoadCut =
    QStringLiteral("The file holds %1 of the %2 parameters its header announces. Load it anyway?");
inline const QString kLoadFailed = QStringLiteral("Failed to retrieve parameters.");
inline const QString kSaveFailed = QStringLiteral("Failed to save parameters.");
} // namespace FileCmdText
