// Joining a scanner and leaving it: over the setup cable (a COM port) and
// over the network (TCP port 2001 with the scanner's login), the reader
// information and the firmware check.
//
// The connection page shows the state; these functions run the link, the
// shared state (gConnected, gConnectedIp, the revision flags) and the
// exchanges, and tell the page what to show through a ConnectionView. The
// page registers itself while it exists; without a page (the main window's
// reconnect after a reboot) a view that shows nothing stands in. Every step
// asks for the view afresh, so a page that goes away while an exchange waits
// is never touched again.
#pragma once

#include "model/paramset.h"

#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>
#include <optional>

class ConnectionView {
public:
    virtual ~ConnectionView() = default;
    // Captions: OpenBtn "&Close" (true) or "&Open Port"; ConnectBtn
    // "&Disconnect" (true) or "&Connect".
    virtual void SetSerialCaption(bool open) {}
    virtual void SetNetworkCaption(bool connected) {}
    virtual bool SerialCaptionOpen() const;
    virtual bool NetworkCaptionConnected() const;
    virtual void SetOpenBtnEnabled(bool enabled) {}
    virtual void SetBusyPointer(bool busy) {}
    // The page is the one the window shows (not one left hidden).
    virtual bool Shown() const { return false; }
    // The page's buttons on or off while an exchange runs.
    virtual void DisEnableBtns(bool enable) {}
    // Row of the list of known scanners, found by its address.
    virtual void SetRowStatus(const QString& ip, const QString& status) {}
    virtual void SetRowBold(const QString& ip, bool bold) {}
    virtual QString RowName(const QString& ip) const { return {}; }
    // The list's click handler (selection back on the connected row).
    virtual void ListClick() {}
    virtual void ShowScannerInfo(bool show) {}
    // The password dialog; "" when the user gave up (Cancel, close box,
    // OK on an empty box).
    virtual QString AskPassword() { return {}; }
    // The connect command: is the serial option chosen, and the page's
    // OpenBtn / ConnectBtn clicks. Without a page nothing is chosen or clicked.
    virtual bool SerialChosen() const { return false; }
    virtual void OpenBtnClick() {}
    virtual void ConnectBtnClick() {}
};

// The page's view while it exists; never null.
ConnectionView* connectionView();
void setConnectionView(ConnectionView* view); // nullptr: the silent view again

constexpr uint16_t kScannerTcpPort = 2001;
// The scanner's TCP port: kScannerTcpPort, unless a test set its own (so that
// each test's simulator listens on a free port).
uint16_t ScannerTcpPort();
void SetScannerTcpPortForTests(uint16_t port); // 0: the standard port again
constexpr int kConnectTimeoutMs = 1000;
constexpr int kComPortCount = 16;
// The login probe: a scanner with a password answers it "REQPASSWORD".
inline const QString kLoginProbe = QStringLiteral("SCANARMNAME=kfcjzhpcqhhimqwrsd");

// 0-based COM port index of a port text: the leading number behind the first
// "COM" (any case) minus one; 0 when that is no index 0 to 255. No value for
// a port past COM16 (the library has no such port).
std::optional<uint8_t> ComPortIndexFromText(const QString& text);

// The port text's open: DIAGENABLE=00, full retrieve, reader information.
void SerialConnect(const QString& portText);
// Closes the COM port; caption back to "&Open Port", information hidden.
void SerialClose();
// TCP to ip:ScannerTcpPort(), login, full retrieve, DIAGENABLE=00. rowPosition is the
// 1-based list position of the row (kept in gConnectedIpIndex).
void NetworkConnect(const QString& ip, int rowPosition);
// Closes the TCP connection whatever row is selected; the connected row (by
// its address) reads "Disconnected" and the caption "&Connect".
void NetworkDisconnect();

// The library told that the far end closed the link (the receive callback's
// close code): the connection counts as closed at once (gConnected ConnNone,
// an exchange under way ends), and the page shows it closed from the event
// loop, the transport released as by the page's own disconnect.
void LinkClosedByFarEnd();
// Registers LinkClosedByFarEnd as the link's close handler (commlink.h). The
// main window does it when it is created; so does a test that runs the link
// without the window.
void FollowLinkClosed();

// gFwRev40 (SCANARMREV of gParams 40 or more) and gFwRevKnown.
void UpdateFwRevFlags();

// The reader information rows: label and value from the set.
QList<QPair<QString, QString>> ScannerInfoRows(const ParamSet& set);
// True when the set's SCANARMREV is above the newest supported revision (42).
bool FirmwareNewerThanSupported(const ParamSet& set);
// Shows the firmware warning box.
void ShowFirmwareWarning();
