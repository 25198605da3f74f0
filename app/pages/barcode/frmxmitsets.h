// Page form frmXmitSets ("Bar Code Groups"): which of the scanner's 16
// transmit groups each enabled code belongs to, as a grid of one row per
// group and one column per enabled code.
#pragma once

#include "common/pageform.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class QLabel;
class QPlainTextEdit;
class QTreeWidget;
struct ParamSet;

// What the working set says about the codes and their group masks.
struct GroupScan {
    bool ok = false;
    QString failure;                 // description, two spaces and a code
    std::array<QString, 10> types;   // CODE<n>TYPE text
    std::array<QString, 10> groups;  // CODE<n>GROUP text
    std::array<bool, 10> hasGroup{}; // the set holds CODE<n>GROUP
    QList<int> usedSlots;            // slots whose type is not 0, in order: the code columns
};
GroupScan ScanGroups(const ParamSet& set);
// The symbology name a member cell shows ("None" for type 0).
QString GroupCodeName(const QString& typeText);
// The mask of a stored group text (bits 0 to 15 count).
bool GroupBit(const QString& groupText, int group);

class frmXmitSets : public PageForm {
    Q_OBJECT
public:
    explicit frmXmitSets(QWidget* parent);
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::AskRetry; }

    int16_t NumCodes = 0;
    int16_t SelectedColumn = 0;

    // The slot that code column j (1-based, grid column j) stands for.
    int ColumnSlot(int j) const { return (j >= 1 && j <= m_columnSlots.size()) ? m_columnSlots[j - 1] : -1; }
    // Toggles the membership of code column j in the selected row.
    void ToggleCell(int j);
    void lvwXmitSets_ColumnClick(int gridColumn);
    void lvwXmitSets_DblClick(int gridColumn);

    QTreeWidget* lvwXmitSets = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QLabel* lblGroupTxt = nullptr;

protected:
    bool LoadsAtCreation() const override { return true; }
    bool DoLoadFormValues() override;
    bool DoSaveFormValues() override;
    void OnActivate() override;
    void resizeEvent(QResizeEvent* e) override;
    QSize ContentSize() const override;

private:
    void LayOutGrid();
    void FitGridColumns();
    uint32_t ColumnMask(int j) const;

    QList<int> m_columnSlots;
    QList<BindingRef> m_columns;  // the binding of each code column, made by the latest load
    QStringList m_names;          // the symbology name of each column
};
