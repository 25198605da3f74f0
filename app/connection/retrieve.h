// The full retrieve of the scanner's parameter set, and the height-tracking
// photo-eye check that the retrieve and the save share.
#pragma once

#include "model/paramset.h"

#include <QString>

// Requests "DUMPALL" and waits until the dump became the working set and the
// reference copy (or was cut off by the dump timer). True when the request
// was answered and the wait ended while connected. dumpComplete, when given,
// tells whether the whole dump arrived and became the working set (a dump
// cut off by the dump timer or by a bad header leaves the set as it was).
// A retrieve that ends connected tells ConnectionEvent::RetrieveEnded before
// it checks the photo-eye distances.
bool RetrieveAllFromScanner(bool* dumpComplete = nullptr);

// The first I/O point (1..4) used as the height-tracking photo-eye whose
// distance lies outside the tracking read points; 0 when none.
int PhotoEyeOffendingPoint(const ParamSet& set);

// The three lines of the photo-eye warning, joined with a carriage return.
// withContinue: the save's question form ("...properly.  Continue?").
QString PhotoEyeMessage(bool withContinue);
