// Page form frmMatchCodes ("Match Codes Setup"): the ten match-code patterns
// the scanner compares decoded bar codes against.
#pragma once

#include "common/pageform.h"

#include <QString>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;

// A pattern as it is kept once its box is left: split into runs of literal
// characters, of "?" and of "*"; only the first 50 runs stay and a run of
// "*" becomes one "*".
QString NormalizeMatchPattern(const QString& text);

class frmMatchCodes : public PageForm {
    Q_OBJECT
public:
    explicit frmMatchCodes(QWidget* parent);
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::AskRetry; }

    QGroupBox* fraMatchCode = nullptr;
    std::array<QLineEdit*, 10> MatchPatTxt{};
    std::array<QLabel*, 10> Label1{};
    QLabel* Label2 = nullptr;

protected:
    bool DoLoadFormValues() override { return LoadBindings(); }
    bool DoSaveFormValues() override { return SaveBindings(); }
};
