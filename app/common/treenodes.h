// The nodes of the options tree that come and go, and the rules that place
// them, for the window and the pages alike: the window rebuilds every
// optional node from the working set with these rules, and a page whose
// selectors decide a node applies the same rule at once, from what it would
// save, so that the node it shows is the one the rebuild keeps.
//
// NodeStore is what the rules need of a tree: nodes with a key and a text,
// siblings in order. The window adapts its QTreeWidget to it, a page the
// window's tree through its PageHost (HostTreeNodes), tests a plain tree.
#pragma once

#include "model/paramset.h"

#include <QString>
#include <optional>

class PageHost;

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

// The options tree of the page host, for a page that applies a rule.
class HostTreeNodes : public NodeStore {
public:
    explicit HostTreeNodes(PageHost& host) : m_host(host) {}
    QString KeyAfter(const QString& key) const override;
    bool Exists(const QString& key) const override;
    void Remove(const QString& key) override;
    void AddAfter(const QString& anchorKey, const QString& newKey, const QString& text) override;

private:
    PageHost& m_host;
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
bool BarcodeGroupsNodeShown(const ParamSet& params);
// "UserDefinedModChecks" is shown for a code in use with a user-defined
// check, and always in Advanced mode.
bool ModChecksNodeShown(const ParamSet& params, bool advanced);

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
