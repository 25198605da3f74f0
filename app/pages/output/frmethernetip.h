// Page form frmEthernetIP ("EtherNet/IP Settings"): how the scanner hands its
// bar-code data to a ControlLogix controller over net host port 1, whether the
// controller triggers it, which relays it drives, and the eight EtherNet/IP
// outputs.
#pragma once

#include "common/pageform.h"

#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// What the message type and the OnDemand box leave shown.
struct EipView {
    bool controller = false; // controller address, slot and tag name
    bool byteSwap = false;   // "Byte Swap ASCII Data"
    bool byteOrder = true;   // "32 bit Word Byte Ordering " and its list
};
// cfgState: 0 clear, 1 ticked, 2 grayed; format: the message type's index (-1 none).
EipView EipRules(int cfgState, int format);

// A duration box after the user leaves it: 0 to 5000 ms; a text without a
// leading number stays as it is.
QString ClampEipDuration(const QString& text);

class frmEthernetIP : public PageForm {
    Q_OBJECT
public:
    explicit frmEthernetIP(QWidget* parent);
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::IgnoreResult; }

    void cmdReset_Click() { Reset(); }

    QGroupBox* Frame1 = nullptr;
    QComboBox* cboEIPFormat = nullptr;
    QCheckBox* chkEIPCfg = nullptr;
    QLabel* lblHost1IP = nullptr;
    std::array<QLineEdit*, 4> txtHost1Addr{};
    QLabel* lblDot1 = nullptr;
    QLabel* lblDot2 = nullptr;
    QLabel* lblDot3 = nullptr;
    QLabel* lblSlot = nullptr;
    QLineEdit* txtSlot = nullptr;
    QLabel* lblTagName = nullptr;
    QLineEdit* txtTagName = nullptr;
    QCheckBox* chkByteSwap = nullptr;
    QLabel* lblByteOrder = nullptr;
    QComboBox* cboByteOrder = nullptr;
    QGroupBox* Frame2 = nullptr;
    QCheckBox* chkTrigger = nullptr;
    QGroupBox* Frame3 = nullptr;
    std::array<QCheckBox*, 4> chkRemoteOutput{}; // box k: relay k + 1
    QGroupBox* IOFrame = nullptr;
    QLabel* Label2 = nullptr;
    std::array<QLabel*, 8> Label1{};       // "Output 1" to "Output 8"
    std::array<QComboBox*, 9> cboOutput{}; // elements 1 to 8
    std::array<QLineEdit*, 9> TxtDuration{};

protected:
    bool DoLoadFormValues() override;
    bool DoSaveFormValues() override;

private:
    void BuildControls();
    void BindValues();
    void ApplyRules();
};
