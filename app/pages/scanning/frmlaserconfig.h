// Page form frmLaserConfig ("Ovrin Configuration"): the scanner's identity and
// name, scan rate, laser selection, trigger-controlled laser, control-panel
// buttons, network password and the Kelt Monitor switch.
#pragma once

#include "common/pageform.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;

class frmLaserConfig : public PageForm {
    Q_OBJECT
public:
    explicit frmLaserConfig(QWidget* parent);
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::AskRetry; }
    void OnSetupModeChanged(bool advanced) override;

    // The laser selection saved as LASERCFG; any number (15, 3 and 12 have a button).
    int LaserCfg() const { return m_laserCfg; }
    void SetLaserCfg(int mask) { m_laserCfg = mask; }

    void cmdReset_Click() { Reset(); }

    QGroupBox* fraScanner = nullptr;
    QLineEdit* txtScanName = nullptr;
    QLineEdit* txtScanModel = nullptr;
    QLineEdit* txtARMName = nullptr;
    QLineEdit* txtARMRev = nullptr;
    QLineEdit* txtDSPName = nullptr;
    QLineEdit* txtDSPRev = nullptr;
    QGroupBox* fraConfigOptions = nullptr;
    QGroupBox* fraLasers = nullptr;
    std::array<QRadioButton*, 3> optLaserCfg{};
    QLabel* lblScanRate = nullptr;
    QLabel* lblScanRate_X = nullptr;
    QLineEdit* txtScanRate = nullptr;
    QScrollBar* vscScanRate = nullptr;
    QLabel* lblScanRateNote = nullptr;
    QGroupBox* fraLaserConfig = nullptr;
    QCheckBox* chkTrigControlledLaser = nullptr;
    QGroupBox* frmControlPanel = nullptr;
    QCheckBox* chkControlButtons = nullptr;
    QComboBox* cboTstButtonConfig = nullptr;
    QGroupBox* frmNetAccess = nullptr;
    QLineEdit* txtNetPassword = nullptr;
    QComboBox* cboNetAccess = nullptr;
    QCheckBox* chkKeltMonitorConfig = nullptr;

protected:
    bool DoLoadFormValues() override;
    bool DoSaveFormValues() override;
    bool IgnoresResetResult() const override { return true; }

private:
    void BuildControls();
    void BindValues();
    double Revision() const;
    // Shows the button of a mask, or none.
    void ShowLaserOption(int index);
    void optLaserCfg_Click(int index);
    void vscScanRate_Change();
    void chkKeltMonitorConfig_Click();

    int m_laserCfg = 0;
};
