#include "model/globals.h"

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
QString gAppDir;

bool gFwRev40 = false;
bool gFwRevKnown = false;
bool gFwRev42 = true;

bool gOptTracking = false;
bool gOptNetClient = false;
bool gOptLaserConfig = false;
bool gOptConfigOptions = false;

int16_t gMsgMonitorSource = 0;
