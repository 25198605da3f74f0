// Program-wide state of the scanner connection and parameter store.
// Everything here lives on the GUI thread.
#pragma once

#include "model/paramset.h"

#include <QString>
#include <cstdint>

enum ConnState : int { ConnNone = 0, ConnNetwork = 1, ConnSerial = 2, ConnLoader = 3 };
enum LinkState : int { LinkIdle = 0, LinkCollecting = 1, LinkAwaitingReply = 2 };
enum AckStatus : int32_t {
    AckOk = 6,
    AckNak = 21,
    AckTimeout = 256,
    AckOther = 512,
    AckPending = 1024,
};

// The four parameter sets.
extern ParamSet gParams;        // working set the pages edit
extern ParamSet gScannerParams; // reference copy for the unsaved-changes check
extern ParamSet gRxSet;         // replies of the current exchange
extern ParamSet gEchoSet;       // echoes collected during a save

// Link state.
extern int gConnected;          // ConnState
extern int gLinkState;          // LinkState
extern int32_t gAckStatus;      // AckStatus
extern bool gReplyTimedOut;
extern bool gDumpTimedOut;
extern bool gSaveInProgress;
extern bool gCollectEchoes;
extern QString gPendingMultiCmd;
extern int32_t gExpectedCount;
extern int32_t gRxIndex;
extern double gWaitTicks;

// Connection details.
extern int gConnectionMode;     // 2 serial, otherwise network
extern int gConnectedIpIndex;
extern int gComPortIndex;       // connected COM port, 0-based
extern QString gCurrentIp;
extern QString gConnectedIp;   // address of the network connection (its row is found by it)
extern QString gAppDir;         // program folder, ends in "/"

// Firmware revision knowledge.
extern bool gFwRev40;
extern bool gFwRevKnown;
extern bool gFwRev42;

// Option flags decoded from SCANOPTIONS.
extern bool gOptTracking;
extern bool gOptNetClient;
extern bool gOptLaserConfig;
extern bool gOptConfigOptions;

// Scan monitor's message source (0 to 4).
extern int16_t gMsgMonitorSource;
// Scan monitor: what the page last asked the scanner to send (decoded codes,
// the monitored port's messages) and the numbers of the two open log files
// (0: no log open). They live for the whole run.
extern bool gMessagesOn;
extern bool gMsgMonitorOn;
extern int16_t gMessagesLogFile;
extern int16_t gMsgMonitorLogFile;

// Set by the opener of the ASCII chart: 255 from the Tools menu, 1 from a box.
extern int16_t gAsciiChartMode;

// Every global above back to its start-up value (tests; one place to keep
// in step when a global is added).
void ResetAllGlobals();
