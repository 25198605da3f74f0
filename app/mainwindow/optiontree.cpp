#include "mainwindow/optiontree.h"

#include "model/numconv.h"
#include "mainwindow/pageregistry.h"

namespace {
const QString kModify = QStringLiteral("Modify");

QString param(const OptionTreeState& s, const QString& name) { return GetParamValue(name, *s.params); }

bool formatShown(const OptionTreeState& s, int n)
{
    const QString v = param(s, QStringLiteral("MSG%1FORMAT").arg(n));
    return v == QLatin1String("0") || v == QLatin1String("2");
}
} // namespace

int CountCodes(const ParamSet& params)
{
    int count = 0;
    for (int n = 0; n <= 9; ++n) {
        if (GetParamValue(QStringLiteral("CODE%1TYPE").arg(n), params) != QLatin1String("0"))
            ++count;
    }
    return count;
}

bool HasUserModChecks(const ParamSet& params)
{
    for (int n = 0; n <= 9; ++n) {
        if (GetParamValue(QStringLiteral("CODE%1TYPE").arg(n), params) != QLatin1String("0")
            && LeadingNumber(GetParamValue(QStringLiteral("CODE%1MODCHK").arg(n), params)) > 2)
            return true;
    }
    return false;
}

void ShowKeltMonitorNode(NodeStore& tree, bool show)
{
    if (show)
        tree.AddAfter(QStringLiteral("LaserConfiguration"), QStringLiteral("KeltMonitorConfig"),
                      QStringLiteral("Kelt Monitor Configuration"));
    else
        tree.Remove(QStringLiteral("KeltMonitorConfig"));
}

void ShowBarcodeGroupsNode(NodeStore& tree, bool show)
{
    if (show)
        tree.AddAfter(QStringLiteral("BarcodeSetup"), QStringLiteral("BarcodeGroups"), QStringLiteral("Bar Code Groups"));
    else
        tree.Remove(QStringLiteral("BarcodeGroups"));
}

void ShowModChecksNode(NodeStore& tree, bool show)
{
    const QString mod = QStringLiteral("UserDefinedModChecks");
    const QString text = QStringLiteral("User Defined Mod Checks");
    const QString groups = QStringLiteral("BarcodeGroups");
    const QString setup = QStringLiteral("BarcodeSetup");
    const QString anchor = tree.KeyAfter(setup) == groups ? groups : setup;
    if (tree.KeyAfter(anchor) == mod) {
        if (!show)
            tree.Remove(mod);
    } else if (show) {
        tree.AddAfter(anchor, mod, text);
    }
}

void ApplyOptionTreeRules(NodeStore& t, const OptionTreeState& s)
{
    // 1. Message0 behind SerialComm1.
    if (formatShown(s, 0)) {
        if (t.KeyAfter(QStringLiteral("SerialComm1")) != QLatin1String("Message0"))
            t.AddAfter(QStringLiteral("SerialComm1"), QStringLiteral("Message0"), QStringLiteral("Message Definition - Port#1"));
    } else {
        t.Remove(QStringLiteral("Message0"));
    }
    // 2. Message1 behind SerialComm2.
    if (formatShown(s, 1)) {
        if (t.KeyAfter(QStringLiteral("SerialComm2")) != QLatin1String("Message1"))
            t.AddAfter(QStringLiteral("SerialComm2"), QStringLiteral("Message1"), QStringLiteral("Message Definition - Port#2"));
    } else {
        t.Remove(QStringLiteral("Message1"));
    }
    // 3. Kelt Monitor configuration.
    ShowKeltMonitorNode(t, param(s, QStringLiteral("SYSKMCONFIG")) == QLatin1String("1"));
    // 4. EtherNet/IP, from revision 30 on.
    if (LeadingNumber(param(s, QStringLiteral("SCANARMREV"))) >= 30) {
        if (param(s, QStringLiteral("NETHOSTTYPE1")) == QLatin1String("3"))
            t.AddAfter(QStringLiteral("NetworkSettings"), QStringLiteral("EIP"), QStringLiteral("EtherNet/IP Settings"));
        else
            t.Remove(QStringLiteral("EIP"));
    }
    // 5. Message2 behind EIP or NetworkSettings.
    if (formatShown(s, 2)) {
        const QString anchor = t.KeyAfter(QStringLiteral("NetworkSettings")) == QLatin1String("EIP")
                                   ? QStringLiteral("EIP")
                                   : QStringLiteral("NetworkSettings");
        t.AddAfter(anchor, QStringLiteral("Message2"), QStringLiteral("Message Definition - Net#1"));
    } else {
        t.Remove(QStringLiteral("Message2"));
    }
    // 6. Message3 behind the last of NetworkSettings, EIP, Message2.
    if (!formatShown(s, 3)) {
        t.Remove(QStringLiteral("Message3"));
    } else if (t.KeyAfter(QStringLiteral("NetworkSettings")) != QLatin1String("Message3")) {
        QString anchor;
        if (t.KeyAfter(QStringLiteral("NetworkSettings")) == QLatin1String("EIP"))
            anchor = t.KeyAfter(QStringLiteral("EIP")) == QLatin1String("Message2") ? QStringLiteral("Message2")
                                                                                    : QStringLiteral("EIP");
        else
            anchor = t.KeyAfter(QStringLiteral("NetworkSettings")) == QLatin1String("Message2")
                         ? QStringLiteral("Message2")
                         : QStringLiteral("NetworkSettings");
        t.AddAfter(anchor, QStringLiteral("Message3"), QStringLiteral("Message Definition - Net#2"));
    }
    // 7. SerialComm2 (with Message1) unless SCANEXPAND is "0".
    if (param(s, QStringLiteral("SCANEXPAND")) != QLatin1String("0")) {
        const QString after1 = t.KeyAfter(QStringLiteral("SerialComm1"));
        if (after1 != QLatin1String("SerialComm2")) {
            const QString anchor = after1 == QLatin1String("Message0") ? QStringLiteral("Message0")
                                                                       : QStringLiteral("SerialComm1");
            t.AddAfter(anchor, QStringLiteral("SerialComm2"), QStringLiteral("Serial Communications Port #2"));
            if (formatShown(s, 1))
                t.AddAfter(QStringLiteral("SerialComm2"), QStringLiteral("Message1"), QStringLiteral("Message Definition - Port#2"));
        }
    } else {
        t.Remove(QStringLiteral("SerialComm2"));
    }
    // 8, 9. Bar code groups and user-defined modulus checks.
    ShowBarcodeGroupsNode(t, CountCodes(*s.params) > 1);
    ShowModChecksNode(t, HasUserModChecks(*s.params) || s.advanced);
    // 10. Tracking.
    if (s.optTracking)
        t.AddAfter(QStringLiteral("TriggerRelays"), QStringLiteral("Tracking"), QStringLiteral("Tracking"));
    else
        t.Remove(QStringLiteral("Tracking"));
    // 11. JWB, Advanced mode only.
    if (s.advanced) {
        const QString anchor = t.Exists(QStringLiteral("Tracking")) ? QStringLiteral("Tracking") : QStringLiteral("TriggerRelays");
        t.AddAfter(anchor, QStringLiteral("JWB"), QStringLiteral("JWB"));
    } else {
        t.Remove(QStringLiteral("JWB"));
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
        if (e.optional)
            continue;
        if (e.parentKey.isEmpty())
            t.AddTopLevel(e.key, e.nodeText);
        else
            t.AddChild(e.parentKey, e.key, e.nodeText);
    }
    return t;
}
