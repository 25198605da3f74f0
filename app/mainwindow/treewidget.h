// The options tree widget and the rules' view of it.
#pragma once

#include "mainwindow/optiontree.h"

#include <QTreeWidget>

// The data role of a node that holds its key.
inline constexpr int kTreeKeyRole = Qt::UserRole;

inline QString TreeItemKey(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kTreeKeyRole).toString() : QString();
}

// The options tree: reports node clicks and keyboard moves made by the user
// only (never selection changes made by code).
class OptionsTree : public QTreeWidget {
    Q_OBJECT
public:
    using QTreeWidget::QTreeWidget;
signals:
    void nodeClicked(QTreeWidgetItem* item); // treOptions_NodeClick
    void treeClicked();                      // treOptions_Click (after the node click)

protected:
    // Only the left button selects: other buttons leave the selection (and so
    // the node the next walk starts from) as it is.
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// The rules' view of treOptions.
class TreeWidgetNodeStore : public NodeStore {
public:
    explicit TreeWidgetNodeStore(QTreeWidget* tree) : m_tree(tree) {}

    QTreeWidgetItem* Find(const QString& key) const;
    QString KeyAfter(const QString& key) const override;
    bool Exists(const QString& key) const override { return Find(key) != nullptr; }
    void Remove(const QString& key) override;
    void AddAfter(const QString& anchorKey, const QString& newKey, const QString& text) override;

private:
    QTreeWidget* m_tree;
};
