// Page form frmModCheck ("User Defined Mod Checks"): the definitions of the
// five user-defined modulus checks, MODCHK<n>FACTOR, DIVISOR, REMAIN, RIGHT,
// WRAP and ADD for n = 0 to 4.
#pragma once

#include "common/pageform.h"

#include <QString>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// Which control an entry of the working set stands for.
enum class ModCheckPart { None, Factor, Divisor, Remain, Right, Wrap, Add };
struct ModCheckTarget {
    ModCheckPart part = ModCheckPart::None; // None: the entry is no check's
    int check = 0;                          // 1 to 5
    bool bad = false;                       // a check's entry the page cannot place
};
ModCheckTarget ModCheckTargetOf(const QString& name);
// The divisor box may be left with its text: "0", or a number 1 to 255.
bool DivisorAccepted(const QString& text);

class frmModCheck : public PageForm {
    Q_OBJECT
public:
    explicit frmModCheck(QWidget* parent);
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::AskRetry; }

    // Index 1 to 5; element 0 is unused.
    std::array<QGroupBox*, 6> Frame20{};
    std::array<QLineEdit*, 6> txtModCkFact{};
    std::array<QLineEdit*, 6> txtModCkDivisor{};
    std::array<QLabel*, 6> lblFactors{};
    std::array<QLabel*, 6> lblDivisor{};
    std::array<QCheckBox*, 6> CheckModCkRemain{};
    std::array<QCheckBox*, 6> CheckModCkRight{};
    std::array<QCheckBox*, 6> CheckModCkWrap{};
    std::array<QCheckBox*, 6> CheckModCkAdd{};

    void txtModCkDivisor_LostFocus(int k);

protected:
    bool DoLoadFormValues() override;
    bool DoSaveFormValues() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* ControlOf(const ModCheckTarget& t) const;
    static QString ControlText(QWidget* w);
    // Shows a stored value in a check's control; false when a check box cannot show it.
    static bool ShowValue(QWidget* w, const QString& value);
};
