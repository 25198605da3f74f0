// Page form frmJwb ("JWB"), Advanced mode: code reconstruction and scan-data
// filtering - the JWB tuning values, bar and space widths per laser, minimum
// transitions, skip scans, transmit QQ and the sampling frequency.
#pragma once

#include "common/pageform.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;

class frmJwb : public PageForm {
    Q_OBJECT
public:
    explicit frmJwb(QWidget* parent);
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::IgnoreResult; }

    void cmdReset_Click() { Reset(); }

    QGroupBox* Frame2 = nullptr;
    QLabel* lblSkipScan = nullptr;
    QLabel* lblSkipScan2 = nullptr;
    QLineEdit* SkipScanTxt = nullptr;
    QLineEdit* MinNumTransTxt = nullptr;
    QGroupBox* Frame3 = nullptr;
    // Control arrays indexed 1 to 4 (element 0 unused).
    std::array<QLineEdit*, 5> MinWidthTxt{};
    std::array<QLineEdit*, 5> MaxWidthTxt{};
    QGroupBox* frmDataSampling = nullptr;
    std::array<QRadioButton*, 2> OptDataSampling{};
    QGroupBox* JWBFrame1 = nullptr;
    QCheckBox* JWBEnableChk = nullptr;
    QLineEdit* JWBRatioTxt = nullptr;
    QLineEdit* JWBWinTxt = nullptr;
    QLineEdit* PairsTxt = nullptr;
    QLineEdit* ChangeTxt = nullptr;
    QLineEdit* SearchTxt = nullptr;
    QScrollBar* vscSearch = nullptr;
    QLineEdit* JWBFmacTxt = nullptr;
    QLineEdit* JWBRecuseTxt = nullptr;
    QLineEdit* JWBKillTxt = nullptr;
    QLineEdit* OverLayTxt = nullptr;
    QCheckBox* chkOverlay = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* JWBClustQQTxt = nullptr;
    QLineEdit* MaxQQTxt = nullptr;

protected:
    bool DoLoadFormValues() override;
    bool DoSaveFormValues() override;

private:
    void BuildControls();
    void BindValues();
    double Revision() const;
    void vscSearch_Change();
    // Shows a stored search on the box and the scroll bar; false when the
    // scroll bar has no position for it (the box keeps the stored text).
    bool ShowSearch(const QString& stored);
    int ClockOption() const;

    BindingRef m_search;
    bool m_searchByCode = false;
};
