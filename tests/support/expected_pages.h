// The pages as the user meets them, written out once for the tests: the
// options tree with every optional node present, in display order, and what
// every form promises. Tests take their node lists, counts and forms from
// here rather than restating them; a new page adds its lines here.
#pragma once

#include "common/pageform.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <map>

struct ExpectedNode {
    QString key;
    QString text;
    QString folder; // "" for a top-level node
    bool fixed;     // false: added and removed by the tree's rules
};

// Every node, folders before their children.
inline const QList<ExpectedNode>& ExpectedTree()
{
    static const QList<ExpectedNode> tree = {
        {"Connect", "Connect", "", true},
        {"Modify", "Modify", "", true},
        {"LaserConfiguration", "Ovrin Configuration", "Modify", true},
        {"KeltMonitorConfig", "Kelt Monitor Configuration", "Modify", false},
        {"BarcodeSetup", "Bar Code Setup", "Modify", true},
        {"BarcodeGroups", "Bar Code Groups", "Modify", false},
        {"UserDefinedModChecks", "User Defined Mod Checks", "Modify", false},
        {"BarcodePadStrip", "Bar Code Padding and Stripping", "Modify", true},
        {"MatchCodes", "Match Codes Setup", "Modify", true},
        {"SerialComm1", "Serial Communications Port #1", "Modify", true},
        {"Message0", "Message Definition - Port#1", "Modify", false},
        {"SerialComm2", "Serial Communications Port #2", "Modify", false},
        {"Message1", "Message Definition - Port#2", "Modify", false},
        {"NetworkSettings", "Network Settings", "Modify", true},
        {"EIP", "EtherNet/IP Settings", "Modify", false},
        {"Message2", "Message Definition - Net#1", "Modify", false},
        {"Message3", "Message Definition - Net#2", "Modify", false},
        {"TriggerRelays", "Trigger and Relay Settings", "Modify", true},
        {"Tracking", "Tracking", "Modify", false},
        {"JWB", "JWB", "Modify", false},
        {"Save/RetrieveSettings", "Save/Retrieve Settings", "", true},
        {"Diagnostics", "Diagnostics", "", true},
        {"ScannerMonitor", "Ovrin Monitor", "Diagnostics", true},
        {"LogViewer", "Log Viewer", "Diagnostics", true},
        {"UpdateFirmware", "Update Firmware", "Diagnostics", true},
    };
    return tree;
}

// The keys of the fixed nodes and of the optional ones named, in display
// order: the whole tree, or the children of folder ("" for the top level).
inline QStringList ExpectedKeys(const QStringList& optional = {})
{
    QStringList keys;
    for (const ExpectedNode& n : ExpectedTree()) {
        if (n.fixed || optional.contains(n.key))
            keys << n.key;
    }
    return keys;
}

inline QStringList ExpectedChildren(const QString& folder, const QStringList& optional = {})
{
    QStringList keys;
    for (const ExpectedNode& n : ExpectedTree()) {
        if (n.folder == folder && (n.fixed || optional.contains(n.key)))
            keys << n.key;
    }
    return keys;
}

// What a form promises the window.
struct ExpectedForm {
    PageForm::UnloadPolicy policy;
    bool holdsValues;     // HasLoadFormValues: reloaded when the working set is replaced
    bool navStrip;        // Previous / Next / Reset
    bool loadsAtCreation; // fills its controls when created, not when activated
    bool leftInStandard;  // choosing Standard mode shows the Save/Retrieve page instead
};

// Every form, by form name.
inline const std::map<QString, ExpectedForm>& ExpectedForms()
{
    using P = PageForm::UnloadPolicy;
    static const std::map<QString, ExpectedForm> forms = {
        {"frmStart", {P::NoValues, false, true, false, false}},
        {"frmConnection", {P::NoValues, false, true, false, false}},
        {"frmModify", {P::NoValues, false, true, false, false}},
        {"frmLaserConfig", {P::AskRetry, true, true, false, false}},
        {"frmLaserDOF", {P::NoValues, false, true, false, true}},
        {"FrmKeltMonitorConfig", {P::AskRetry, true, true, false, false}},
        {"frmSymbologies", {P::AskRetry, true, true, false, false}},
        {"frmXmitSets", {P::AskRetry, true, true, true, false}},
        {"frmModCheck", {P::AskRetry, true, true, false, false}},
        {"frmBarcodes", {P::IgnoreResult, true, true, false, false}},
        {"frmMatchCodes", {P::AskRetry, true, true, false, false}},
        {"frmSerialComm", {P::IgnoreThenUpdateTree, true, true, false, false}},
        {"frmMessage", {P::IgnoreResult, true, true, false, false}},
        {"frmNetworkSettings", {P::IgnoreThenUpdateTree, true, true, false, false}},
        {"frmEthernetIP", {P::IgnoreResult, true, true, false, false}},
        {"frmTriggerRelays", {P::IgnoreResult, true, true, false, false}},
        {"frmTracking", {P::IgnoreResult, true, true, false, true}},
        {"frmJwb", {P::IgnoreResult, true, true, false, true}},
        {"frmSaveRetrieve", {P::NoValues, false, true, false, false}},
        {"frmDiagnostics", {P::NoValues, false, true, false, false}},
        {"frmScanMonitor", {P::NoValues, false, false, false, false}},
        {"frmLogViewer", {P::NoValues, false, false, false, false}},
        {"frmFerrovin", {P::NoValues, false, false, false, false}},
    };
    return forms;
}
