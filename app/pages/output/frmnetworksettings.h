// Page form frmNetworkSettings ("Network Settings"): the scanner's own
// address, net mask, gateway and ports, its two network host ports, the
// controller/client grouping and the Ethernet link. It keeps the tree nodes
// "EIP", "Message2" and "Message3" in step with its selectors.
#pragma once

#include "common/pageform.h"

#include <QString>
#include <array>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// What a host port block shows for its "Connection Type".
struct HostPortLayout {
    bool port = true;       // "Port #" caption and box
    bool reconnect = false; // "Reconnect Time" caption and box
    bool remote = false;    // "Remote IP Addr." caption, four boxes and three dots
};
// The layout of a connection type (0 server, 1 client, 2 UDP, 3 EtherNet/IP);
// none for nothing selected, which leaves the block as it is.
std::optional<HostPortLayout> HostTypeLayout(int type);

// The highest client count the list offers: the whole number of SYSMAXCLIENT
// from revision 30 on, else 3; never below 0 and never above
// kMaxClientReaders.
constexpr int kMaxClientReaders = 255;
int ClientCountLimit(const QString& revision, const QString& maxClients);

class frmNetworkSettings : public PageForm {
    Q_OBJECT
public:
    explicit frmNetworkSettings(QWidget* parent);
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::IgnoreThenUpdateTree; }
    void OnSetupModeChanged(bool advanced) override;

    void cmdReset_Click() { Reset(); }
    // A pick in a "Connection Type" / "Message Format" selector (index = port - 1).
    void cboType_Click(int index);
    void cboMsg_Click(int index);

    QGroupBox* IPAddrFrame = nullptr;
    QGroupBox* NetMaskFrame = nullptr;
    QGroupBox* GateWayIPAddFrame = nullptr;
    std::array<QLineEdit*, 4> NetAddrTxt{};
    std::array<QLineEdit*, 4> NetMaskTxt{};
    std::array<QLineEdit*, 4> GateWayAddrTxt1{};
    QGroupBox* frmClient = nullptr;
    QLabel* lblSlaveCnt = nullptr;
    QComboBox* cboSlaveCnt = nullptr;
    QLabel* lblGroupNo = nullptr;
    QLabel* lblClientTxt = nullptr;
    QGroupBox* frmMulticastIPAdd = nullptr;
    QLabel* lblMultiGroupNo = nullptr;
    std::array<QLineEdit*, 4> MultiAddrTxt3{}; // element 3 is the group number

    // Host port blocks: element 0 port 1, element 1 port 2.
    std::array<QGroupBox*, 2> Frame1{};
    std::array<QLabel*, 2> lblType{};
    std::array<QComboBox*, 2> cboType{};
    std::array<QLabel*, 2> lblMsg{};
    std::array<QComboBox*, 2> cboMsg{};
    std::array<QLabel*, 2> lblPortNo{};
    QLineEdit* NetHostPort1Txt = nullptr;
    QLineEdit* NetHostPort2Txt = nullptr;
    std::array<QLabel*, 2> lblReconnect{};
    std::array<QLineEdit*, 2> txtReconnectTime{};
    std::array<QLabel*, 2> lblRemIP{};
    std::array<QLineEdit*, 4> txtHost1Addr{};
    std::array<QLineEdit*, 4> txtHost2Addr{};
    std::array<QLabel*, 2> lblDot1{}, lblDot2{}, lblDot3{};
    QLabel* lblKeltMonitor = nullptr;

    QGroupBox* fraEthernetLink = nullptr;
    QComboBox* cboEthernetLink = nullptr;
    QGroupBox* frmSetupPort = nullptr;
    QLineEdit* NetSetupPortTxt = nullptr;
    QGroupBox* frmTelnetPort = nullptr;
    QLineEdit* NetTermPortTxt = nullptr;

protected:
    bool DoLoadFormValues() override;
    bool DoSaveFormValues() override;
    void OnActivate() override;
    void OnActivated() override;

private:
    void BuildControls();
    void BuildHostPort(int i);
    void BindValues();
    void SetControlsEnabled(bool enabled);
    void FillClientCounts();
    void ConnectSelectors();
    double Revision() const;
    bool KeltMonitorOnPort2() const;
    // Block 2 as the Kelt Monitor switch wants it: the notice or the fields.
    void ApplyKeltChoice(bool force = false);
    void ApplyHostLayout(int index);
    // The "EIP", "Message2" and "Message3" nodes from what the page would
    // save now (a save while the page stays shown included).
    void ApplyNodes();
    void ApplyModeVisibility(bool advanced);
    // The groups of the mode and of the client option.
    void ApplyGroupVisibility();
    // Checks of a box group on leaving one of its boxes.
    void CheckBoxes(const QList<QLineEdit*>& boxes, double max);

    bool m_keltShown = false; // block 2 shows the Kelt Monitor notice
};
