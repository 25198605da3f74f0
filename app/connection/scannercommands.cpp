/*
 * Carries out the commands that act on the whole scanner: retrieve, save, factory defaults,
 * base-unit backup and restore, reboot, test mode and connect. Retrieve and save switch off the
 * toolbar and the shown connection page's buttons, wait, run the transfer and then switch them
 * back on. The default and base-unit commands go through ScanCmd and branch on its three answer
 * classes, and a reboot answer ends in Setup_Reconnect. IsAnyChangeOfParam compares gParams with
 * gScannerParams, and ConfirmLosingChanges uses it to guard retrieve and restore before they
 * replace the working set.
 */
#include "connection/scannercommands.h"

#include "common/dialogs.h"
#include "common/mainservices.h"
#include "connection/commlink.h"
#include "connection/connectflow.h"
#include "connection/connectionevents.h"
#include "connection/exchange.h"
#include "connection/retrieve.h"
#include "connection/save.h"
#include "model/globals.h"

#include <QPointer>

namespace {
// Title of the failure boxes shown by the default and base-unit commands.
const QString kErrorTitle = QStringLiteral("Error");

// The connection page's own buttons, when it is the shown page.
void connectionPageButtons(bool enable)
{
    // Only a shown connection page is touched, so a page that is not on screen keeps its button
    // states.
    ConnectionView* view = connectionView();
    if (view->Shown())
        view->DisEnableBtns(enable);
}
} // namespace

bool IsAnyChangeOfParam()
{
    // The shown page first writes its controls into gParams, so edits that are not yet stored
    // still count as changes.
    TellConnectionEvent(ConnectionEvent::CollectShownPage);
    // Clamped to kParamCapacity so the loop never reads past the arrays; a Count above capacity
    // compares only the capacity's entries.
    const int n = qMin(gScannerParams.Count, kParamCapacity);
    if (n <= 0)
        return false;
    // Entries the reference lacks (or the working set lost) are changes too.
    if (qMin(gParams.Count, kParamCapacity) != n)
        return true;
    // Compared position by position: the same names in another order count as a change.
    for (int i = 0; i < n; ++i) {
        if (gParams.Names[i] != gScannerParams.Names[i] || gParams.Values[i] != gScannerParams.Values[i])
            return true;
    }
    return false;
}

bool ConfirmLosingChanges()
{
    // Short-circuits, so the question appears only when a change exists; No, or any answer other
    // than Yes, keeps the working set.
    return !IsAnyChangeOfParam()
           || MsgBox(CmdText::kRetrieveChanged, MsgButtons::YesNo, MsgIcon::Question, kProgramTitle, MsgResult::No)
                  == MsgResult::Yes;
}

void LoadScannerParam()
{
    if (!ConfirmLosingChanges())
        return;
    MainServices* ms = mainServices();
    // The toolbar and page buttons stay off for the whole transfer so that no second command can
    // start inside it; both come back on whatever the retrieve returned.
    ms->SetToolbarEnabled(false);
    connectionPageButtons(false);
    WaitWhileBusy(5000);
    RetrieveAllFromScanner(); // reports its own failures
    connectionPageButtons(true);
    mainServices()->SetToolbarEnabled(true);
}

void SaveScannerParam()
{
    // The shown page stores its edits only when a working set exists; an empty set is saved as it
    // is.
    if (gParams.Count != 0)
        TellConnectionEvent(ConnectionEvent::CollectShownPage);
    // A nonzero offending point asks first; any answer but Yes cancels the save before anything is
    // sent.
    if (PhotoEyeOffendingPoint(gParams) != 0
        && MsgBox(PhotoEyeMessage(true), MsgButtons::YesNo, MsgIcon::Question,
                  QStringLiteral("Save Parameters to Ovrin"), MsgResult::Yes)
               != MsgResult::Yes)
        return;
    mainServices()->SetToolbarEnabled(false);
    connectionPageButtons(false);
    WaitWhileBusy(5000);
    // Replaces gScannerParams with the echoes, so a later IsAnyChangeOfParam compares against what
    // the scanner sent back.
    SaveParamsToScanner(gParams);
    connectionPageButtons(true);
    mainServices()->SetToolbarEnabled(true);
}

void LoadScannerDefault()
{
    if (MsgBox(CmdText::kDefaultQuestion, MsgButtons::YesNo, MsgIcon::Question, kProgramTitle, MsgResult::No)
        != MsgResult::Yes)
        return;
    int16_t status = ScanCmdFailed;
    ScanCmd(QStringLiteral("DEFAULT"), status);
    if (status == ScanCmdOk) {
        // There is no ConfirmLosingChanges here, because the default question has already warned
        // that the configuration is lost.
        if (!RetrieveAllFromScanner())
            MsgBox(CmdText::kDefaultRetrieveFailed, MsgButtons::Ok, MsgIcon::Critical, kProgramTitle);
    } else if (status == ScanCmdReboot) {
        MsgBox(CmdText::kDefaultReboot, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Disconnect"));
        // Shown first, then the program drops to the disconnected state.
        Setup_Reconnect();
    } else {
        MsgBox(CmdText::kDefaultFailed, MsgButtons::Ok, MsgIcon::Critical, kErrorTitle);
    }
}

void BackupToBase()
{
    int16_t status = ScanCmdFailed;
    // The working set is not touched, so no question comes first.
    ScanCmd(QStringLiteral("SAVEBASE"), status);
    if (status == ScanCmdOk) {
        MsgBox(CmdText::kBackupOk, MsgButtons::Ok, MsgIcon::Information, kProgramTitle);
    } else if (status == ScanCmdReboot) {
        MsgBox(CmdText::kBackupReboot, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Info"));
        Setup_Reconnect();
    } else {
        MsgBox(CmdText::kBackupFailed, MsgButtons::Ok, MsgIcon::Critical, kErrorTitle);
    }
}

void RestoreFromBase()
{
    // The base unit's set replaces the working set as a retrieve does.
    if (!ConfirmLosingChanges())
        return;
    int16_t status = ScanCmdFailed;
    ScanCmd(QStringLiteral("GETBASE"), status);
    if (status == ScanCmdOk) {
        // The retrieve's result is ignored here because it shows its own failure messages.
        RetrieveAllFromScanner(); // its own messages only
    } else if (status == ScanCmdReboot) {
        MsgBox(CmdText::kRestoreReboot, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Disconnect"));
        Setup_Reconnect();
    } else {
        MsgBox(CmdText::kRestoreFailed, MsgButtons::Ok, MsgIcon::Critical, kErrorTitle);
    }
}

void RebootScanner()
{
    if (MsgBox(CmdText::kRebootQuestion, MsgButtons::YesNo, MsgIcon::Question, kProgramTitle, MsgResult::No)
        != MsgResult::Yes)
        return;
    // A REBOOT that could not be sent leaves the connection as it was.
    if (!SendCommand(QStringLiteral("REBOOT"), QString(), false)) {
        MsgBox(CmdText::kRebootNoEcho, MsgButtons::Ok, MsgIcon::Critical, kProgramTitle);
        return;
    }
    // The program disconnects before the box is shown, the reverse of the other reboot paths.
    Setup_Reconnect();
    MsgBox(CmdText::kReconnect, MsgButtons::Ok, MsgIcon::Information, kProgramTitle);
}

void SetTestMode(bool on)
{
    // The send's result is ignored and nothing is shown either way.
    SendCommand(QStringLiteral("TESTMODE"), on ? QStringLiteral("-1") : QStringLiteral("0"), true);
}

void ConnectToScanner(bool fromToolbar)
{
    // A toolbar connect waits 4000 and a menu connect 2000, in WaitWhileBusy's units.
    WaitWhileBusy(fromToolbar ? 4000 : 2000);
    // The view is asked afresh: the page may have gone during the wait.
    ConnectionView* view = connectionView();
    // The chosen transport is opened only when its caption says it is not open already; an open
    // link is left untouched.
    if (view->SerialChosen()) {
        if (!view->SerialCaptionOpen())
            view->OpenBtnClick();
    } else if (!view->NetworkCaptionConnected()) {
        view->ConnectBtnClick();
    }
}
