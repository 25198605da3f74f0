// The trigger and I/O page's test fixture: sets of each revision with what
// the page's own save rules rewrite in them, and the page made afresh on them.
#pragma once

#include "model/globals.h"
#include "page_checks.h"
#include "page_fixture.h"
#include "pages/scanning/frmtriggerrelays.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Sets that scanners of each revision keep, with odd but valid values, and
// what the page's own save rules rewrite in them when it is shown and left:
// the Start/End trigger's input on point 1, no function on a point not in use.
const FixtureSet kSets[] = {
    {"revision 12",
     {{"SCANARMREV", "12"}, {"TRIGCFG", "1"}, {"TRIGSELF", "2"}, {"TRIGDEBOUNCE", "25"}, {"TRIGTXTYPE", "1"},
      {"TRIGTIMEOUT", "250"}, {"IO1CFG", "2"}, {"IO1INPUT", "2"}, {"IO1HEIGHTEYE", "55"}, {"IO2CFG", "1"},
      {"IO2INPUT", "1"}, {"IO2EXTEND", "30"}},
     {{"IO1CFG", "1"}}},
    {"revision 20",
     {{"SCANARMREV", "20"}, {"TRIGCFG", "2"}, {"TRIGSWPORT", "3"}, {"TRIGSWSTART", "\\002"},
      {"TRIGSWEND", "\\013\\010"}, {"TRIGTXTYPE", "1"}, {"TRIGDEBOUNCE", "15"}, {"IO3CFG", "0"}, {"IO3INPUT", "1"},
      {"IO3OUTPUT", "6"}, {"IO0EDGE", "1"}},
     {{"IO3INPUT", "0"}, {"IO3OUTPUT", "0"}}},
    {"revision 30, EtherNet/IP",
     {{"SCANARMREV", "30"}, {"NETHOSTTYPE1", "3"}, {"EIPTRIGENAB", "1"}, {"EIPREMOTEIO", "5"}, {"TRIGCFG", "3"},
      {"TRIGSELF", "1"}, {"IO1CFG", "2"}, {"IO1OUTPUT", "9"}, {"IO3CFG", "1"}, {"IO4CFG", "2"},
      {"IO4OUTPUT", "10"}},
     {}},
    {"revision 40, tracking",
     {{"SCANARMREV", "40"}, {"TRACKCFG", "1"}, {"TRIGCFG", "0"}, {"TRIGTXTYPE", "1"}, {"IO1CFG", "1"},
      {"IO1INPUT", "2"}, {"IO1HEIGHTEYE", "35"}, {"IO4CFG", "2"}, {"IO4DURATION", "5000"}},
     {}},
    {"revision 42",
     {{"SCANARMREV", "42"}, {"TRIGCFG", "1"}, {"TRIGSELF", "2"}, {"IO1CFG", "2"}, {"IO2CFG", "1"},
      {"IO2INPUT", "2"}, {"IO2HEIGHTEYE", "80"}, {"TRIGTIMEOUT", "05"}},
     {{"IO1CFG", "1"}}},
};
} // namespace

class TriggerPage : public PageTest<frmTriggerRelays> {
protected:
    // The page made afresh on the working set as it stands.
    void ShowAgain()
    {
        delete page.data();
        Show();
    }
};
