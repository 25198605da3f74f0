/*
 * Defines the storage and start-up values of the program-wide globals declared in globals.h.
 * ResetAllGlobals returns each one to the value written here, and it also empties the code table
 * and the current code. A global added here needs a matching line in ResetAllGlobals, or a reset
 * leaves its old value behind.
 */
#include "model/globals.h"

#include "model/codeslots.h"
#include "model/codetable.h"

ParamSet gParams;
ParamSet gScannerParams;
ParamSet gRxSet;
ParamSet gEchoSet;

int gConnected = ConnNone;
int gLinkState = LinkIdle;
int32_t gAckStatus = AckOk;
bool gReplyTimedOut = false;
bool gDumpTimedOut = false;
bool gSaveInProgress = false;
bool gCollectEchoes = false;
QString gPendingMultiCmd;
int32_t gExpectedCount = 0;
int32_t gRxIndex = 0;
double gWaitTicks = 0;

int gConnectionMode = 2;
int gConnectedIpIndex = 1;
int gComPortIndex = 0;
QString gCurrentIp;
QString gConnectedIp;
QString gAppDir;

bool gFwRev40 = false;
bool gFwRevKnown = false;
bool gFwRev42 = true;

bool gOptTracking = false;
bool gOptNetClient = false;
bool gOptLaserConfig = false;
bool gOptConfigOptions = false;

int16_t gMsgMonitorSource = 0;
bool gMessagesOn = false;
bool gMsgMonitorOn = false;
int16_t gMessagesLogFile = 0;
int16_t gMsgMonitorLogFile = 0;
int16_t gAsciiChartMode = 255;

void ResetAllGlobals()
{
    // ClearParamSet empties the values and Count but keeps the names, so the names are cleared
    // here as well to leave all four sets as they were at start-up.
    for (ParamSet* s : {&gParams, &gScannerParams, &gRxSet, &gEchoSet}) {
        ClearParamSet(*s);
        for (auto& n : s->Names)
            n.clear();
    }
    gConnected = ConnNone;
    gLinkState = LinkIdle;
    gAckStatus = AckOk;
    gReplyTimedOut = false;
    gDumpTimedOut = false;
    gSaveInProgress = false;
    gCollectEchoes = false;
    gPendingMultiCmd.clear();
    gExpectedCount = 0;
    gRxIndex = 0;
    gWaitTicks = 0;
    gConnectionMode = 2;
    gConnectedIpIndex = 1;
    gComPortIndex = 0;
    gCurrentIp.clear();
    gConnectedIp.clear();
    gFwRev40 = false;
    gFwRevKnown = false;
    gFwRev42 = true;
    gOptTracking = false;
    gOptNetClient = false;
    gOptLaserConfig = false;
    gOptConfigOptions = false;
    gMsgMonitorSource = 0;
    gMessagesOn = false;
    gMsgMonitorOn = false;
    gMessagesLogFile = 0;
    gMsgMonitorLogFile = 0;
    gAsciiChartMode = 255;
    // Each slot goes back to CodeSetting's defaults, with Type 0 marking it unused.
    gCodes = {};
    gCodeSlots.Forget();
    gCurrentCode = 0;
}
