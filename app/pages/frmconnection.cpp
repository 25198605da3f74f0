/*
 * Builds the connection page and keeps it in step with the global connection state. Choosing
 * serial or network shows one frame and sets gConnectionMode (2 for serial, 1 for network). The
 * Open and Connect buttons hand off to SerialConnect and NetworkConnect, or to their close
 * counterparts according to the caption. The page registers itself with setConnectionView, and the
 * caption, row, pointer and password methods below serve that view. Known scanners load from the
 * ScannerIP settings into IPAddrListView; the add/edit dialog adds rows through EntryStored and
 * removals go through ForgetScanner. The serial choice is kept in mPortListIndex and saved to the
 * Connection section on unload.
 */
#include "pages/frmconnection.h"

#include "common/dialogs.h"
#include "common/pagehost.h"
#include "common/pagewidgets.h"
#include "common/settingsstore.h"
#include "connection/exchange.h"
#include "connection/ping.h"
#include "connection/retrieve.h"
#include "connection/save.h"
#include "connection/scannercommands.h"
#include "model/globals.h"
#include "model/numconv.h"
#include "pages/frmaddipaddr.h"
#include "pages/frmpassword.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {
const QString kConnectionSection = QStringLiteral("Connection");
const QString kScannerIpSection = QStringLiteral("ScannerIP");
const QString kSerialKey = QStringLiteral("Serial");
const QString kOpenPort = QStringLiteral("&Open Port");
const QString kClose = QStringLiteral("&Close");
const QString kConnect = QStringLiteral("&Connect");
const QString kDisconnect = QStringLiteral("&Disconnect");
const QString kConnected = QStringLiteral("Connected");
constexpr int kStatusColumn = 2;
} // namespace

frmConnection::frmConnection(QWidget* parent) : PageForm(staticMetaObject, parent)
{
    ConnectModeFrame = MakeControl<QGroupBox>(this, "ConnectModeFrame", 240, 120, 4200, 735,
                                              QStringLiteral("Connection Mode"));
    SerialOpt = MakeControl<QRadioButton>(ConnectModeFrame, "SerialOpt", 240, 330, 1800, 255,
                                          QStringLiteral("&Setup Cable"));
    NetWorkOpt = MakeControl<QRadioButton>(ConnectModeFrame, "NetWorkOpt", 2280, 330, 1680, 255,
                                           QStringLiteral("&Network"));

    SerialFrame = MakeControl<QGroupBox>(this, "SerialFrame", 240, 960, 4200, 1095, QStringLiteral("RS232 Connection"));
    cboPCPort = MakeControl<QComboBox>(SerialFrame, "cboPCPort", 240, 420, 1800, 315);
    // A port may also be typed ("com2"); what is typed is checked at the open.
    cboPCPort->setEditable(true);
    cboPCPort->setInsertPolicy(QComboBox::NoInsert);
    // Both the combo and its line edit are watched, so focus leaving either one reaches
    // eventFilter.
    cboPCPort->installEventFilter(this);
    if (cboPCPort->lineEdit())
        cboPCPort->lineEdit()->installEventFilter(this);
    OpenBtn = MakeControl<QPushButton>(SerialFrame, "OpenBtn", 2400, 390, 1560, 375, kOpenPort);
    OpenBtn->setToolTip(QStringLiteral("Open the serial port"));
    SerialCntLbl = MakeControl<QLabel>(this, "SerialCntLbl", 240, 2160, 4200, 735,
                                       QStringLiteral("Connect your setup cable to the setup connector located on the "
                                                      "front of the Ovrin's wiring base."));
    SerialCntLbl->setWordWrap(true);
    SerialCntLbl->setGeometry(TwipsToPx(240), TwipsToPx(2160), TwipsToPx(4200), TwipsToPx(735));
    SerialCntImg = MakeControl<QLabel>(this, "SerialCntImg", 4680, 960, 2400, 1935);
    SerialCntImg->setFrameShape(QFrame::Box);

    SocketFrame = MakeControl<QGroupBox>(this, "SocketFrame", 240, 960, 9000, 2775, QStringLiteral("TCP/IP connection"));
    IPAddrListView = MakeControl<QTreeWidget>(SocketFrame, "IPAddrListView", 120, 300, 6960, 2355);
    IPAddrListView->setToolTip(QStringLiteral("Devices connected on the network"));
    IPAddrListView->setRootIsDecorated(false);
    IPAddrListView->setColumnCount(3);
    // The columns are the address, the name and the status; kStatusColumn (2) is the status.
    IPAddrListView->setHeaderLabels(
        {QStringLiteral("Reader's IP Address"), QStringLiteral("Reader's Name"), QStringLiteral("Reader's Status")});
    // A header click sorts the list through IPAddrListView_ColumnClick.
    IPAddrListView->header()->setSectionsClickable(true);
    AddNewBtn = MakeControl<QPushButton>(SocketFrame, "AddNewBtn", 7320, 300, 1440, 375, QStringLiteral("&Add IP"));
    RemoveBtn = MakeControl<QPushButton>(SocketFrame, "RemoveBtn", 7320, 780, 1440, 375, QStringLiteral("Re&move"));
    PingBtn = MakeControl<QPushButton>(SocketFrame, "PingBtn", 7320, 1260, 1440, 375, QStringLiteral("&Ping"));
    PingBtn->setToolTip(QStringLiteral("Ping an IP address"));
    ConnectBtn = MakeControl<QPushButton>(SocketFrame, "ConnectBtn", 7320, 1740, 1440, 375, kConnect);
    ConnectBtn->setToolTip(QStringLiteral("Connect/Disconnect to scanner"));

    ScannerInfoListView = MakeControl<QTreeWidget>(this, "ScannerInfoListView", 240, 3840, 6000, 2055);
    ScannerInfoListView->setRootIsDecorated(false);
    ScannerInfoListView->setColumnCount(2);
    ScannerInfoListView->setHeaderHidden(true);
    ScannerInfoFrame = MakeControl<QGroupBox>(this, "ScannerInfoFrame", 6360, 3840, 2880, 2055,
                                              QStringLiteral("Reader's Information"));
    RetrieveBtn = MakeControl<QPushButton>(ScannerInfoFrame, "RetrieveBtn", 360, 360, 2160, 375, QStringLiteral("&Retrieve"));
    SaveBtn = MakeControl<QPushButton>(ScannerInfoFrame, "SaveBtn", 360, 900, 2160, 375, QStringLiteral("Sa&ve"));
    DefaultBtn = MakeControl<QPushButton>(ScannerInfoFrame, "DefaultBtn", 360, 1440, 2160, 375, QStringLiteral("De&fault"));

    connect(SerialOpt, &QRadioButton::clicked, this, [this] { SerialOpt_Click(); });
    connect(NetWorkOpt, &QRadioButton::clicked, this, [this] { NetWorkOpt_Click(); });
    connect(OpenBtn, &QPushButton::clicked, this, [this] { OpenBtn_Click(); });
    connect(ConnectBtn, &QPushButton::clicked, this, [this] { ConnectBtn_Click(); });
    connect(AddNewBtn, &QPushButton::clicked, this, [this] { AddNewBtn_Click(); });
    connect(RemoveBtn, &QPushButton::clicked, this, [this] { RemoveBtn_Click(); });
    connect(PingBtn, &QPushButton::clicked, this, [this] { PingBtn_Click(); });
    connect(RetrieveBtn, &QPushButton::clicked, this, [this] { RetrieveBtn_Click(); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtn_Click(); });
    connect(DefaultBtn, &QPushButton::clicked, this, [this] { DefaultBtn_Click(); });
    connect(IPAddrListView, &QTreeWidget::itemClicked, this, [this] { IPAddrListView_Click(); });
    // A row reached by the keyboard is the row the buttons act on, too.
    connect(IPAddrListView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now) {
        // The check skips the row that is already current, for instance when IPAddrListView_Click
        // selects the connected row again.
        if (now && now->text(0) != gCurrentIp)
            IPAddrListView_Click();
    });
    connect(IPAddrListView, &QTreeWidget::itemDoubleClicked, this, [this] { IPAddrListView_DblClick(); });
    connect(IPAddrListView->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { IPAddrListView_ColumnClick(column); });

    // The registration is removed in the destructor.
    setConnectionView(this);

    // Creation: ports, settings, the transport, the connection state.
    FillComPortList();
    LoadConnectionSettings();
    // The saved mode decides which frame shows first; a live connection below overrides it.
    if (gConnectionMode == 2) {
        SerialOpt->setChecked(true);
        SerialOpt_Click();
    } else {
        NetWorkOpt->setChecked(true);
        NetWorkOpt_Click();
    }
    // With a network link, the connected row reads "Connected" and is selected and shown bold, and
    // the button offers Disconnect.
    if (gConnected == ConnNetwork) {
        QTreeWidgetItem* row = RowOf(gConnectedIp);
        if (row) {
            row->setText(kStatusColumn, kConnected);
            SelectRow(row);
        }
        NetWorkOpt->setChecked(true);
        NetWorkOpt_Click();
        IPAddrListView_Click();
        SetNetworkCaption(true);
        SetRowBold(gConnectedIp, true);
    } else if (gConnected == ConnSerial) {
        SerialOpt->setChecked(true);
        SerialOpt_Click();
        SetSerialCaption(true);
    }
    // The scanner's information shows only while a link is open.
    ShowScannerInfo(gConnected == ConnNetwork || gConnected == ConnSerial);
}

frmConnection::~frmConnection()
{
    // The registration is cleared only while it still points to this page, so a newer page keeps
    // its own.
    if (connectionView() == this)
        setConnectionView(nullptr);
}

void frmConnection::FillComPortList()
{
    // Item i is "COM" followed by i + 1, so an index maps to its port by adding 1.
    for (int n = 1; n <= kComPortCount; ++n)
        cboPCPort->addItem(QStringLiteral("COM%1").arg(n));
    cboPCPort->setCurrentIndex(0);
}

void frmConnection::LoadConnectionSettings()
{
    const auto connection = GetAllSettings(kSettingsApp, kConnectionSection);
    // The store lists keys in its own order: "Serial" is looked for by name.
    QString serial;
    bool hasSerial = false;
    for (const auto& entry : connection) {
        if (entry.first == kSerialKey) {
            serial = entry.second;
            hasSerial = true;
        }
    }
    // An empty Connection section means serial.
    if (connection.isEmpty()) {
        gConnectionMode = 2;
    } else if (hasSerial && serial != QLatin1String("0")) {
        gConnectionMode = 2;
        // The stored port number is 1-based: "3" gives n 2 and index 2 (COM3). Values of n from -1
        // up to below 32767 are kept truncated, so "2.7" gives index 1; anything else gives -1.
        const double n = LeadingNumber(serial) - 1;
        mPortListIndex = (n >= -1 && n < 32767) ? int(n) : -1;
    } else {
        gConnectionMode = 1;
    }
    const auto known = GetAllSettings(kSettingsApp, kScannerIpSection);
    // With no known scanners this returns before the port index reaches the combo; OnActivate
    // applies it later.
    if (known.isEmpty())
        return;
    for (const auto& entry : known)
        AddNewIP2List(entry.first, entry.second);
    // Makes the first listed row's address gCurrentIp.
    IPAddrListView_Click();
    if (mPortListIndex >= 0 && mPortListIndex < cboPCPort->count())
        cboPCPort->setCurrentIndex(mPortListIndex);
}

void frmConnection::OnActivate()
{
    FitKnownScannerColumns();
    if (mPortListIndex >= 0 && mPortListIndex < cboPCPort->count())
        cboPCPort->setCurrentIndex(mPortListIndex);
    // cmdReset may be null and is touched only when it exists.
    if (cmdReset)
        cmdReset->setEnabled(false);
}

void frmConnection::OnUnloaded()
{
    // The stored text round-trips with LoadConnectionSettings: index 2 is written as "3" and loads
    // back as index 2, and network or no port is written as "0".
    const QString value = SerialOpt->isChecked() && mPortListIndex >= 0 ? QString::number(mPortListIndex + 1)
                                                                        : QStringLiteral("0");
    const QString choice = value == QLatin1String("0") ? QStringLiteral("Network") : QStringLiteral("COM") + value;
    const QString lead = QStringLiteral("The connection choice (%1) could not be kept").arg(choice);
    SaveSetting(kSettingsApp, kConnectionSection, kSerialKey, value, SettingFailure::ToldEachTime(lead));
}

bool frmConnection::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && (watched == cboPCPort || watched == cboPCPort->lineEdit())) {
        // A typed text that names no item keeps the last chosen position.
        const int i = cboPCPort->findText(cboPCPort->currentText());
        if (i >= 0)
            mPortListIndex = i;
    }
    return PageForm::eventFilter(watched, e);
}

// ---------------------------------------------------------------- transport choice

void frmConnection::SerialOpt_Click()
{
    SerialFrame->show();
    SerialCntImg->show();
    SerialCntLbl->show();
    SocketFrame->hide();
    // The same codes LoadConnectionSettings uses: 2 for serial, 1 for network.
    gConnectionMode = 2;
}

void frmConnection::NetWorkOpt_Click()
{
    SerialFrame->hide();
    SerialCntImg->hide();
    SerialCntLbl->hide();
    SocketFrame->show();
    gConnectionMode = 1;
}

// ---------------------------------------------------------------- connect / disconnect

void frmConnection::OpenBtn_Click()
{
    // The caption stands for the state: any caption other than "&Open Port" means a port is open,
    // so the click closes it.
    if (OpenBtn->text() != kOpenPort) {
        CloseSerial();
        return;
    }
    if (!ConfirmLosingChanges())
        return; // the link and the edits stay as they are
    const QString port = cboPCPort->currentText();
    const int i = cboPCPort->findText(port);
    // A typed text that names no item is still passed to SerialConnect as typed; only the
    // remembered index stays unchanged.
    if (i >= 0)
        mPortListIndex = i;
    SerialConnect(port);
}

void frmConnection::CloseSerial() { SerialClose(); }

void frmConnection::ConnectBtn_Click()
{
    if (ConnectBtn->text() != kConnect) {
        DisConnectBtn();
        SetNetworkCaption(false);
        return;
    }
    // With no scanner listed nothing is retrieved: nothing to ask.
    if (IPAddrListView->topLevelItemCount() > 0 && !ConfirmLosingChanges())
        return; // the link and the edits stay as they are
    // An open serial link is closed before a network connect.
    if (gConnected == ConnSerial)
        CloseSerial();
    if (IPAddrListView->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* row = IPAddrListView->currentItem();
    // With no current row, the first row is used.
    if (!row)
        row = IPAddrListView->topLevelItem(0);
    const QString ip = row->text(0);
    gCurrentIp = ip;
    // The second argument is the row's 1-based position in the list.
    NetworkConnect(ip, IPAddrListView->indexOfTopLevelItem(row) + 1);
}

void frmConnection::DisConnectBtn() { NetworkDisconnect(); }

// ---------------------------------------------------------------- ConnectionView

void frmConnection::SetSerialCaption(bool open) { OpenBtn->setText(open ? kClose : kOpenPort); }
void frmConnection::SetNetworkCaption(bool connected) { ConnectBtn->setText(connected ? kDisconnect : kConnect); }
// Both queries compare against the idle captions, so any other caption counts as open or
// connected.
bool frmConnection::SerialCaptionOpen() const { return OpenBtn->text() != kOpenPort; }
bool frmConnection::NetworkCaptionConnected() const { return ConnectBtn->text() != kConnect; }
void frmConnection::SetOpenBtnEnabled(bool enabled) { OpenBtn->setEnabled(enabled); }

void frmConnection::SetBusyPointer(bool busy)
{
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

QTreeWidgetItem* frmConnection::RowOf(const QString& ip) const
{
    // An empty address matches no row, even a row whose address is empty.
    if (ip.isEmpty())
        return nullptr;
    for (int i = 0; i < IPAddrListView->topLevelItemCount(); ++i) {
        if (IPAddrListView->topLevelItem(i)->text(0) == ip)
            return IPAddrListView->topLevelItem(i);
    }
    return nullptr;
}

void frmConnection::SetRowStatus(const QString& ip, const QString& status)
{
    if (QTreeWidgetItem* row = RowOf(ip))
        row->setText(kStatusColumn, status);
}

void frmConnection::SetRowBold(const QString& ip, bool bold)
{
    if (QTreeWidgetItem* row = RowOf(ip)) {
        QFont f = row->font(kStatusColumn);
        f.setBold(bold);
        row->setFont(kStatusColumn, f);
    }
}

QString frmConnection::RowName(const QString& ip) const
{
    const QTreeWidgetItem* row = RowOf(ip);
    return row ? row->text(1) : QString();
}

bool frmConnection::SerialChosen() const { return SerialOpt->isChecked(); }

QString frmConnection::AskPassword() { return frmPassword::Ask(this); }

void frmConnection::ShowScannerInfo(bool show)
{
    ScannerInfoListView->setVisible(show);
    ScannerInfoFrame->setVisible(show);
    // With no parameters, the list keeps whatever rows it already had.
    if (!show || gParams.Count == 0)
        return;
    ScannerInfoListView->clear();
    // Half of the list's own width each (its viewport has no size of its own
    // before the page is first shown).
    const int half = (ScannerInfoListView->width() - 2 * ScannerInfoListView->frameWidth()) / 2;
    // For example, a width of 400 with a frame of 1 gives 199 for each column.
    ScannerInfoListView->setColumnWidth(0, half);
    ScannerInfoListView->setColumnWidth(1, half);
    for (const auto& row : ScannerInfoRows(gParams))
        new QTreeWidgetItem(ScannerInfoListView, QStringList{row.first, row.second});
    if (FirmwareNewerThanSupported(gParams))
        ShowFirmwareWarning();
}

// ---------------------------------------------------------------- the list of known scanners

QString frmConnection::SelectedIp() const
{
    const QTreeWidgetItem* row = IPAddrListView->currentItem();
    return row ? row->text(0) : QString();
}

QString frmConnection::SelectedName() const
{
    const QTreeWidgetItem* row = IPAddrListView->currentItem();
    return row ? row->text(1) : QString();
}

void frmConnection::SelectRow(QTreeWidgetItem* item)
{
    IPAddrListView->setCurrentItem(item);
    if (item)
        item->setSelected(true);
}

void frmConnection::AddNewIP2List(const QString& ip, const QString& name)
{
    auto* row = new QTreeWidgetItem(IPAddrListView, QStringList{ip, name, QString()});
    if (!IPAddrListView->currentItem())
        SelectRow(row); // the list selects its first row
    // m_sortColumn stays negative until a header is clicked; after that, each added row keeps the
    // list sorted.
    if (m_sortColumn >= 0)
        SortList();
    FitKnownScannerColumns();
}

void frmConnection::FitKnownScannerColumns()
{
    // The address and the name of every row whole (the widest address as
    // well, so the column does not change with the rows); the status takes
    // the rest.
    QStringList addresses{QStringLiteral("255.255.255.255")};
    QStringList names;
    for (int i = 0; i < IPAddrListView->topLevelItemCount(); ++i) {
        addresses << IPAddrListView->topLevelItem(i)->text(0);
        names << IPAddrListView->topLevelItem(i)->text(1);
    }
    FitColumns(IPAddrListView, {addresses, names});
}

void frmConnection::SortList()
{
    // Sorting moves rows, so the connected row's 1-based position in gConnectedIpIndex is
    // recomputed.
    IPAddrListView->sortItems(m_sortColumn, Qt::AscendingOrder);
    if (gConnected == ConnNetwork)
        if (QTreeWidgetItem* row = RowOf(gConnectedIp))
            gConnectedIpIndex = IPAddrListView->indexOfTopLevelItem(row) + 1;
}

void frmConnection::IPAddrListView_Click()
{
    QTreeWidgetItem* row = IPAddrListView->currentItem();
    if (row)
        gCurrentIp = row->text(0);
    // Without a network link, any row can be removed or pinged.
    if (gConnected != ConnNetwork) {
        RemoveBtn->setEnabled(true);
        PingBtn->setEnabled(true);
        return;
    }
    // The connected row itself can be neither removed nor pinged.
    if (row && row->text(0) == gConnectedIp) {
        RemoveBtn->setEnabled(false);
        PingBtn->setEnabled(false);
        return;
    }
    // While connected the selection stays on the connected scanner.
    if (QTreeWidgetItem* connected = RowOf(gConnectedIp)) {
        SelectRow(connected);
        gCurrentIp = connected->text(0);
    }
}

void frmConnection::IPAddrListView_ColumnClick(int column)
{
    // Column numbers outside 0 to 2 are clamped.
    m_sortColumn = qBound(0, column, 2);
    SortList();
}

frmAddIPAddr* frmConnection::AddressDialog()
{
    // One dialog is created on first use and reused, so EntryStored is connected once and each
    // stored entry adds one row.
    if (!m_addDialog) {
        m_addDialog = new frmAddIPAddr(this);
        connect(m_addDialog, &frmAddIPAddr::EntryStored, this, &frmConnection::AddNewIP2List);
    }
    return m_addDialog;
}

void frmConnection::IPAddrListView_DblClick()
{
    QTreeWidgetItem* row = IPAddrListView->currentItem();
    if (!row)
        return;
    // The old address is read before Run, because a stored entry adds and may sort rows, which can
    // move the current item.
    const QString oldIp = row->text(0);
    QPointer<frmConnection> self(this);
    const bool stored = AddressDialog()->Run(AddressMode::Edit, SelectedIp(), SelectedName());
    if (!self || !stored)
        return;
    // The entry now stands under its new address: the old one goes (and
    // stays in the list while the settings still hold it).
    if (!ForgetScanner(oldIp))
        return;
    // The row is looked up by address again instead of reusing the pointer, since the list may
    // have changed while the dialog was open.
    if (QTreeWidgetItem* old = RowOf(oldIp))
        delete old;
}

void frmConnection::AddNewBtn_Click()
{
    // The result is not needed here; stored entries arrive through EntryStored.
    AddressDialog()->Run(AddressMode::Add);
}

void frmConnection::RemoveBtn_Click()
{
    QTreeWidgetItem* row = IPAddrListView->currentItem();
    if (IPAddrListView->topLevelItemCount() == 0 || !row)
        return;
    // The default answer is Yes.
    if (MsgBox(QStringLiteral("Are you sure you wish to delete this IP Address Entry?"), MsgButtons::YesNo,
               MsgIcon::None, QStringLiteral("Confirm IP Delete"), MsgResult::Yes)
        != MsgResult::Yes)
        return;
    const QString ip = row->text(0);
    if (gConnected == ConnNetwork && ip == gConnectedIp)
        return; // never the row of the open connection
    if (!ForgetScanner(ip))
        return; // still kept: the row stays
    if (QTreeWidgetItem* still = RowOf(ip))
        delete still;
}

bool frmConnection::ForgetScanner(const QString& ip)
{
    const QString lead = ScannerText(ip, RowName(ip)) + QStringLiteral(" could not be removed");
    // Callers delete the row only when the returned kept flag is true.
    return DeleteSetting(kSettingsApp, kScannerIpSection, ip, SettingFailure::ToldEachTime(lead)).kept;
}

void frmConnection::PingBtn_Click()
{
    if (IPAddrListView->topLevelItemCount() == 0)
        return;
    // The buttons are disabled and the busy pointer shown while the ping blocks.
    SetBusyPointer(true);
    DisEnableBtns(false);
    PingBtn->setEnabled(false);
    QTreeWidgetItem* row = IPAddrListView->currentItem();
    const PingStatus status = PingHostStatus(gCurrentIp);
    // NotPermitted shows a message and leaves the status alone; otherwise the current row reads
    // "Live" or "Time out".
    if (status == PingStatus::NotPermitted)
        MsgBox(PingNotPermittedMessage(), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Ping"));
    else if (row)
        row->setText(kStatusColumn, status == PingStatus::Answered ? QStringLiteral("Live") : QStringLiteral("Time out"));
    DisEnableBtns(true);
    PingBtn->setEnabled(true);
    SetBusyPointer(false);
}

// ---------------------------------------------------------------- the connected scanner's set

void frmConnection::DisEnableBtns(bool enable)
{
    // cmdNext may be null, and null buttons are skipped.
    for (QPushButton* b : {RetrieveBtn, DefaultBtn, ConnectBtn, SaveBtn, AddNewBtn, OpenBtn, cmdNext})
        if (b)
            b->setEnabled(enable);
}

void frmConnection::RetrieveBtn_Click()
{
    if (!ConfirmLosingChanges())
        return;
    QPointer<frmConnection> self(this);
    SetBusyPointer(true);
    DisEnableBtns(false);
    // Waits for the exchange to go idle before the retrieve starts.
    WaitWhileBusy(5000);
    RetrieveAllFromScanner();
    // If the page is gone after the retrieve, its buttons and pointer are left as they are.
    if (!self)
        return;
    DisEnableBtns(true);
    SetBusyPointer(false);
}

void frmConnection::SaveBtn_Click()
{
    QPointer<frmConnection> self(this);
    SetBusyPointer(true);
    DisEnableBtns(false);
    // Save sends first and then waits, the reverse of Retrieve.
    SaveParamsToScanner(gParams);
    WaitWhileBusy(5000);
    if (!self)
        return;
    DisEnableBtns(true);
    SetBusyPointer(false);
}

void frmConnection::DefaultBtn_Click() { pageHost()->LoadScannerDefault(); }
