// The wizard walk of the Previous and Next buttons, apart from the widget:
// the tree is a list of top-level nodes, each with its children's keys.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct NavNode {
    QString key;
    QStringList children;
};
using NavTree = QList<NavNode>;

// Where a step ends: the node to select, and whether its page is shown
// (false only for Next on the very last node, which changes nothing).
struct NavStep {
    QString target; // empty: the tree has no node to go to
    bool showPage = true;
};

// One step along the display order, folders before their children.
// from is the node the step starts at; empty (or a key the tree does not
// hold) starts Next before the first node and Previous after the last.
NavStep NextStep(const NavTree& tree, const QString& from);
NavStep PreviousStep(const NavTree& tree, const QString& from);
