// Page form frmSerialComm ("Serial Communications"): one of the scanner's two
// host serial ports - interface, line settings, the ACK/NAK protocol and the
// message format of the port's output. One form serves the tree keys
// "SerialComm1" and "SerialComm2"; the caption ("COM1", "COM2") tells which.
#pragma once

#include "common/pageform.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// Port digit "1" or "2" from the last character of a caption or key ("COM2",
// "SerialComm1"): 2 or more gives "2", anything else "1".
QString SerialPortDigit(const QString& captionOrKey);

// Text under the format list for a format; a null string keeps the text shown.
QString MessageFormatDescription(int formatIndex);

// The retry list's item for a stored count: the floor of its leading number,
// less one (-1: no item); no item at all for a count above 10 or below 0.
std::optional<int> RetryIndex(const QString& stored);

// The ACK/NAK frames show only for flow control 3.
bool AckNakFramesShown(int flowIndex);

class frmSerialComm : public PageForm {
    Q_OBJECT
public:
    explicit frmSerialComm(QWidget* parent);
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::IgnoreThenUpdateTree; }

    void cmdReset_Click() { Reset(); }
    // The port the latest load edits: "1" or "2".
    QString Port() const { return mPort; }

    QLabel* lableTitle = nullptr;
    QGroupBox* FrameMode = nullptr;
    QComboBox* cboMode = nullptr;
    QGroupBox* FrameDataBits = nullptr;
    QGroupBox* FrameStopBits = nullptr;
    QGroupBox* ReTryCntFrame = nullptr;
    QComboBox* cboComRetryCnt0 = nullptr;
    QGroupBox* FramePC_BaudRate = nullptr;
    QGroupBox* FrameParity = nullptr;
    QGroupBox* FlowCtlFrame = nullptr;
    QGroupBox* TmOutFrame = nullptr;
    QLineEdit* ComTmOutTxt0 = nullptr;
    QLabel* lblTmOutHint = nullptr;
    QGroupBox* MsgFmtFrame = nullptr;
    QComboBox* cboMsg = nullptr;
    QLabel* lblMsgDesc = nullptr;
    std::array<QRadioButton*, 10> optBaudRate0{};
    std::array<QRadioButton*, 2> optDataBits0{};
    std::array<QRadioButton*, 2> optStopBits0{};
    std::array<QRadioButton*, 3> optParity0{};
    std::array<QRadioButton*, 4> optFlowCtrl0{};

protected:
    bool DoLoadFormValues() override;
    bool DoSaveFormValues() override;
    void OnActivate() override;
    QString ResolveName(const QString& pattern) const override;

private:
    void BuildControls();
    void BindValues();
    // Clears and disables the inputs (an empty working set).
    void SetControlsState(bool state);
    void cboMsg_Click();
    void optFlowCtrl0_Click(int index);
    void ComTmOutTxt0_LostFocus();

    QString mPort = QStringLiteral("1");
};
