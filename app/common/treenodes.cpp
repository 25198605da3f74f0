#include "common/treenodes.h"

#include "common/pagehost.h"
#include "model/codeslots.h"
#include "model/numconv.h"

QString HostTreeNodes::KeyAfter(const QString& key) const { return m_host.TreeKeyAfter(key); }
bool HostTreeNodes::Exists(const QString& key) const { return m_host.TreeNodeExists(key); }
void HostTreeNodes::Remove(const QString& key) { m_host.TreeRemoveNode(key); }
void HostTreeNodes::AddAfter(const QString& anchorKey, const QString& newKey, const QString& text)
{
    m_host.TreeAddNodeAfter(anchorKey, newKey, text);
}

int CountCodes(const ParamSet& params)
{
    int count = 0;
    for (int n = 0; n < kCodeSlots; ++n) {
        if (GetParamValue(SlotParamName(n, FieldType), params) != QLatin1String("0"))
            ++count;
    }
    return count;
}

bool HasUserModChecks(const ParamSet& params)
{
    for (int n = 0; n < kCodeSlots; ++n) {
        if (GetParamValue(SlotParamName(n, FieldType), params) != QLatin1String("0") &&
            LeadingNumber(GetParamValue(SlotParamName(n, FieldModChk), params)) > 2)
            return true;
    }
    return false;
}

bool BarcodeGroupsNodeShown(const ParamSet& params) { return CountCodes(params) > 1; }

bool ModChecksNodeShown(const ParamSet& params, bool advanced) { return advanced || HasUserModChecks(params); }

namespace {
// The node behind its anchor, or no such node.
void ShowNodeAfter(NodeStore& tree, const TreeNode& anchor, const TreeNode& node, bool show)
{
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

NetworkNodes NetworkNodeRules(const NetworkNodeInputs& in)
{
    NetworkNodes n;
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
        QString anchor = net;
        if (tree.KeyAfter(net) == EIP.key)
            anchor = tree.KeyAfter(EIP.key) == Message2.key ? Message2.key : EIP.key;
        else if (tree.KeyAfter(net) == Message2.key)
            anchor = Message2.key;
        tree.AddAfter(anchor, Message3.key, Message3.text);
    }
}
