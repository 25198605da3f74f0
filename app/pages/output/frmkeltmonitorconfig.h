// Page form FrmKeltMonitorConfig ("Kelt Monitor Configuration"): the scan
// tunnel the scanner belongs to, its position in it, and net host port 2,
// which carries the Kelt Monitor link while SYSKMCONFIG is "1".
#pragma once

#include "common/pageform.h"

#include <QString>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The tool tip of position button n: "Set Tunnel Position to n".
QString TunnelPositionTip(int n);
// The object name of position button n ("Position1Btn"; the one of 20 is
// "position20Btn").
QString TunnelPositionButtonName(int n);

class FrmKeltMonitorConfig : public PageForm {
    Q_OBJECT
public:
    explicit FrmKeltMonitorConfig(QWidget* parent);
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::AskRetry; }

    // Position button n (1 to 22): SYSKMPOSITION takes n at once.
    void PositionBtn_Click(int n);

    QWidget* KeltMonitorPositions = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    std::array<QPushButton*, 23> PositionBtn{}; // elements 1 to 22
    QGroupBox* Frame2 = nullptr;
    QLabel* lblTunnelName = nullptr;
    QLineEdit* txtTunnelName = nullptr;
    QLabel* lblUnitPosition = nullptr;
    QLineEdit* txtUnitPosition = nullptr;
    QLabel* Label3 = nullptr;
    QGroupBox* Frame1 = nullptr; // element 1 of the host port frames
    QLabel* lblPortNo = nullptr;
    QLineEdit* NetHostPort2Txt = nullptr;
    QLabel* lblReconnect = nullptr;
    QLineEdit* txtReconnectTime = nullptr;
    QLabel* lblRemIP = nullptr;
    std::array<QLineEdit*, 4> txtHost2Addr{};
    QLabel* lblDot1 = nullptr;
    QLabel* lblDot2 = nullptr;
    QLabel* lblDot3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lblMaskingInfo = nullptr;

protected:
    bool DoLoadFormValues() override;
    bool DoSaveFormValues() override;
    bool IgnoresResetResult() const override { return true; }

private:
    void BuildControls();
    void BuildTunnel();
    // The port check on every change of the port box's text.
    void CheckPort();

    bool m_checkingPort = false;
    BindingRef m_position; // SYSKMPOSITION, stored at once
};
