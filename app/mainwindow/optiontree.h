// The rules of the options tree, apart from the widget.
//
// NodeStore is what the rules need of a tree: nodes with a key and a text,
// siblings in order. The main window adapts its QTreeWidget to it; tests use
// KeyTree, a plain in-memory tree.
#pragma once

#include "model/paramset.h"

#include <QList>
#include <QString>
#include <QStringList>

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

// Inputs the rules read besides the tree.
struct OptionTreeState {
    const ParamSet* params = nullptr; // normally &gParams
    bool optTracking = false;         // gOptTracking
    bool advanced = false;            // Advanced setup mode
};

int CountCodes(const ParamSet& params);
bool HasUserModChecks(const ParamSet& params);

void ShowKeltMonitorNode(NodeStore& tree, bool show);
void ShowBarcodeGroupsNode(NodeStore& tree, bool show);
void ShowModChecksNode(NodeStore& tree, bool show);

// The eleven rules, in order.
void ApplyOptionTreeRules(NodeStore& tree, const OptionTreeState& state);

// A plain tree for tests and tools: top-level nodes with one level of children.
class KeyTree : public NodeStore {
public:
    struct Node {
        QString key, text;
        QList<Node> children;
    };
    void AddTopLevel(const QString& key, const QString& text) { m_roots.append({key, text, {}}); }
    void AddChild(const QString& parentKey, const QString& key, const QString& text);

    QString KeyAfter(const QString& key) const override;
    bool Exists(const QString& key) const override;
    void Remove(const QString& key) override;
    void AddAfter(const QString& anchorKey, const QString& newKey, const QString& text) override;

    // Keys of the children of parentKey ("" = the top-level keys), in order.
    QStringList ChildKeys(const QString& parentKey = QString()) const;
    // Every key in display order, folders before their children.
    QStringList AllKeys() const;
    QString TextOf(const QString& key) const;

    // A tree holding the fixed nodes of the page registry.
    static KeyTree WithFixedNodes();

private:
    bool find(const QString& key, QList<Node>** list, int* index);
    bool findConst(const QString& key, const QList<Node>** list, int* index) const;
    QList<Node> m_roots;
};
