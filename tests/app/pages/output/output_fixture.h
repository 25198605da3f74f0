// Shared by the tests of the serial port and message definition pages: a
// page host whose options tree is the window's tree model, so that what a
// page does to the tree can be held against the window's rebuild.
#pragma once

#include "mainwindow/optiontree.h"
#include "page_checks.h"
#include "page_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <ostream>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(", ").toStdString() << ']'; }

// The page's tree calls go to a KeyTree holding the fixed nodes.
class KeyTreePageHost : public RecordingPageHost {
public:
    KeyTree tree = KeyTree::WithFixedNodes();

    QString TreeKeyAfter(const QString& key) const override { return tree.KeyAfter(key); }
    bool TreeNodeExists(const QString& key) const override { return tree.Exists(key); }
    void TreeRemoveNode(const QString& key) override { tree.Remove(key); }
    void TreeAddNodeAfter(const QString& anchor, const QString& key, const QString& text) override
    {
        tree.AddAfter(anchor, key, text);
    }
    void UpdateOptionTree() override
    {
        RecordingPageHost::UpdateOptionTree();
        Rebuild();
    }
    // The window's rebuild from the working set.
    void Rebuild()
    {
        OptionTreeState s;
        s.params = &gParams;
        ApplyOptionTreeRules(tree, s);
    }
    // The keys under "Modify", in order.
    QStringList Modify() const { return tree.ChildKeys(QStringLiteral("Modify")); }
};

