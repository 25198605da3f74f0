/*
 * Handles the options tree from input to rules. OptionsTree passes only left-button clicks and
 * user keyboard moves on as nodeClicked and treeClicked. TreeWidgetNodeStore lets the tree rules
 * find, insert and remove nodes by the key each item holds under kTreeKeyRole, looking at
 * top-level nodes and their direct children only. frmMDIMain builds the fixed nodes from the page
 * registry, selects nodes by item or key, and after a node click shows the page first, then reruns
 * the rules and the icons.
 */
#include "mainwindow/frmmdimain.h"
#include "mainwindow/pageregistry.h"
#include "model/globals.h"
#include "model/optionflags.h"
#include "model/codetable.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>

// ---------------------------------------------------------------- tree widget

void OptionsTree::mousePressEvent(QMouseEvent* e)
{
    // Accepting and returning here keeps the base class from moving the current item or the
    // selection for right or middle presses.
    if (e->button() != Qt::LeftButton) {
        e->accept();
        return;
    }
    QTreeWidget::mousePressEvent(e);
}

void OptionsTree::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        e->accept();
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(e);
}

void OptionsTree::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        e->accept();
        return;
    }
    // The hit item is taken before the base class handles the release, so the release itself
    // cannot change which node counts as clicked.
    const QPoint pos = e->position().toPoint();
    QTreeWidgetItem* hit = itemAt(pos);
    // A folder's expand button (the indentation left of its text) opens or
    // closes the folder; it is not a click on the node.
    if (hit && hit->childCount() > 0) {
        // visualItemRect starts after the branch area, so one indentation to its left is the
        // expand button: with text.left() 40 and indentation() 20, x from 20 to 39 only toggles
        // the folder.
        const QRect text = visualItemRect(hit);
        if (pos.x() < text.left() && pos.x() >= text.left() - indentation())
            hit = nullptr;
    }
    QTreeWidget::mouseReleaseEvent(e);
    // A slot of nodeClicked may destroy the tree; the guard keeps treeClicked from being emitted
    // on a dead object.
    QPointer<OptionsTree> self(this);
    if (hit)
        emit nodeClicked(hit);
    if (self)
        emit treeClicked();
}

void OptionsTree::keyPressEvent(QKeyEvent* e)
{
    // Only a key that moves the current item emits; keys that leave it in place, or clear it, emit
    // nothing.
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(e);
    QTreeWidgetItem* after = currentItem();
    if (after && after != before) {
        // Selecting the new current item keeps SelectedItem in step with the keyboard move before
        // the click handler runs.
        after->setSelected(true);
        emit nodeClicked(after);
    }
}

// The rules' view of treOptions.
QTreeWidgetItem* TreeWidgetNodeStore::Find(const QString& key) const
{
    // The first match in display order wins, parent before its children; deeper levels are not
    // searched.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = m_tree->topLevelItem(i);
        if (TreeItemKey(top) == key)
            return top;
        for (int j = 0; j < top->childCount(); ++j) {
            if (TreeItemKey(top->child(j)) == key)
                return top->child(j);
        }
    }
    return nullptr;
}

// Returns the next sibling's key under the same parent, or an empty string when the key is unknown
// or the node is last: with children A, B, C, KeyAfter("B") is "C" and KeyAfter("C") is empty.
QString TreeWidgetNodeStore::KeyAfter(const QString& key) const
{
    QTreeWidgetItem* n = Find(key);
    if (!n)
        return {};
    QTreeWidgetItem* p = n->parent();
    const int i = p ? p->indexOfChild(n) : m_tree->indexOfTopLevelItem(n);
    const int count = p ? p->childCount() : m_tree->topLevelItemCount();
    if (i + 1 >= count)
        return {};
    return TreeItemKey(p ? p->child(i + 1) : m_tree->topLevelItem(i + 1));
}

void TreeWidgetNodeStore::Remove(const QString& key)
{
    QTreeWidgetItem* n = Find(key);
    if (!n)
        return;
    // The selection state must be read before the delete, as the item is gone afterwards.
    const bool wasSelected = n->isSelected();
    delete n;
    if (wasSelected) {
        // The removed node was the selection: nothing is selected now
        // (the page shown stays as it is).
        m_tree->clearSelection();
        m_tree->setCurrentItem(nullptr);
    }
}

void TreeWidgetNodeStore::AddAfter(const QString& anchorKey, const QString& newKey, const QString& text)
{
    QTreeWidgetItem* anchor = Find(anchorKey);
    // An existing newKey stops the insert, so keys stay unique for Find; the new node goes
    // directly after the anchor at the anchor's level.
    if (!anchor || Find(newKey))
        return;
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, kTreeKeyRole, newKey);
    if (QTreeWidgetItem* p = anchor->parent())
        p->insertChild(p->indexOfChild(anchor) + 1, item);
    else
        m_tree->insertTopLevelItem(m_tree->indexOfTopLevelItem(anchor) + 1, item);
}

// ---------------------------------------------------------------- nodes and selection

void frmMDIMain::AddFixedNodes()
{
    // Only Fixed entries become nodes. A child is added only when its parent appeared earlier in
    // registry order; otherwise it is dropped.
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QHash<QString, QTreeWidgetItem*> tops;
    for (const PageEntry& e : PageRegistry()) {
        if (e.node != PageNode::Fixed)
            continue;
        auto* item = new QTreeWidgetItem(QStringList{e.nodeText});
        item->setData(0, kTreeKeyRole, e.key);
        if (e.parentKey.isEmpty()) {
            item->setIcon(0, closed);
            treOptions->addTopLevelItem(item);
            tops.insert(e.key, item);
        } else if (QTreeWidgetItem* p = tops.value(e.parentKey)) {
            p->addChild(item);
        }
        if (e.key == QLatin1String("Save/RetrieveSettings"))
            m_saveRetrieveNode = item;
    }
}

QTreeWidgetItem* frmMDIMain::SelectedItem() const
{
    // With several items selected, the first one returned by selectedItems counts.
    const auto sel = treOptions->selectedItems();
    return sel.isEmpty() ? nullptr : sel.front();
}

void frmMDIMain::SelectItem(QTreeWidgetItem* item)
{
    // A null item is ignored, so SelectTreeKey with an unknown key leaves the selection as it is.
    if (!item)
        return;
    // The parent is expanded so a selected child is visible; one level is enough since nodes sit
    // at most one level deep.
    if (QTreeWidgetItem* p = item->parent())
        p->setExpanded(true);
    treOptions->setCurrentItem(item);
    item->setSelected(true);
}

void frmMDIMain::SelectTreeKey(const QString& key) { SelectItem(m_nodes->Find(key)); }

void frmMDIMain::SelectFirstNode()
{
    if (treOptions->topLevelItemCount() > 0)
        SelectItem(treOptions->topLevelItem(0));
}

bool frmMDIMain::TreeNodeSelected() const { return SelectedItem() != nullptr; }
QString frmMDIMain::SelectedTreeKey() const { return TreeItemKey(SelectedItem()); }

void frmMDIMain::treOptions_NodeClick(const QString& key)
{
    // The page is shown before the rules run, and the icons follow the rules' result.
    ShowPage(key);
    UpdateOptionTree();
}

void frmMDIMain::UpdateOptionTree()
{
    // Icons are set only after the rules, since the rules may add or remove nodes.
    ApplyOptionTreeRules(*m_nodes, OptionTreeState{&gParams, gOptTracking, IsAdvancedMode()});
    UpdateNodeIcons();
}

void frmMDIMain::RefreshAll()
{
    // Order matters: the code table is rebuilt from gParams first, then the scan options, the tree
    // rules and finally the values of the page shown.
    BuildCodeTable();
    DecodeScanOptions();
    UpdateOptionTree();
    LoadCurrentPageValues();
}

QString frmMDIMain::TreeKeyAfter(const QString& key) const { return m_nodes->KeyAfter(key); }
bool frmMDIMain::TreeNodeExists(const QString& key) const { return m_nodes->Exists(key); }
void frmMDIMain::TreeRemoveNode(const QString& key) { m_nodes->Remove(key); }
void frmMDIMain::TreeAddNodeAfter(const QString& a, const QString& k, const QString& t) { m_nodes->AddAfter(a, k, t); }
void frmMDIMain::ShowKeltMonitorNode(bool show) { ::ShowKeltMonitorNode(*m_nodes, show); }
void frmMDIMain::ShowBarcodeGroupsNode(bool show) { ::ShowBarcodeGroupsNode(*m_nodes, show); }
void frmMDIMain::ShowModChecksNode(bool show) { ::ShowModChecksNode(*m_nodes, show); }

QStringList frmMDIMain::TreeKeys() const
{
    // Keys come in the same order Find searches: each top-level key followed by its children's
    // keys.
    QStringList out;
    for (int i = 0; i < treOptions->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = treOptions->topLevelItem(i);
        out << TreeItemKey(top);
        for (int j = 0; j < top->childCount(); ++j)
            out << TreeItemKey(top->child(j));
    }
    return out;
}

void frmMDIMain::UpdateNodeIcons()
{
    // Icons follow selection, not expansion: a selected top node gets the open folder, a selected
    // child the check mark, an unselected child no icon.
    static const QIcon none;
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon checked = style()->standardIcon(QStyle::SP_DialogApplyButton);
    for (int i = 0; i < treOptions->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = treOptions->topLevelItem(i);
        top->setIcon(0, top->isSelected() ? open : closed);
        for (int j = 0; j < top->childCount(); ++j)
            top->child(j)->setIcon(0, top->child(j)->isSelected() ? checked : none);
    }
}
