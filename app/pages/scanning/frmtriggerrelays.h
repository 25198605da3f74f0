// Page form frmTriggerRelays ("Trigger and Relay Settings"): how the scanner
// is triggered and how its four I/O points are used.
#pragma once

#include "common/pageform.h"

#include <QString>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// What the rules of the page look at: the selections of its lists and the
// stored values it reads but never writes. Indices are -1 when nothing is
// selected.
struct TriggerInputs {
    int source = 0;           // cboTriggerSource: 0 Hardware, 1 Start/End, 2 Software, 3 Continuous
    int selfType = 0;         // cboSelfTrigType: 0 Continuous, 1 Timed, 2 Once
    int txType = 0;           // cboTrigTxType: 0 after end trigger, 1 after code read
    double revision = 0;      // leading number of SCANARMREV
    bool eipTrigger = false;  // the trigger comes over EtherNet/IP
    bool tracking = false;    // TRACKCFG is "1"
    bool delayShown = true;   // the transmit-delay frame as the last rules left it
    struct Point {
        int usage = 0;        // cboIOConfig(n): 0 not in use, 1 input, 2 output
        int function = 0;     // cboInput(n); 2 is the height-tracking photo-eye
        bool eip = false;     // the point is driven over EtherNet/IP
    };
    std::array<Point, 4> points{}; // points 1 to 4
};

// Which controls show, which are usable and what they read, as decided from
// TriggerInputs alone. A null caption leaves the frame's caption as it is.
struct TriggerView {
    bool sourceEnabled = true;   // Frame1 and cboTriggerSource
    bool eipTrigLabel = false;   // lblEIPTrig
    bool hwTrig = false;         // frmHWTrig
    bool swTrig = false;         // SoftwareTrigFrame
    bool selfTrig = false;       // SelfTrigFrame
    bool debounce = false;       // lblDebounce and txtDebounce
    bool txTypeShown = false;    // frmTrigTxType
    bool txTypeEnabled = true;   // frmTrigTxType and cboTrigTxType (TRIGTXTYPE is saved only then)
    bool delayShown = true;      // Frame4
    QString delayCaption;        // Frame4's caption
    bool delayEnabled = true;    // Frame4, txtTransmitDelay and lblmsec
    bool trackingNote = false;   // lblTrackingOn
    struct Point {
        int usage = 0;              // what cboIOConfig(n) shows (forced for EtherNet/IP and Start/End)
        bool usageEnabled = true;
        bool eipLabel = false;      // lblEthernetIO(n-1); the point is not saved then
        QString firstInput;         // item 0 of cboInput(n)
        bool inputEnabled = true;
        bool inputShown = false;
        bool outputShown = false;
        bool edgeShown = false;
        bool delayFrameShown = false;
        QString delayFrameCaption;  // DelayFrame(n)
        bool heightEyeShown = false;
        bool durationShown = false;
    };
    std::array<Point, 4> points{};
};

// The page's show/hide/lock/relabel rules; no widgets involved.
TriggerView TriggerRules(const TriggerInputs& in);

// The distance box after the user leaves it: 10 to 80 inches.
QString ClampHeightEye(const QString& text);
// The duration box after the user leaves it: 0 to 5000 ms.
QString ClampDuration(const QString& text);

class frmTriggerRelays : public PageForm {
    Q_OBJECT
public:
    explicit frmTriggerRelays(QWidget* parent);
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::IgnoreResult; }
    void OnSetupModeChanged(bool advanced) override;

    void cmdReset_Click() { Reset(); }
    // The rules as they were applied last.
    const TriggerView& View() const { return m_view; }

    QGroupBox* Frame1 = nullptr;
    QComboBox* cboTriggerSource = nullptr;
    QLabel* lblEIPTrig = nullptr;
    QGroupBox* frmHWTrig = nullptr;
    QLabel* lblDebounce = nullptr;
    QLineEdit* txtDebounce = nullptr;
    QGroupBox* SoftwareTrigFrame = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* cboSWPort = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtSWStart = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtSWEnd = nullptr;
    QGroupBox* SelfTrigFrame = nullptr;
    QComboBox* cboSelfTrigType = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLineEdit* txtTransmitDelay = nullptr;
    QLabel* lblmsec = nullptr;
    QGroupBox* frmTrigTxType = nullptr;
    QComboBox* cboTrigTxType = nullptr;
    QLabel* lblTrackingOn = nullptr;
    // Control arrays: element 0 of cboEdge is the trigger input, elements 1
    // to 4 belong to the I/O points; lblEthernetIO runs from 0 to 3.
    std::array<QComboBox*, 5> cboEdge{};
    std::array<QGroupBox*, 5> IOFrame{};
    std::array<QComboBox*, 5> cboIOConfig{};
    std::array<QComboBox*, 5> cboInput{};
    std::array<QComboBox*, 5> cboOutput{};
    std::array<QLabel*, 4> lblEthernetIO{};
    std::array<QGroupBox*, 5> DelayFrame{};
    std::array<QLineEdit*, 5> TxtHeightEye{};
    std::array<QLineEdit*, 5> TxtExt{};
    std::array<QLineEdit*, 5> TxtDuration{};

protected:
    bool DoLoadFormValues() override;
    bool DoSaveFormValues() override;

private:
    void BuildControls();
    void BindValues();
    // The input-function list for the set's revision; the boxes are refilled
    // when its length changes.
    void BuildInputFunctions();
    double Revision() const;
    TriggerInputs CurrentInputs() const;
    // Runs the rules on the current selections and shows their outcome.
    void ApplyRules();
    // A pick in one of the lists the rules look at.
    void RuleClick();
    void OpenAsciiChart();

    TriggerView m_view;
};
