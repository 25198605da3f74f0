// The full save of a parameter set to the connected scanner.
#pragma once

#include "model/paramset.h"

// Sends every parameter of set (entry 0, the header, is not sent) with echo
// checks, shows the failures, ends with "SAVEHEAD" and makes gScannerParams
// the collected echoes. The set itself (usually gParams) is never changed.
void SaveParamsToScanner(const ParamSet& set);

// Lists the sent parameters whose echo came back with another value in the
// comparison window; shows nothing when every echo matched.
void ShowFailedParams(const ParamSet& echoes, const ParamSet& sent);
