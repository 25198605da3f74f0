// A plain options tree, apart from the widget, to run the rules of
// common/treenodes.h on: the main window adapts its QTreeWidget to NodeStore,
// tests and tools use KeyTree, made from the page table's fixed nodes.
#pragma once

#include "common/treenodes.h"

#include <QList>
#include <QString>
#include <QStringList>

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
