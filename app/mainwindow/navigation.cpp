/*
 * Works out the Previous and Next wizard steps over a plain two-level tree of keys, with no widget
 * involved. locate finds a key either as a top-level node or as a child. NextStep and PreviousStep
 * use it to move one place along display order, folders before their children. WalkStart picks
 * where a walk begins when nothing is selected, and falls back on the full key order to find a
 * neighbour that is still in the tree.
 */
#include "mainwindow/navigation.h"

namespace {
// Index of the top-level node of key, and of the child within it (-1 for
// the folder itself); false when no node has the key.
bool locate(const NavTree& tree, const QString& key, int& top, int& child)
{
    for (int i = 0; i < tree.size(); ++i) {
        if (tree[i].key == key) {
            top = i;
            child = -1;
            return true;
        }
        const int j = tree[i].children.indexOf(key);
        if (j >= 0) {
            top = i;
            child = j;
            return true;
        }
    }
    return false;
}

QString lastOf(const NavNode& n) { return n.children.isEmpty() ? n.key : n.children.last(); }
} // namespace

NavStep NextStep(const NavTree& tree, const QString& from)
{
    if (tree.isEmpty())
        return {};
    int top = 0, child = -1;
    if (from.isEmpty() || !locate(tree, from, top, child))
        return {tree.front().key, true};
    const NavNode& n = tree[top];
    if (child < 0) {
        if (!n.children.isEmpty())
            return {n.children.front(), true};
        // A folder without children steps to the next top-level node; on the last one it stays put
        // but still shows its page: tree [A, B], from B, gives {B, true}.
        return {top + 1 < tree.size() ? tree[top + 1].key : n.key, true};
    }
    if (child + 1 < n.children.size())
        return {n.children[child + 1], true};
    if (top + 1 >= tree.size())
        return {from, false}; // the last node: the selection stays, the page too
    return {tree[top + 1].key, true};
}

NavStep PreviousStep(const NavTree& tree, const QString& from)
{
    if (tree.isEmpty())
        return {};
    int top = 0, child = -1;
    if (from.isEmpty() || !locate(tree, from, top, child))
        return {lastOf(tree.back()), true};
    if (child < 0) {
        if (top == 0)
            return {from, true}; // the first node shows its page afresh
        return {lastOf(tree[top - 1]), true};
    }
    // From a folder's first child, Previous goes to the folder itself; from the third child it
    // goes to the second.
    return {child > 0 ? tree[top].children[child - 1] : tree[top].key, true};
}

QString WalkStart(const NavTree& tree, const QStringList& order, const QString& shownKey, bool forward)
{
    if (shownKey.isEmpty())
        return {};
    int top = 0, child = -1;
    if (locate(tree, shownKey, top, child))
        return shownKey;
    const int at = order.indexOf(shownKey);
    if (at < 0)
        return {};
    // Next scans backwards from the vanished key and Previous scans forwards, so the step then
    // lands past it: with order [A, X, B], X removed and A childless, Next starts at A and steps
    // to B.
    for (int i = at + (forward ? -1 : 1); i >= 0 && i < order.size(); i += forward ? -1 : 1) {
        if (locate(tree, order[i], top, child))
            return order[i];
    }
    return {};
}
