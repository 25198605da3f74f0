// Page form frmSymbologies ("Bar Code Setup"): the enabled symbologies, one
// row per used code slot, with add, edit, remove and reorder, the extension
// delimiter and the Code 128 function-character option.
#pragma once

#include "common/pageform.h"
#include "pages/barcode/codeslots.h"

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class frmCodeSetting;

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
    // The dialog stored the user's picks into slot: those fields are written
    // back, also where a pick ends on the value the slot had.
    void NoteUserPicks(int slot, const std::array<bool, kSlotFields>& fields);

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
    int64_t Revision();
    void TakeStoredSlots();
    void UpdateGroupsNode();
    void UpdateUserModCheckNode();
    void ApplyOptionVisibility();
    // The table with the stored texts that travel with its records.
    CodeRows Rows() const;
    void PutRows(const CodeRows& rows);
    // Shows the code settings dialog and takes what its OK stored; false
    // when the page went away meanwhile.
    bool ShowCodeDialog();

    std::array<StoredSlot, kCodeSlots> m_stored{};
    uint32_t m_takenAtBuild = 0;
    frmCodeSetting* m_dialog = nullptr;
    bool m_selecting = false;
};
