#include "connection/rxstate.h"

#include "common/dialogs.h"
#include "model/globals.h"
#include "common/mainservices.h"
#include "connection/connectionevents.h"
#include "connection/exchangeclock.h"
#include "model/numconv.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <cmath>
#include <optional>

namespace {

// The last multi-line reply received all the lines its header announced.
bool gMultiLineComplete = false;

DiagnosticFrameReceiver gDiagnostics;

// The announced line count of a multi-line header: the whole value as a
// number, rounded halves to even, within 16 bits.
std::optional<int> headerCount(const QString& value)
{
    const std::optional<int16_t> n = WholeTextInt16(value);
    if (!n)
        return std::nullopt;
    return int(*n);
}

// Progress value: round(index / expected * 100) halves to even, modulo 100.
int collectProgress(int index, int expected)
{
    if (expected == 0)
        return 0;
    const double p = std::nearbyint(double(index) / double(expected) * 100.0);
    return static_cast<int>(std::fmod(p, 100.0));
}

// A box must not open from inside the socket or timer notification that
// delivered the frame: post it to the event loop.
void postDispatchError(int curCnt, int expCnt)
{
    const QString text = QStringLiteral("CurCnt = %1ExpCnt = %2").arg(curCnt).arg(expCnt);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [text] { MsgBox(text); }, Qt::QueuedConnection);
}

void onAwaitingReply(const QString& name, const QString& value)
{
    MainServices* ms = mainServices();
    gRxSet.Names[0] = name;
    gRxSet.Values[0] = value;
    ms->SetTransferStatus(QStringLiteral("Receiving ") + name + QLatin1Char('=') + value);

    const QString head = name.left(4).toUpper();
    if (head == QLatin1String("DISP") || head == QLatin1String("DUMP")) {
        gMultiLineComplete = false;
        const std::optional<int> n = headerCount(value);
        if (!n || *n < 1) {
            // A count that is no number, or announces no line at all, ends the
            // reply here: no later frame may be taken for one of its lines.
            if (n)
                gExpectedCount = *n;
            AbandonMultiLineReply();
            postDispatchError(gRxIndex, gExpectedCount);
            return;
        }
        gExpectedCount = qMin(*n, kParamCapacity - 1);
        gRxIndex = 1;
        gLinkState = LinkCollecting;
        StartDumpTimer(30000);
        ms->SetTransferStatus(QStringLiteral("Waiting for Ovrin to respond"));
        ms->SetProgress(0);
    } else {
        ms->SetTransferStatus(QStringLiteral("Idling"), true);
        gLinkState = LinkIdle;
    }
    if (gSaveInProgress)
        ms->SetTransferStatus(QStringLiteral("Writing to Ovrin is in progress"));
}

void onCollecting(const QString& name, const QString& value)
{
    MainServices* ms = mainServices();
    ms->SetProgressLook(1);
    gCollectEchoes = true;

    if (gRxIndex < 1 || gRxIndex >= kParamCapacity) {
        // Cannot happen with a capped count; end the reply rather than overrun.
        gLinkState = LinkIdle;
        postDispatchError(gRxIndex, gExpectedCount);
        return;
    }
    gRxSet.Names[gRxIndex] = name;
    gRxSet.Values[gRxIndex] = value;
    ++gRxIndex;
    gRxSet.Count = gRxIndex;
    ms->SetTransferStatus(QStringLiteral("Receiving ") + name + QLatin1Char('=') + value);

    if (gRxIndex >= gExpectedCount + 1) {
        // Only a full dump becomes the working set; any other multi-line
        // reply (the log viewer's) fills gRxSet only.
        const bool isDump = gRxSet.Names[0].left(4).compare(QLatin1String("DUMP"), Qt::CaseInsensitive) == 0;
        if (gPendingMultiCmd == QLatin1String("DUMPALL") && isDump) {
            gParams = gRxSet;
            gScannerParams = gRxSet;
            TellConnectionEvent(ConnectionEvent::WorkingSetReplaced);
        }
        StopDumpTimer();
        ms->TurnOnFlashLED(0);
        gLinkState = LinkIdle;
        gPendingMultiCmd.clear();
        gMultiLineComplete = true;
        ms->SetTransferStatus(QStringLiteral("Idling"), true);
        ms->SetProgress(0);
    } else {
        ms->TurnOnFlashLED(2);
        ms->SetProgress(collectProgress(gRxIndex, gExpectedCount));
        ms->SetTransferStatus(QStringLiteral("Receiving ") + name + QLatin1Char('=') + value, true);
    }
}

void onIdle(const QString& name, const QString& value)
{
    if (!gDiagnostics || !gDiagnostics(name, value))
        return;
    MainServices* ms = mainServices();
    ms->TurnOnFlashLED(2);
    ms->SetTransferStatus(QStringLiteral("Receiving diagnostic message"));
    ms->SetProgress(0);
    ms->SetProgressLook(0);
    gCollectEchoes = false;
    ClearParamSet(gEchoSet);
}

} // namespace

void DispatchRxFrame(const QString& name, const QString& value)
{
    switch (gLinkState) {
    case LinkAwaitingReply:
        onAwaitingReply(name, value);
        break;
    case LinkCollecting:
        onCollecting(name, value);
        break;
    default:
        onIdle(name, value);
        break;
    }
}

bool MultiLineReplyCompleted() { return gMultiLineComplete; }

void SetDiagnosticFrameReceiver(DiagnosticFrameReceiver receiver) { gDiagnostics = std::move(receiver); }

void AbandonMultiLineReply()
{
    gLinkState = LinkIdle;
    gPendingMultiCmd.clear();
}

void ReportDumpFailure()
{
    MsgBox(QStringLiteral("Found error(s) while receiving parameters (Bad format/checksum/invalid length and etc.)."),
           MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Error"));
}
