/*
 * Writes a parameter set to the scanner one NAME=VALUE pair at a time, from index 1 (index 0 is
 * the header). Each pair is tried up to three times. After every pair is sent, it compares the
 * echoes collected in gEchoSet with what was sent, issues SAVEHEAD and reports its status. On
 * every path past the connection and empty checks, the echoes become the reference copy
 * gScannerParams, and finalStep resets the shared save flags.
 */
#include "connection/save.h"

#include "common/dialogs.h"
#include "connection/exchange.h"
#include "model/globals.h"
#include "common/mainservices.h"
#include "connection/scancmd.h"

#include <cmath>

namespace {

const QString kErrorTitle = QStringLiteral("Error");

// Rounded halves to even, then taken modulo 100: i=1 of 200 gives 0.5 and so 0, and a full 100
// shows as 0.
int saveProgress(int i, int count)
{
    const double p = std::nearbyint(double(i) * 100.0 / double(count));
    return static_cast<int>(std::fmod(p, 100.0));
}

bool skippableBelowRev42(const QString& name)
{
    return name == QLatin1String("SYSKMCONFIG") || name == QLatin1String("SYSKMTUNNEL")
        || name == QLatin1String("SYSKMPOSITION");
}

// gScannerParams := header (the number of parameters requested) + echoes.
void takeEchoesAsReference(int requested)
{
    // Capping at capacity minus one keeps k + 1 in range during the shift, e.g. 3 echoes move to
    // slots 1-3, the header goes to slot 0, and Count becomes 4.
    int count = qBound(0, gEchoSet.Count, kParamCapacity - 1);
    for (int k = count - 1; k >= 0; --k) {
        gEchoSet.Names[k + 1] = gEchoSet.Names[k];
        gEchoSet.Values[k + 1] = gEchoSet.Values[k];
    }
    gEchoSet.Names[0] = QStringLiteral("DUMPALL");
    gEchoSet.Values[0] = QString::number(requested);
    gEchoSet.Count = count + 1;
    gScannerParams = gEchoSet;
}

} // namespace

void ShowFailedParams(const ParamSet& echoes, const ParamSet& sent)
{
    QList<FailedParamRow> rows;
    const int sentCount = qBound(0, sent.Count, kParamCapacity);
    const int echoCount = qBound(0, echoes.Count, kParamCapacity);
    for (int i = 0; i < sentCount; ++i) {
        for (int j = 0; j < echoCount; ++j) {
            // Every pair with the same name but a different value gives a row, so a name that is
            // repeated can give several rows; a name never echoed gives none.
            if (sent.Names[i] == echoes.Names[j] && sent.Values[i] != echoes.Values[j])
                rows.append({echoes.Names[j], echoes.Values[j], sent.Values[i]});
        }
    }
    if (rows.isEmpty())
        return;
    mainServices()->ShowFailedSaveList(rows);
}

void SaveParamsToScanner(const ParamSet& setIn)
{
    MainServices* ms = mainServices();
    // Run on every exit so the busy state, progress and shared flags never outlive the save.
    auto finalStep = [ms] {
        ms->SetTransferStatus(QString());
        ms->SetProgress(0);
        ms->SetBusy(false);
        gSaveInProgress = false;
        gCollectEchoes = false;
        ms->SetProgressLook(0);
    };

    if (gConnected == ConnNone) {
        MsgBox(QStringLiteral("Not connected to Ovrin."), MsgButtons::Ok, MsgIcon::Critical, kErrorTitle);
        finalStep();
        return;
    }
    // A set holding only its header passes this test: no pair is sent, but SAVEHEAD still goes
    // out.
    if (setIn.Count <= 0) {
        finalStep();
        return;
    }

    // Work on a copy: the exchange filters what it sends in place, and the
    // caller's set (the working set) must never change. The failure list then
    // compares the echoes with what was really sent.
    ParamSet set = setIn;
    const int count = qMin(set.Count, kParamCapacity);

    gSaveInProgress = true;
    ms->SetBusy(true);
    int i = 1;
    int attempts = 0;
    ClearParamSet(gEchoSet);
    gCollectEchoes = true;
    ms->SetProgressLook(1);

    bool completed = false;
    while (true) {
        if (i >= count) {
            completed = true;
            break;
        }
        // A lost link ends the loop without completion, so SAVEHEAD is not sent.
        if (gConnected == ConnNone)
            break;
        if (SendCommand(set.Names[i], set.Values[i], true)) {
            ms->SetTransferStatus(QStringLiteral("Saving ") + set.Names[i] + QLatin1Char('=') + set.Values[i]);
            ms->SetProgress(saveProgress(i, count));
            ms->SetProgressLook(1);
            ++i;
            attempts = 0;
        } else if (!gFwRev42 && skippableBelowRev42(set.Names[i])) {
            ++i;
            attempts = 0;
        } else if (++attempts > 2) {
            MsgBox(QStringLiteral("No response from Ovrin for parameter ") + set.Names[i]
                       + QStringLiteral(".  If this happens repeatedly it could indicate you are using a corrupt "
                                        "parameter file or that you are attempting to save parameters from a newer "
                                        "software revision to an Ovrin with an older software revision."),
                   MsgButtons::Ok, MsgIcon::Critical, kErrorTitle);
            ms->SetProgress(0);
            break;
        }
    }

    if (completed) {
        gCollectEchoes = false;
        WaitWhileBusy(1000);
        ShowFailedParams(gEchoSet, set);
        // Starts at 1, the failure value, unless ScanCmd writes another; status 2 leads to a
        // reconnect, and any other value passes silently.
        int16_t status = 1;
        ScanCmd(QStringLiteral("SAVEHEAD"), status);
        if (status == 1) {
            MsgBox(QStringLiteral("Failure in saving new parameters to the Ovrin."), MsgButtons::Ok, MsgIcon::Critical,
                   kErrorTitle);
        } else if (status == 2) {
            MsgBox(QStringLiteral("Your parameter changes required the Ovrin to be rebooted (probably due to changes "
                                  "in network parameters).  As a result, you will now need to reconnect to the Ovrin."),
                   MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Reconnect"));
            Setup_Reconnect();
        }
    }

    // Also runs after an abandoned save, so the reference then holds only the pairs that echoed,
    // under a header announcing count - 1.
    takeEchoesAsReference(count - 1);
    finalStep();
}
