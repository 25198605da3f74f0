/*
 * Decides which optional nodes of the options tree are shown, and adds or removes them through a
 * NodeStore. The predicates read stored parameter texts. Each Show function places its node behind
 * a fixed node, or behind an optional node already there, and looks only at immediate next
 * siblings. ApplyOptionTreeRules runs the rules in an order the placements rely on: BarcodeGroups
 * before UserDefinedModChecks, Tracking before JWB, and port 1's message node before SerialComm2.
 */
#include "common/treenodes.h"

#include "model/codeslots.h"
#include "model/numconv.h"

int CountCodes(const ParamSet& params)
{
    int count = 0;
    for (int n = 0; n < kCodeSlots; ++n) {
        // Any type text other than exactly "0" counts as in use, so "00" counts too.
        if (GetParamValue(SlotParamName(n, FieldType), params) != QLatin1String("0"))
            ++count;
    }
    return count;
}

bool HasUserModChecks(const ParamSet& params)
{
    for (int n = 0; n < kCodeSlots; ++n) {
        // Only the leading number decides: "3" or "4x" counts as user-defined, "2" does not.
        if (GetParamValue(SlotParamName(n, FieldType), params) != QLatin1String("0") &&
            LeadingNumber(GetParamValue(SlotParamName(n, FieldModChk), params)) > 2)
            return true;
    }
    return false;
}

bool BarcodeGroupsNodeShown(const ParamSet& params) { return CountCodes(params) > 1; }

bool ModChecksNodeShown(const ParamSet& params, bool advanced) { return advanced || HasUserModChecks(params); }

bool KeltMonitorNodeShown(const QString& storedSwitch) { return storedSwitch == QLatin1String("1"); }

namespace {
// The node behind its anchor, or no such node.
void ShowNodeAfter(NodeStore& tree, const TreeNode& anchor, const TreeNode& node, bool show)
{
    // AddAfter does nothing when the node already exists or the anchor is absent, so showing twice
    // leaves the tree as it is.
    if (show)
        tree.AddAfter(anchor.key, node.key, node.text);
    else
        tree.Remove(node.key);
}
} // namespace

void ShowKeltMonitorNode(NodeStore& tree, bool show)
{
    ShowNodeAfter(tree, TreeNodes::LaserConfiguration, TreeNodes::KeltMonitorConfig, show);
}

void ShowBarcodeGroupsNode(NodeStore& tree, bool show)
{
    ShowNodeAfter(tree, TreeNodes::BarcodeSetup, TreeNodes::BarcodeGroups, show);
}

void ShowModChecksNode(NodeStore& tree, bool show)
{
    using namespace TreeNodes;
    const QString& mod = UserDefinedModChecks.key;
    // Example: with BarcodeSetup, BarcodeGroups, UserDefinedModChecks, the anchor is BarcodeGroups
    // and KeyAfter(anchor) is the mod node, so show keeps it and hide removes it.
    const QString anchor = tree.KeyAfter(BarcodeSetup.key) == BarcodeGroups.key ? BarcodeGroups.key : BarcodeSetup.key;
    if (tree.KeyAfter(anchor) == mod) {
        if (!show)
            tree.Remove(mod);
    } else if (show) {
        tree.AddAfter(anchor, mod, UserDefinedModChecks.text);
    }
}

bool StoredFormatHasMessagePage(const QString& stored)
{
    return stored == QLatin1String("0") || stored == QLatin1String("2");
}

const TreeNode& SerialPortNode(int port) { return port == 1 ? TreeNodes::SerialComm1 : TreeNodes::SerialComm2; }

const TreeNode& SerialMessageNode(int port) { return port == 1 ? TreeNodes::Message0 : TreeNodes::Message1; }

void ShowSerialMessageNode(NodeStore& tree, int port, bool show)
{
    const TreeNode& portNode = SerialPortNode(port);
    const TreeNode& message = SerialMessageNode(port);
    if (!show)
        tree.Remove(message.key);
    else if (tree.KeyAfter(portNode.key) != message.key)
        tree.AddAfter(portNode.key, message.key, message.text);
}

bool SerialPort2NodeShown(const QString& storedExpansion) { return storedExpansion != QLatin1String("0"); }

void ShowSerialPort2Node(NodeStore& tree, bool show, bool message1Shown)
{
    using namespace TreeNodes;
    if (!show) {
        tree.Remove(SerialComm2.key);
        return;
    }
    const QString after1 = tree.KeyAfter(SerialComm1.key);
    if (after1 == SerialComm2.key)
        return;
    // Port 2 goes behind Message0 when that directly follows SerialComm1, so port 1's message node
    // stays between its port and port 2.
    const QString& anchor = after1 == Message0.key ? Message0.key : SerialComm1.key;
    tree.AddAfter(anchor, SerialComm2.key, SerialComm2.text);
    // Port 2's message node is set here only when the port is added. When SerialComm2 was already
    // present, the early return leaves Message1 to the caller's own ShowSerialMessageNode call.
    ShowSerialMessageNode(tree, 2, message1Shown);
}

NetworkNodes NetworkNodeRules(const NetworkNodeInputs& in)
{
    NetworkNodes n;
    // Below revision 30, eip stays empty, so ShowNetworkNodes neither adds nor removes EIP. At 30
    // or above it is true only for NETHOSTTYPE1 exactly "3".
    if (in.revision >= 30)
        n.eip = in.hostType1 == QLatin1String("3");
    n.message2 = StoredFormatHasMessagePage(in.msg2Format);
    n.message3 = StoredFormatHasMessagePage(in.msg3Format);
    return n;
}

void ShowNetworkNodes(NodeStore& tree, const NetworkNodes& nodes)
{
    using namespace TreeNodes;
    const QString& net = NetworkSettings.key;
    if (nodes.eip) {
        if (*nodes.eip)
            tree.AddAfter(net, EIP.key, EIP.text);
        else
            tree.Remove(EIP.key);
    }
    if (nodes.message2) {
        const QString& anchor = tree.KeyAfter(net) == EIP.key ? EIP.key : net;
        tree.AddAfter(anchor, Message2.key, Message2.text);
    } else {
        tree.Remove(Message2.key);
    }
    if (!nodes.message3) {
        tree.Remove(Message3.key);
    } else if (tree.KeyAfter(net) != Message3.key) {
        // Walks the chain NetworkSettings, EIP, Message2 to its last present link: with EIP and
        // Message2 both there, Message3 goes behind Message2.
        QString anchor = net;
        if (tree.KeyAfter(net) == EIP.key)
            anchor = tree.KeyAfter(EIP.key) == Message2.key ? Message2.key : EIP.key;
        else if (tree.KeyAfter(net) == Message2.key)
            anchor = Message2.key;
        tree.AddAfter(anchor, Message3.key, Message3.text);
    }
}

void ShowTrackingNode(NodeStore& tree, bool show)
{
    ShowNodeAfter(tree, TreeNodes::TriggerRelays, TreeNodes::Tracking, show);
}

void ShowJwbNode(NodeStore& tree, bool advanced)
{
    using namespace TreeNodes;
    // Tracking must already be placed, so this runs after ShowTrackingNode in the rebuild.
    ShowNodeAfter(tree, tree.Exists(Tracking.key) ? Tracking : TriggerRelays, JWB, advanced);
}

namespace {
QString param(const OptionTreeState& s, const QString& name) { return GetParamValue(name, *s.params); }

// n 0 reads MSG0FORMAT, for serial port 1; n 1 reads MSG1FORMAT, for port 2.
bool formatShown(const OptionTreeState& s, int n)
{
    return StoredFormatHasMessagePage(param(s, QStringLiteral("MSG%1FORMAT").arg(n)));
}
} // namespace

void ApplyOptionTreeRules(NodeStore& t, const OptionTreeState& s)
{
    // The message pages of the two serial ports' outputs, behind their ports.
    ShowSerialMessageNode(t, 1, formatShown(s, 0));
    // SerialComm2 may be absent here. AddAfter then does nothing, and ShowSerialPort2Node below
    // adds Message1 together with the port.
    ShowSerialMessageNode(t, 2, formatShown(s, 1));
    ShowKeltMonitorNode(t, KeltMonitorNodeShown(param(s, QStringLiteral("SYSKMCONFIG"))));
    // EtherNet/IP and the message pages of the two network host ports.
    const NetworkNodeInputs network{LeadingNumber(param(s, QStringLiteral("SCANARMREV"))),
                                    param(s, QStringLiteral("NETHOSTTYPE1")), param(s, QStringLiteral("MSG2FORMAT")),
                                    param(s, QStringLiteral("MSG3FORMAT"))};
    ShowNetworkNodes(t, NetworkNodeRules(network));
    ShowSerialPort2Node(t, SerialPort2NodeShown(param(s, QStringLiteral("SCANEXPAND"))), formatShown(s, 1));
    ShowBarcodeGroupsNode(t, BarcodeGroupsNodeShown(*s.params));
    // Runs after the BarcodeGroups step, so the mod node's anchor reflects this rebuild.
    ShowModChecksNode(t, ModChecksNodeShown(*s.params, s.advanced));
    ShowTrackingNode(t, s.optTracking);
    ShowJwbNode(t, s.advanced);
}
