#include "connection/exchange.h"

#include "connection/commlink.h"
#include "connection/exchangeclock.h"
#include "common/dialogs.h"
#include "model/globals.h"
#include "common/mainservices.h"
#include "common/valuechecks.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace {

const QString kErrorTitle = QStringLiteral("Error");
constexpr int kMaxCommandAndValue = 32758;

// Set when the far end closed the link while an exchange was under way; the
// wait that notices it tells the user (once) and takes it back.
bool gLinkLostDuringExchange = false;
// The last exchange was acknowledged but its reply never came.
bool gLastUnanswered = false;

void showNoReply()
{
    MsgBox(QStringLiteral("No reply received from the Ovrin."), MsgButtons::Ok, MsgIcon::Critical, kErrorTitle);
}

enum class SendResult { Acked, NotAcked };

// Up to two sends of the payload, each waiting for the acknowledge.
SendResult sendWithAck(const QString& payload)
{
    const QByteArray bytes = payload.toLatin1();
    for (int attempt = 0; attempt < 2; ++attempt) {
        gAckStatus = AckPending;
        // A payload longer than a frame takes is never handed to the library
        // (its length would not fit the 8-bit length argument).
        bool sent = false;
        if (bytes.size() <= kMaxPayload && gCommLib.SendPkg)
            sent = gCommLib.SendPkg(bytes.constData(), static_cast<uint8_t>(bytes.size()), 0) != 0;
        if (sent) {
            StartOneParmRevTimer(3000);
            PumpUntil([] { return gAckStatus != AckPending || gReplyTimedOut; });
            StopOneParmRevTimer();
        }
        if (sent && gAckStatus == AckOk)
            return SendResult::Acked;
    }
    return SendResult::NotAcked;
}

// Makes the window busy for an exchange of a payload of length characters.
// False, with the window usable again, when there is no link (after the
// box), the link is busy or the payload too long.
bool mayExchange(MainServices* ms, qsizetype length)
{
    ms->SetBusy(true);
    if (gConnected == ConnNone) {
        MsgBox(QStringLiteral("Not connected to Ovrin."), MsgButtons::Ok, MsgIcon::Critical, kErrorTitle);
        RestoreUI();
        return false;
    }
    if (gLinkState != LinkIdle || length > kMaxCommandAndValue) {
        RestoreUI();
        return false;
    }
    return true;
}

// Sends the payload of the exchange under way. False, with the link idle and
// the window usable again (after the box), when it was never acknowledged.
bool sendAcked(const QString& payload)
{
    if (sendWithAck(payload) == SendResult::Acked)
        return true;
    gLinkState = LinkIdle;
    TakeLinkLost(); // a closed link refuses the send: this box tells it
    showNoReply();
    RestoreUI();
    return false;
}

// Waits up to timeoutMs for the reply of the exchange under way. False when
// none came: the link is idle again and the window usable.
bool awaitReply(int timeoutMs)
{
    StartOneParmRevTimer(timeoutMs);
    PumpUntil([] { return gLinkState != LinkAwaitingReply || gReplyTimedOut; });
    if (TellLinkLost()) {
        // The far end closed the link: no reply can come.
        StopOneParmRevTimer();
        gLinkState = LinkIdle;
        RestoreUI();
        return false;
    }
    if (gReplyTimedOut) {
        gLinkState = LinkIdle;
        gLastUnanswered = true;
        RestoreUI();
        return false;
    }
    StopOneParmRevTimer();
    return true;
}

void startExchange()
{
    gLinkLostDuringExchange = false;
    gLinkState = LinkAwaitingReply;
    // A reply left in entry 0 by an earlier exchange must never be taken for
    // this one's.
    gRxSet.Names[0].clear();
    gRxSet.Values[0].clear();
    mainServices()->TurnOnFlashLED(1);
}

} // namespace

void PumpEventsOnce(bool block)
{
    QCoreApplication::processEvents(block ? QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents
                                          : QEventLoop::AllEvents);
}

void RestoreUI()
{
    gSaveInProgress = false;
    MainServices* ms = mainServices();
    ms->TurnOnFlashLED(0);
    ms->SetBusy(false);
}

bool SendCommand(QString& cmd, QString& value, bool sendEquals)
{
    MainServices* ms = mainServices();
    gLastUnanswered = false;
    if (!mayExchange(ms, cmd.size() + value.size()))
        return false;
    cmd = KeepChars(cmd, 32, 127);
    value = KeepChars(value, 32, 127);

    startExchange();
    const QString payload = (value.isEmpty() && !sendEquals) ? cmd : cmd + QLatin1Char('=') + value;

    if (!sendAcked(payload))
        return false;

    const bool longWait = cmd.left(9).toUpper() == QLatin1String("HEADTYPE=");
    if (!awaitReply(longWait ? 35000 : 15000))
        return false;
    if (gRxSet.Names[0].toUpper() != cmd.toUpper()) {
        gLinkState = LinkIdle;
        RestoreUI();
        return false;
    }
    if (gCollectEchoes && gEchoSet.Count >= 0 && gEchoSet.Count < kParamCapacity) {
        gEchoSet.Names[gEchoSet.Count] = gRxSet.Names[0];
        gEchoSet.Values[gEchoSet.Count] = gRxSet.Values[0];
        ++gEchoSet.Count;
    }
    ms->TurnOnFlashLED(0);
    RestoreUI();
    return true;
}

bool SendCommand(const QString& cmd, const QString& value, bool sendEquals)
{
    QString c = cmd;
    QString v = value;
    return SendCommand(c, v, sendEquals);
}

bool CheckPassword(QString& payload)
{
    MainServices* ms = mainServices();
    gLastUnanswered = false;
    if (!mayExchange(ms, payload.size()))
        return true;
    payload = KeepChars(payload, 32, 127);

    startExchange();
    if (!sendAcked(payload))
        return true;

    if (!awaitReply(8000))
        return true;
    const QString reply = gRxSet.Names[0];
    if (reply.toUpper() == QLatin1String("REQPASSWORD")) {
        gLinkState = LinkIdle;
        RestoreUI();
        return false;
    }
    if (reply == QLatin1String("CONFIRMPASS")) {
        gLinkState = LinkIdle;
        RestoreUI();
        return true;
    }
    ms->TurnOnFlashLED(0);
    RestoreUI();
    return true;
}

bool CheckPassword(const QString& payload)
{
    QString p = payload;
    return CheckPassword(p);
}

bool RequestMulti(const QString& cmd)
{
    if (gLinkState != LinkIdle)
        return false;
    ClearParamSet(gRxSet);
    gPendingMultiCmd = cmd;
    const bool ok = SendCommand(cmd, QString(), true);
    if (!ok)
        gPendingMultiCmd.clear();
    return ok;
}

bool LastExchangeUnanswered() { return gLastUnanswered; }

void EndExchangeOnLostLink()
{
    if (gLinkState == LinkIdle && gAckStatus != AckPending)
        return; // nothing waits: the next exchange finds no connection
    gLinkLostDuringExchange = true;
    if (gAckStatus == AckPending)
        gAckStatus = AckTimeout;
    if (gLinkState == LinkCollecting) {
        // The rest of a multi-line reply will never come.
        StopDumpTimer();
        MainServices* ms = mainServices();
        ms->SetTransferStatus(QString(), true);
        ms->SetProgress(0);
    }
    gLinkState = LinkIdle;
    gPendingMultiCmd.clear();
}

bool TakeLinkLost()
{
    const bool lost = gLinkLostDuringExchange;
    gLinkLostDuringExchange = false;
    return lost;
}

bool TellLinkLost()
{
    if (!TakeLinkLost())
        return false;
    showNoReply();
    return true;
}

void ForceLinkIdle() { gLinkState = LinkIdle; }

void WaitWhileBusy(double limitMs)
{
    gWaitTicks = 0;
    // Run what is already queued without sleeping: an idle link returns at once.
    PumpEventsOnce(false);
    while (true) {
        if (gWaitTicks > limitMs) {
            ForceLinkIdle();
            return;
        }
        if (gLinkState == LinkIdle)
            return;
        PumpEventsOnce(true);
    }
}
