// Page form frmMessage ("Message Definition"): how one of the scanner's four
// outputs frames and words its messages. One form serves the tree keys
// "Message0" to "Message3"; the caption ("MESSAGE0" to "MESSAGE3") tells which
// output (0 and 1 the serial ports, 2 and 3 the network host ports).
#pragma once

#include "common/pageform.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The output digit "0" to "3" from the last character of a caption or key;
// "0" for anything else.
QString MessageOutputDigit(const QString& captionOrKey);

// Captions of the two frames for a tree key; null strings for any other key
// (the frames keep their captions).
struct MessageFrameCaptions {
    QString framing;
    QString messages;
};
MessageFrameCaptions MessageFrameCaptionsFor(const QString& key);

// A message row's text box: shown or not, and its typing limit.
struct MessageBoxRule {
    bool shown = false;
    int maxChars = 200;
};
// Rows whose text is user text (read, match, no-match read): shown for index 2.
MessageBoxRule UserTextRowRule(int index);
// Rows that take a repeat character or user text (no-read, multiple, no
// match): shown for 1 and 2; one character for 1, else 50.
MessageBoxRule RepeatRowRule(int index);

class frmMessage : public PageForm {
    Q_OBJECT
public:
    explicit frmMessage(QWidget* parent);
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::IgnoreResult; }

    void cmdReset_Click() { Reset(); }
    // The whole page refuses input (the navigation strip included) or takes it.
    void SetAllObjEnable(bool enabled);
    // The output the latest load edits: "0" to "3".
    QString Output() const { return m_output; }

    QGroupBox* MsgFrame = nullptr;
    QLabel* lblHeader = nullptr;
    QLineEdit* HeaderTxt = nullptr;
    QLabel* lblTrailer = nullptr;
    QLineEdit* TrailerTxt = nullptr;
    QLabel* lblSeqNum = nullptr;
    QComboBox* cboSeqNum = nullptr;
    QLabel* lblCheck = nullptr;
    QComboBox* cboCheck = nullptr;
    QCheckBox* MultBCodeChk = nullptr;
    QLabel* SeperatorLabel = nullptr;
    QLineEdit* SeperatorTxt = nullptr;
    QLabel* lblPwrUpMsg = nullptr;
    QLineEdit* txtPwrUpMsg = nullptr;

    QGroupBox* MsgDefFrame = nullptr;
    QLabel* lblRead = nullptr;
    QComboBox* cboMsgCfgRead = nullptr;
    QLineEdit* TxtRead = nullptr;
    QLabel* lblNoRead = nullptr;
    QComboBox* cboMsgcfgNoRead = nullptr;
    QLineEdit* TxtNoRead = nullptr;
    QLabel* lblMult = nullptr;
    QComboBox* cboMultBarCode = nullptr;
    QLineEdit* TxtMult = nullptr;
    QLabel* lblMatch = nullptr;
    QComboBox* cboMsgcfgMatch = nullptr;
    QLineEdit* TxtMatch = nullptr;
    QLabel* lblNoMatch = nullptr;
    QComboBox* cboMsgcfgNoMatch = nullptr;
    QLineEdit* TxtNoMatch = nullptr;
    QLabel* lblNoMatchRead = nullptr;
    QComboBox* cboNoMatchRead = nullptr;
    QLineEdit* TxtNoMatchRead = nullptr;
    QCheckBox* chkQQ = nullptr;
    QLabel* lblQQSep = nullptr;
    QLineEdit* txtQQSep = nullptr;
    QLabel* lblHeartBtMsg = nullptr;
    QLineEdit* TxtHeartBtMsg = nullptr;
    QLabel* lblHeartBtTmOut = nullptr;
    QLineEdit* txtHeartBtTmOut = nullptr;

protected:
    bool DoLoadFormValues() override;
    bool DoSaveFormValues() override { return SaveBindings(); }
    void OnActivate() override;
    QString ResolveName(const QString& pattern) const override;

private:
    void BuildControls();
    void BindValues();
    void UserTextRowClick(QComboBox* list, QLineEdit* box);
    void RepeatRowClick(QComboBox* list, QLineEdit* box);
    void txtHeartBtTmOut_LostFocus();

    QString m_output = QStringLiteral("0");
};
