// frmCodeSetting: the modal dialog that sets up one slot of the code table,
// gCodes[gCurrentCode]: symbology, modulus check, lengths, quantities, the
// UPC/EAN extension and version and, from revision 40, a data filter. Its OK
// notes the user's picks on the slots' record, so they are written.
#pragma once

#include "model/codeslots.h"
#include "model/codetable.h"

#include <QDialog>
#include <array>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the dialog's lists and box hold; -1 where a list has no selection.
// Lengths and quantities are the numbers of the chosen items, ext and option
// the chosen item indices.
struct CodeChoice {
    int symbology = -1;
    int modChk = -1;
    int minLen = -1, maxLen = -1;
    int minQty = -1, maxQty = -1;
    int ext = -1;
    int option = -1;
    QString filter;
};

enum class CodeEntryFault { None, Length, Quantity, Filter };
// The checks of OK, in order; an empty choice counts as 0.
CodeEntryFault CheckCodeEntries(const CodeChoice& c, bool filters);
// Stores a checked choice into a slot. A list without a selection keeps the
// slot's stored field (nothing the user did not set is stored); the filter is
// stored only with filters (revision 40 and later).
void StoreCodeChoice(CodeSetting& slot, const CodeChoice& c, bool filters);

class frmCodeSetting : public QDialog {
    Q_OBJECT
public:
    explicit frmCodeSetting(QWidget* parent);

    // Shows the dialog modally for slot gCurrentCode: the slot OK stored
    // into, or nothing after Cancel, the close box or the parent going away.
    std::optional<int> Run();

    QGroupBox* fraSymbology = nullptr;
    QComboBox* cboSymbology = nullptr;
    std::array<QLabel*, 7> Image1{};
    QGroupBox* fraModCheck = nullptr;
    QComboBox* cboModCheck = nullptr;
    QGroupBox* fraCodeLength = nullptr;
    QComboBox* cboMinLength = nullptr;
    QComboBox* cboMaxLength = nullptr;
    QLabel* lblLengthTo = nullptr;
    QGroupBox* fraQuantity = nullptr;
    QComboBox* cboMinQty = nullptr;
    QComboBox* cboMaxQty = nullptr;
    QLabel* lblQtyTo = nullptr;
    QGroupBox* EnableCodeExtFrame = nullptr;
    QComboBox* cboExtensions = nullptr;
    QGroupBox* fraCodeOptions = nullptr;
    QComboBox* cboCodeOptions = nullptr;
    QGroupBox* frmCodeFilter = nullptr;
    QLabel* lblCodeFilter = nullptr;
    QLineEdit* txtCodeFilter = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // Sets every control from slot gCurrentCode (run each time it is shown).
    void Form_Activate();
    void cboSymbology_Click();
    void cboCodeOptions_Click();
    void OkBtn_Click();
    void CancelBtn_Click();
    CodeChoice Choice() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FillLengthCombos(int maxLength);
    bool FiltersOn() const;
    // Notes the user's picks and typing in the controls, by slot field.
    void WatchUserPicks();
    std::array<bool, kSlotFields> m_picked{}; // since the dialog was shown
    std::optional<int> m_result;
};
