// The connection page of the tree key "Connect": the setup cable on a COM
// port or the network list of known scanners ("ScannerIP" in the settings),
// the address dialog, ping, connect and disconnect, the reader information
// and the Retrieve, Save and Default buttons.
//
// The captions of OpenBtn ("&Open Port"/"&Close") and ConnectBtn
// ("&Connect"/"&Disconnect") are the connection state the main window reads.
// The link work itself is in connection/connectflow.h; the page is its view.
#pragma once

#include "common/pageform.h"
#include "connection/connectflow.h"

#include <QPointer>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class frmAddIPAddr;
class frmPassword;

class frmConnection : public PageForm, public ConnectionView {
    Q_OBJECT
public:
    explicit frmConnection(QWidget* parent);
    ~frmConnection() override;

    void OpenBtn_Click();
    void CloseSerial();
    void ConnectBtn_Click();
    void DisConnectBtn();
    // Appends a row (address, name, empty status); no check, no settings write.
    void AddNewIP2List(const QString& ip, const QString& name);
    // The window hides every page but the one it shows.
    bool Shown() const override { return !isHidden(); }
    void DisEnableBtns(bool enable) override;

    // The selected row's address and name ("" when none).
    QString SelectedIp() const;
    QString SelectedName() const;

    // Controls.
    QGroupBox* ConnectModeFrame = nullptr;
    QRadioButton* SerialOpt = nullptr;
    QRadioButton* NetWorkOpt = nullptr;
    QGroupBox* SerialFrame = nullptr;
    QComboBox* cboPCPort = nullptr;
    QPushButton* OpenBtn = nullptr;
    QLabel* SerialCntLbl = nullptr;
    QLabel* SerialCntImg = nullptr;
    QGroupBox* SocketFrame = nullptr;
    QTreeWidget* IPAddrListView = nullptr;
    QPushButton* AddNewBtn = nullptr;
    QPushButton* RemoveBtn = nullptr;
    QPushButton* PingBtn = nullptr;
    QPushButton* ConnectBtn = nullptr;
    QTreeWidget* ScannerInfoListView = nullptr;
    QGroupBox* ScannerInfoFrame = nullptr;
    QPushButton* RetrieveBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* DefaultBtn = nullptr;

    // Handlers (also reachable by the controls).
    void SerialOpt_Click();
    void NetWorkOpt_Click();
    void IPAddrListView_Click();
    void IPAddrListView_ColumnClick(int column);
    void IPAddrListView_DblClick();
    void AddNewBtn_Click();
    void RemoveBtn_Click();
    void PingBtn_Click();
    void RetrieveBtn_Click();
    void SaveBtn_Click();
    void DefaultBtn_Click();

    int PortListIndex() const { return mPortListIndex; }
    frmAddIPAddr* AddressDialog();

    // ConnectionView.
    void SetSerialCaption(bool open) override;
    void SetNetworkCaption(bool connected) override;
    bool SerialCaptionOpen() const override;
    bool NetworkCaptionConnected() const override;
    void SetOpenBtnEnabled(bool enabled) override;
    void SetBusyPointer(bool busy) override;
    void SetRowStatus(const QString& ip, const QString& status) override;
    void SetRowBold(const QString& ip, bool bold) override;
    QString RowName(const QString& ip) const override;
    void ListClick() override { IPAddrListView_Click(); }
    void ShowScannerInfo(bool show) override;
    QString AskPassword() override;
    bool SerialChosen() const override;
    void OpenBtnClick() override { OpenBtn_Click(); }
    void ConnectBtnClick() override { ConnectBtn_Click(); }

protected:
    void OnActivate() override;
    void OnUnloaded() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FillComPortList();
    void LoadConnectionSettings();
    QTreeWidgetItem* RowOf(const QString& ip) const;
    void SelectRow(QTreeWidgetItem* item);
    void SortList();
    void FitKnownScannerColumns();
    // Removes a known scanner from the settings; false (and told) when the
    // settings could not be changed, so its row stays.
    bool ForgetScanner(const QString& ip);

    int mPortListIndex = 0;
    int m_sortColumn = -1;
    QPointer<frmAddIPAddr> m_addDialog;
};
