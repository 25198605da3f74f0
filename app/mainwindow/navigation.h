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

// The node a walk starts from when the tree has no selected node: the node
// of the shown page. When that node has left the tree (an optional node
// removed while its page is shown), the walk goes on from where it stood in
// order (every key the tree can hold, in display order): Next from the
// nearest node before it that the tree holds, Previous from the nearest one
// after it. Empty when the shown page has no node (the start page).
QString WalkStart(const NavTree& tree, const QStringList& order, const QString& shownKey, bool forward);
