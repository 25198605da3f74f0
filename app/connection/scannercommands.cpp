#include "connection/scannercommands.h"

#include "common/dialogs.h"
#include "common/mainservices.h"
#include "connection/commlink.h"
#include "connection/connectflow.h"
#include "connection/exchange.h"
#include "connection/retrieve.h"
#include "connection/save.h"
#include "model/globals.h"

#include <QPointer>

namespace {
const QString kErrorTitle = QStringLiteral("Error");
const QString kConnectionForm = QStringLiteral("frmConnection");

// The connection page's own buttons, when it is the shown page.
void connectionPageButtons(bool enable)
{
    if (mainServices()->CurrentPageName() == kConnectionForm)
        connectionView()->DisEnableBtns(enable);
}
} // namespace

void ScanCmd(const QString& cmd, int16_t& status)
{
    status = ScanCmdOk;
    gRxSet.Names[0].clear();
    gRxSet.Values[0].clear();
    gRxSet.Count = 0;

    if (!SendCommand(cmd, QString(), false)) {
        status = ScanCmdFailed;
        return;
    }
    // A multi-line reply ends by itself or by the dump timer.
    PumpUntil([] { return gLinkState == LinkIdle; });

    if (gRxSet.Names[0].isEmpty()) {
        status = ScanCmdFailed;
        return;
    }
    QString v0 = gRxSet.Values[0];
    while (v0.startsWith(QLatin1Char(' ')))
        v0.remove(0, 1);
    while (v0.endsWith(QLatin1Char(' ')))
        v0.chop(1);
    gRxSet.Values[0] = v0;
    const QString& v = gRxSet.Values[0];
    if (v == QLatin1String("OK"))
        status = ScanCmdOk;
    else if (v == QLatin1String("REBOOT"))
        status = ScanCmdReboot;
    else
        status = ScanCmdFailed;
}

void Setup_Reconnect()
{
    // The tree goes back to its first root node ("Connect"); the shown page
    // stays as it is.
    const QStringList keys = mainServices()->TreeKeys();
    if (!keys.isEmpty())
        mainServices()->SelectTreeKey(keys.first());
    // The connection page, when it exists, shows the link going down; without
    // it the state alone tells what is open.
    ConnectionView* view = connectionView();
    if (view->NetworkCaptionConnected() || gConnected == ConnNetwork)
        NetworkDisconnect();
    if (view->SerialCaptionOpen() || gConnected == ConnSerial)
        SerialClose();
    gConnected = ConnNone;
}

bool IsAnyChangeOfParam()
{
    mainServices()->SaveCurrentPageValues();
    const int n = qMin(gScannerParams.Count, kParamCapacity);
    if (n <= 0)
        return false;
    // Entries the reference lacks (or the working set lost) are changes too.
    if (qMin(gParams.Count, kParamCapacity) != n)
        return true;
    for (int i = 0; i < n; ++i) {
        if (gParams.Names[i] != gScannerParams.Names[i] || gParams.Values[i] != gScannerParams.Values[i])
            return true;
    }
    return false;
}

void LoadScannerParam()
{
    if (IsAnyChangeOfParam()
        && MsgBox(CmdText::kRetrieveChanged, MsgButtons::YesNo, MsgIcon::Question, kProgramTitle, MsgResult::No)
               != MsgResult::Yes)
        return;
    MainServices* ms = mainServices();
    ms->SetToolbarEnabled(false);
    connectionPageButtons(false);
    WaitWhileBusy(5000);
    RetrieveAllFromScanner(); // reports its own failures
    connectionPageButtons(true);
    mainServices()->SetToolbarEnabled(true);
}

void SaveScannerParam()
{
    if (gParams.Count != 0)
        mainServices()->SaveCurrentPageValues();
    if (PhotoEyeOffendingPoint(gParams) != 0
        && MsgBox(PhotoEyeMessage(true), MsgButtons::YesNo, MsgIcon::Question,
                  QStringLiteral("Save Parameters to Ovrin"), MsgResult::Yes)
               != MsgResult::Yes)
        return;
    mainServices()->SetToolbarEnabled(false);
    connectionPageButtons(false);
    WaitWhileBusy(5000);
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
        if (!RetrieveAllFromScanner())
            MsgBox(CmdText::kDefaultRetrieveFailed, MsgButtons::Ok, MsgIcon::Critical, kProgramTitle);
    } else if (status == ScanCmdReboot) {
        MsgBox(CmdText::kDefaultReboot, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Disconnect"));
        Setup_Reconnect();
    } else {
        MsgBox(CmdText::kDefaultFailed, MsgButtons::Ok, MsgIcon::Critical, kErrorTitle);
    }
}

void BackupToBase()
{
    int16_t status = ScanCmdFailed;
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
    int16_t status = ScanCmdFailed;
    ScanCmd(QStringLiteral("GETBASE"), status);
    if (status == ScanCmdOk) {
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
    if (!SendCommand(QStringLiteral("REBOOT"), QString(), false)) {
        MsgBox(CmdText::kRebootNoEcho, MsgButtons::Ok, MsgIcon::Critical, kProgramTitle);
        return;
    }
    Setup_Reconnect();
    MsgBox(CmdText::kReconnect, MsgButtons::Ok, MsgIcon::Information, kProgramTitle);
}

void SetTestMode(bool on)
{
    SendCommand(QStringLiteral("TESTMODE"), on ? QStringLiteral("-1") : QStringLiteral("0"), true);
}

void ConnectToScanner(bool fromToolbar)
{
    MainServices* ms = mainServices();
    if (!fromToolbar || ms->CurrentPageName() != kConnectionForm)
        ms->ShowPage(QStringLiteral("Connect"));
    const QStringList keys = ms->TreeKeys();
    if (!keys.isEmpty())
        ms->SelectTreeKey(keys.first());
    WaitWhileBusy(fromToolbar ? 4000 : 2000);
    // The view is asked afresh: the page may have gone during the wait.
    ConnectionView* view = connectionView();
    if (view->SerialChosen()) {
        if (!view->SerialCaptionOpen())
            view->OpenBtnClick();
    } else if (!view->NetworkCaptionConnected()) {
        view->ConnectBtnClick();
    }
}
