// Page form frmSymbologies ("Bar Code Setup"): the enabled symbologies, one
// row per used code slot, with add, edit, remove and reorder, the extension
// delimiter and the Code 128 function-character option.
#pragma once

#include "common/pageform.h"
#include "model/codetable.h"

#include <QStringList>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class frmCodeSetting;

// The six cells of a list row: "Code #", "Code Type", "Characters",
// "Mod Check", "Quantity", "Extension".
QStringList CodeRowCells(int number, const CodeSetting& code);

// Which of the page's own controls the selected code leaves visible.
struct SymbologyView {
    bool delimiter = false; // DelimeterTxt and DelimeterLabel
    bool ignoreFnc = false; // IgnoreFncCheck and IgnoreFncLabel
};
SymbologyView SymbologyRules(const CodeSetting& selected, int64_t revision);

class frmSymbologies : public PageForm {
    Q_OBJECT
public:
    explicit frmSymbologies(QWidget* parent);
    ~frmSymbologies() override;
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::AskRetry; }

    int16_t SelectedCode = 0;
    int16_t CodeCount = 0;

    // Compacts the code table, refills the list, renumbers the positions and
    // brings the two optional tree nodes and the option visibility up to date.
    void lvwBarcodeList_Update();
    // Selects list row (1-based) as the page's handlers do.
    void SelectRow(int row);

    void lvwBarcode_Click();
    void EditBtn_Click();
    void AddBtn_Click();
    void RemoveBtn_Click();
    void MoveUpBtn_Click();
    void MoveDwnBtn_Click();

    // The code settings dialog, created on its first use.
    frmCodeSetting* CodeDialog();

    QTreeWidget* lvwBarcode = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* EditBtn = nullptr;
    QPushButton* RemoveBtn = nullptr;
    QPushButton* MoveUpBtn = nullptr;
    QPushButton* MoveDwnBtn = nullptr;
    QLabel* DelimeterLabel = nullptr;
    QLineEdit* DelimeterTxt = nullptr;
    QCheckBox* IgnoreFncCheck = nullptr;
    QLabel* IgnoreFncLabel = nullptr;

protected:
    bool DoLoadFormValues() override;
    bool DoSaveFormValues() override;

private:
    int64_t Revision() const;
    // The Bar Code Groups and User Defined Mod Checks nodes, by the tree's
    // rules applied to the set as this page would save it.
    void UpdateTreeNodes();
    void ApplyOptionVisibility();
    // Shows the code settings dialog and takes what its OK stored; false
    // when the page went away meanwhile.
    bool ShowCodeDialog();

    frmCodeSetting* m_dialog = nullptr;
    bool m_selecting = false;
};
