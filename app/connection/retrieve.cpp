/*
 * Runs the full parameter retrieve: it sends DUMPALL, pumps events until the receive side is idle
 * again or the link drops, and then checks the result. After a retrieve that ends connected, it
 * checks the photo-eye distances and derives gFwRev42 from the working set gParams.
 * PhotoEyeOffendingPoint reads its numbers by parameter name through LeadingNumber, and the save
 * path shares it through PhotoEyeMessage.
 */
#include "connection/retrieve.h"

#include "common/dialogs.h"
#include "connection/connectionevents.h"
#include "connection/exchange.h"
#include "connection/rxstate.h"
#include "model/globals.h"
#include "common/mainservices.h"
#include "model/numconv.h"

#include <cmath>

namespace {
double paramNumber(const char* name, const ParamSet& set)
{
    return LeadingNumber(GetParamValue(QString::fromLatin1(name), set));
}
} // namespace

int PhotoEyeOffendingPoint(const ParamSet& set)
{
    const double nearPt = paramNumber("TRACKSCANNEAR", set);
    // Only the far point is rounded, halves to even: with far 100.5 the limit becomes 100, so an
    // eye at 100.5 offends.
    const double farPt = std::nearbyint(paramNumber("TRACKSCANFAR", set)); // halves to even
    for (int i = 1; i <= 4; ++i) {
        const QString n = QString::number(i);
        const double cfg = LeadingNumber(GetParamValue(QStringLiteral("IO") + n + QStringLiteral("CFG"), set));
        const double input = LeadingNumber(GetParamValue(QStringLiteral("IO") + n + QStringLiteral("INPUT"), set));
        // Only a point with CFG 1 and INPUT 2 is checked; all others are passed over.
        if (cfg != 1 || input != 2)
            continue;
        const double eye = LeadingNumber(GetParamValue(QStringLiteral("IO") + n + QStringLiteral("HEIGHTEYE"), set));
        // Points are checked in order 1 to 4, and the first one out of range is returned.
        if (eye > farPt || eye < nearPt)
            return i;
    }
    return 0;
}

QString PhotoEyeMessage(bool withContinue)
{
    return QStringLiteral("The Height Tracking Photoeye 'Distance from Scanner' settings\r"
                          "are not correct for the current Closest/Furthest Read Points\r"
                          "for Tracking.  Tracking will not function properly.")
        + (withContinue ? QStringLiteral("  Continue?") : QString());
}

bool RetrieveAllFromScanner(bool* dumpComplete)
{
    // Cleared first, so every early return reports an incomplete dump.
    if (dumpComplete)
        *dumpComplete = false;
    if (!RequestMulti(QStringLiteral("DUMPALL")))
        return false;

    MainServices* ms = mainServices();
    ms->SetBusy(true);
    PumpUntil([] { return gLinkState == LinkIdle || gConnected == ConnNone; });
    // Connection loss is checked before anything is read, because the pump also stops when the
    // link drops.
    if (gConnected == ConnNone) {
        gLinkState = LinkIdle;
        ms->SetBusy(false);
        TellLinkLost(); // the far end closed the link in the middle of the dump
        return false;
    }
    if (dumpComplete)
        *dumpComplete = MultiLineReplyCompleted();

    TellConnectionEvent(ConnectionEvent::RetrieveEnded);

    if (PhotoEyeOffendingPoint(gParams) != 0)
        MsgBox(PhotoEyeMessage(false), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Retrieve Parameters from Ovrin"));

    // Read from gParams, which only a complete dump replaces, e.g. "41.9" gives false and "42"
    // gives true.
    gFwRev42 = LeadingNumber(GetParamValue(QStringLiteral("SCANARMREV"), gParams)) >= 42;

    ms->SetBusy(false);
    ms->SetProgressLook(0);
    return true;
}
