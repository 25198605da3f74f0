#include "mainwindow/optiontree.h"

#include "model/numconv.h"
#include "mainwindow/pageregistry.h"

namespace {
QString param(const OptionTreeState& s, const QString& name) { return GetParamValue(name, *s.params); }

bool formatShown(const OptionTreeState& s, int n)
{
    return StoredFormatHasMessagePage(param(s, QStringLiteral("MSG%1FORMAT").arg(n)));
}
} // namespace

void ApplyOptionTreeRules(NodeStore& t, const OptionTreeState& s)
{
    using namespace TreeNodes;
    // The message pages of the two serial ports' outputs, behind their ports.
    ShowSerialMessageNode(t, 1, formatShown(s, 0));
    ShowSerialMessageNode(t, 2, formatShown(s, 1));
    ShowKeltMonitorNode(t, param(s, QStringLiteral("SYSKMCONFIG")) == QLatin1String("1"));
    // EtherNet/IP and the message pages of the two network host ports.
    const NetworkNodeInputs network{LeadingNumber(param(s, QStringLiteral("SCANARMREV"))),
                                    param(s, QStringLiteral("NETHOSTTYPE1")), param(s, QStringLiteral("MSG2FORMAT")),
                                    param(s, QStringLiteral("MSG3FORMAT"))};
    ShowNetworkNodes(t, NetworkNodeRules(network));
    // The second serial port unless SCANEXPAND is "0"; added, it brings its
    // message page along.
    if (param(s, QStringLiteral("SCANEXPAND")) != QLatin1String("0")) {
        const QString after1 = t.KeyAfter(SerialComm1.key);
        if (after1 != SerialComm2.key) {
            const QString& anchor = after1 == Message0.key ? Message0.key : SerialComm1.key;
            t.AddAfter(anchor, SerialComm2.key, SerialComm2.text);
            ShowSerialMessageNode(t, 2, formatShown(s, 1));
        }
    } else {
        t.Remove(SerialComm2.key);
    }
    ShowBarcodeGroupsNode(t, BarcodeGroupsNodeShown(*s.params));
    ShowModChecksNode(t, ModChecksNodeShown(*s.params, s.advanced));
    if (s.optTracking)
        t.AddAfter(TriggerRelays.key, Tracking.key, Tracking.text);
    else
        t.Remove(Tracking.key);
    // JWB in Advanced mode only, behind Tracking when that is there.
    if (s.advanced) {
        const QString& anchor = t.Exists(Tracking.key) ? Tracking.key : TriggerRelays.key;
        t.AddAfter(anchor, JWB.key, JWB.text);
    } else {
        t.Remove(JWB.key);
    }
}

// ---- KeyTree ----

bool KeyTree::find(const QString& key, QList<Node>** list, int* index)
{
    for (int i = 0; i < m_roots.size(); ++i) {
        if (m_roots[i].key == key) {
            *list = &m_roots;
            *index = i;
            return true;
        }
        auto& kids = m_roots[i].children;
        for (int j = 0; j < kids.size(); ++j) {
            if (kids[j].key == key) {
                *list = &kids;
                *index = j;
                return true;
            }
        }
    }
    return false;
}

bool KeyTree::findConst(const QString& key, const QList<Node>** list, int* index) const
{
    QList<Node>* l = nullptr;
    const bool ok = const_cast<KeyTree*>(this)->find(key, &l, index);
    *list = l;
    return ok;
}

void KeyTree::AddChild(const QString& parentKey, const QString& key, const QString& text)
{
    for (auto& r : m_roots) {
        if (r.key == parentKey) {
            r.children.append({key, text, {}});
            return;
        }
    }
}

QString KeyTree::KeyAfter(const QString& key) const
{
    const QList<Node>* l = nullptr;
    int i = 0;
    if (!findConst(key, &l, &i) || i + 1 >= l->size())
        return {};
    return (*l)[i + 1].key;
}

bool KeyTree::Exists(const QString& key) const
{
    const QList<Node>* l = nullptr;
    int i = 0;
    return findConst(key, &l, &i);
}

void KeyTree::Remove(const QString& key)
{
    QList<Node>* l = nullptr;
    int i = 0;
    if (find(key, &l, &i))
        l->removeAt(i);
}

void KeyTree::AddAfter(const QString& anchorKey, const QString& newKey, const QString& text)
{
    if (Exists(newKey))
        return;
    QList<Node>* l = nullptr;
    int i = 0;
    if (find(anchorKey, &l, &i))
        l->insert(i + 1, Node{newKey, text, {}});
}

QStringList KeyTree::ChildKeys(const QString& parentKey) const
{
    QStringList out;
    if (parentKey.isEmpty()) {
        for (const auto& r : m_roots)
            out << r.key;
        return out;
    }
    for (const auto& r : m_roots) {
        if (r.key == parentKey) {
            for (const auto& c : r.children)
                out << c.key;
        }
    }
    return out;
}

QStringList KeyTree::AllKeys() const
{
    QStringList out;
    for (const auto& r : m_roots) {
        out << r.key;
        for (const auto& c : r.children)
            out << c.key;
    }
    return out;
}

QString KeyTree::TextOf(const QString& key) const
{
    const QList<Node>* l = nullptr;
    int i = 0;
    return findConst(key, &l, &i) ? (*l)[i].text : QString();
}

KeyTree KeyTree::WithFixedNodes()
{
    KeyTree t;
    for (const PageEntry& e : PageRegistry()) {
        if (e.node != PageNode::Fixed)
            continue;
        if (e.parentKey.isEmpty())
            t.AddTopLevel(e.key, e.nodeText);
        else
            t.AddChild(e.parentKey, e.key, e.nodeText);
    }
    return t;
}
