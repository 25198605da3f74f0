// The window's rebuild of the options tree's optional nodes, apart from the
// widget, and a plain tree to run it on.
//
// The rules of the single nodes, which the pages apply too, are in
// common/treenodes.h. The main window adapts its QTreeWidget to NodeStore;
// tests use KeyTree, a plain in-memory tree.
#pragma once

#include "common/treenodes.h"
#include "model/paramset.h"

#include <QList>
#include <QString>
#include <QStringList>

// Inputs the rules read besides the tree.
struct OptionTreeState {
    const ParamSet* params = nullptr; // normally &gParams
    bool optTracking = false;         // gOptTracking
    bool advanced = false;            // Advanced setup mode
};

// Adds and removes every optional node as the working set, the setup mode
// and the tracking option ask.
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
