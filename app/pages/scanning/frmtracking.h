// Page form frmTracking ("Tracking"): conveyor tracking - the tach source and
// its pulses per inch, the speed or box length of an internal tach, the
// scanner's read points and rotation, and when a code is transmitted.
#pragma once

#include "common/pageform.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;

class frmTracking : public PageForm {
    Q_OBJECT
public:
    explicit frmTracking(QWidget* parent);
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::IgnoreResult; }

    void cmdReset_Click() { Reset(); }

    QCheckBox* chkTracking = nullptr;
    QLabel* lblTrackingMsg = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QComboBox* cboTachoType = nullptr;
    QLabel* tachTxt = nullptr;
    QComboBox* cboTachCom = nullptr;
    QSlider* PPISlider = nullptr;
    QLabel* PPITxt = nullptr;
    QLineEdit* PPIEditTxt = nullptr;
    QLabel* SpdLengthLabel = nullptr;
    QSlider* SpdSlider = nullptr;
    QLabel* SpdLenTxt = nullptr;
    QLineEdit* NearTxt = nullptr;
    QLineEdit* FarTxt = nullptr;
    QLineEdit* TxtTrigRef = nullptr;
    QLineEdit* RotatDirTxt = nullptr;
    QSlider* sldOvrinRotation = nullptr;
    QLabel* lblMtAng = nullptr;
    QLineEdit* MtAngTxt = nullptr;
    QComboBox* cboTranEdge = nullptr;
    QLineEdit* TxtTransPtr = nullptr;
    QLineEdit* TxtExtFront = nullptr;
    QLineEdit* TxtExtBack = nullptr;
    QLineEdit* TxtTolerance = nullptr;

    // The user's own moves (mouse or keys) of the two sliders.
    void PPISlider_Scroll();
    void SpdSlider_Scroll();

protected:
    bool DoLoadFormValues() override;
    bool DoSaveFormValues() override;

private:
    void BuildControls();
    void BindValues();
    bool Rev20() const;
    void ApplyFrameRule();
    void cboTachoType_Click();
    // Prepares the speed/length slider for a tach source from the stored
    // value of that source. A stored position that does not fit the slider
    // leaves the slider where it is and the stored value as it is, until the
    // user moves the slider.
    void SetTachType(int index);
    void SpeedLengthTextRule();
    void PPIEditTxt_LostFocus();
    void RotatDirTxt_LostFocus();

    // Shows stored pulses per inch on the slider (and from revision 20 on
    // the box); false when the control cannot show them.
    bool ShowPpi(const QString& stored);

    BindingRef m_ppi;
    bool m_ppiInRange = false; // the latest shown pulses per inch fit the slider
    // The speed (source 1) and the length (source 2) the slider shows for
    // source m_spdSource.
    std::array<BindingRef, 2> m_speed;
    int m_spdSource = -1;
};
