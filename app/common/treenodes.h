// The nodes of the options tree that come and go, and every rule that places
// them, for the window and the pages alike: the window rebuilds every
// optional node from the working set with ApplyOptionTreeRules, and a page
// whose selectors decide a node applies the same rule at once, from what it
// would save, so that the node it shows is the one the rebuild keeps.
//
// NodeStore is what the rules need of a tree: nodes with a key and a text,
// siblings in order. The window adapts its QTreeWidget to it and hands it to
// the pages as its PageHost's OptionTree(); tests use a plain tree.
#pragma once

#include "model/paramset.h"

#include <QString>
#include <optional>

class NodeStore {
public:
    virtual ~NodeStore() = default;
    // Key of the next sibling; "" when the key is absent or its node is the last sibling.
    virtual QString KeyAfter(const QString& key) const = 0;
    virtual bool Exists(const QString& key) const = 0;
    virtual void Remove(const QString& key) = 0;
    // Inserts (newKey, text) as the next sibling of anchorKey when the anchor
    // exists and newKey does not; otherwise nothing.
    virtual void AddAfter(const QString& anchorKey, const QString& newKey, const QString& text) = 0;
};

// A node's key and the text the tree shows for it.
struct TreeNode {
    QString key;
    QString text;
};

namespace TreeNodes {
// Fixed nodes the optional ones are placed behind.
inline const TreeNode LaserConfiguration{QStringLiteral("LaserConfiguration"), QStringLiteral("Ovrin Configuration")};
inline const TreeNode BarcodeSetup{QStringLiteral("BarcodeSetup"), QStringLiteral("Bar Code Setup")};
inline const TreeNode SerialComm1{QStringLiteral("SerialComm1"), QStringLiteral("Serial Communications Port #1")};
inline const TreeNode NetworkSettings{QStringLiteral("NetworkSettings"), QStringLiteral("Network Settings")};
inline const TreeNode TriggerRelays{QStringLiteral("TriggerRelays"), QStringLiteral("Trigger and Relay Settings")};
// The optional nodes, in tree order.
inline const TreeNode KeltMonitorConfig{QStringLiteral("KeltMonitorConfig"),
                                        QStringLiteral("Kelt Monitor Configuration")};
inline const TreeNode BarcodeGroups{QStringLiteral("BarcodeGroups"), QStringLiteral("Bar Code Groups")};
inline const TreeNode UserDefinedModChecks{QStringLiteral("UserDefinedModChecks"),
                                           QStringLiteral("User Defined Mod Checks")};
inline const TreeNode Message0{QStringLiteral("Message0"), QStringLiteral("Message Definition - Port#1")};
inline const TreeNode SerialComm2{QStringLiteral("SerialComm2"), QStringLiteral("Serial Communications Port #2")};
inline const TreeNode Message1{QStringLiteral("Message1"), QStringLiteral("Message Definition - Port#2")};
inline const TreeNode EIP{QStringLiteral("EIP"), QStringLiteral("EtherNet/IP Settings")};
inline const TreeNode Message2{QStringLiteral("Message2"), QStringLiteral("Message Definition - Net#1")};
inline const TreeNode Message3{QStringLiteral("Message3"), QStringLiteral("Message Definition - Net#2")};
inline const TreeNode Tracking{QStringLiteral("Tracking"), QStringLiteral("Tracking")};
inline const TreeNode JWB{QStringLiteral("JWB"), QStringLiteral("JWB")};
} // namespace TreeNodes

// Bar codes in use: the slots CODE0TYPE to CODE9TYPE not "0" (a missing one counts).
int CountCodes(const ParamSet& params);
// A code in use whose modulus check is a user-defined one (above 2).
bool HasUserModChecks(const ParamSet& params);
// "BarcodeGroups" is shown with more than one code in use.
// "UserDefinedModChecks" is shown for a code in use with a user-defined
// check, and always in Advanced mode. The window asks them of the working
// set, the symbology page of the set as it would save it.
bool BarcodeGroupsNodeShown(const ParamSet& params);
bool ModChecksNodeShown(const ParamSet& params, bool advanced);

// The Kelt Monitor page is offered while the stored switch SYSKMCONFIG is "1".
bool KeltMonitorNodeShown(const QString& storedSwitch);

void ShowKeltMonitorNode(NodeStore& tree, bool show);
void ShowBarcodeGroupsNode(NodeStore& tree, bool show);
// Only the node where it belongs, behind "BarcodeGroups" or else "BarcodeSetup".
void ShowModChecksNode(NodeStore& tree, bool show);

// An output's stored message format has a message definition page: exactly
// "0" (Custom Message) or "2" (User defined Message).
bool StoredFormatHasMessagePage(const QString& stored);

// Serial port 1 or 2: the port's node and the node of its output's message page.
const TreeNode& SerialPortNode(int port);
const TreeNode& SerialMessageNode(int port);
// The message node of a serial port: added directly behind the port's node
// when shown and not there already, removed when not shown.
void ShowSerialMessageNode(NodeStore& tree, int port, bool show);
// The second serial port is offered unless SCANEXPAND is exactly "0" (a
// missing one keeps it).
bool SerialPort2NodeShown(const QString& storedExpansion);
// "SerialComm2" behind "Message0" when that follows "SerialComm1", else
// behind "SerialComm1"; when it is added, its message node follows
// message1Shown at once. Removed, it leaves a message node behind it in place.
void ShowSerialPort2Node(NodeStore& tree, bool show, bool message1Shown);

// The stored values the network nodes follow.
struct NetworkNodeInputs {
    double revision = 0; // leading number of SCANARMREV
    QString hostType1;   // NETHOSTTYPE1
    QString msg2Format;  // MSG2FORMAT
    QString msg3Format;  // MSG3FORMAT
};
struct NetworkNodes {
    std::optional<bool> eip; // none below revision 30: the node is left as it is
    bool message2 = false;
    bool message3 = false;
};
NetworkNodes NetworkNodeRules(const NetworkNodeInputs& in);
// "EIP" behind "NetworkSettings", "Message2" behind the last of the two,
// "Message3" behind the last of the three.
void ShowNetworkNodes(NodeStore& tree, const NetworkNodes& nodes);

// "Tracking" behind "TriggerRelays" while the scanner has the tracking option.
void ShowTrackingNode(NodeStore& tree, bool show);
// "JWB" in Advanced mode only, behind "Tracking" when that is there, else
// behind "TriggerRelays".
void ShowJwbNode(NodeStore& tree, bool advanced);

// Inputs the rebuild reads besides the tree.
struct OptionTreeState {
    const ParamSet* params = nullptr; // normally &gParams
    bool optTracking = false;         // gOptTracking
    bool advanced = false;            // Advanced setup mode
};

// Adds and removes every optional node as the working set, the setup mode
// and the tracking option ask. Running it twice in a row changes nothing
// the second time.
void ApplyOptionTreeRules(NodeStore& tree, const OptionTreeState& state);
