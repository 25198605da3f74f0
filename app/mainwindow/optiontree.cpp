/*
 * Implements KeyTree, a NodeStore over an in-memory list of top-level nodes, each holding one
 * level of children. find scans each root and then that root's children, and returns the sibling
 * list that holds the key with its index. KeyAfter, Remove and AddAfter therefore act on that
 * sibling list only, and findConst lends the same search to the const members. WithFixedNodes
 * fills a tree from the page registry's Fixed rows, in registry order.
 */
#include "mainwindow/optiontree.h"

#include "mainwindow/pageregistry.h"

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
    // The cast serves only to reuse the search; the list pointer it yields is handed back as
    // const.
    const bool ok = const_cast<KeyTree*>(this)->find(key, &l, index);
    *list = l;
    return ok;
}

void KeyTree::AddChild(const QString& parentKey, const QString& key, const QString& text)
{
    for (auto& r : m_roots) {
        if (r.key == parentKey) {
            // A parentKey that names no top-level node adds nothing; since only roots are
            // searched, children can never get children of their own.
            r.children.append({key, text, {}});
            return;
        }
    }
}

QString KeyTree::KeyAfter(const QString& key) const
{
    const QList<Node>* l = nullptr;
    int i = 0;
    // KeyAfter never crosses into another list: a folder's last child gives an empty key, not the
    // next folder.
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
    // A duplicate key is refused and an unknown anchor inserts nothing; otherwise the new node
    // lands right after the anchor among its siblings.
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
        // A child row needs its parent row earlier in the registry, because AddChild skips a
        // parent it cannot find.
        if (e.parentKey.isEmpty())
            t.AddTopLevel(e.key, e.nodeText);
        else
            t.AddChild(e.parentKey, e.key, e.nodeText);
    }
    return t;
}
