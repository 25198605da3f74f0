#include "connection/connectflow.h"

#include "common/dialogs.h"
#include "common/valuechecks.h"
#include "connection/commlink.h"
#include "connection/exchange.h"
#include "connection/retrieve.h"
#include "model/globals.h"
#include "model/numconv.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

uint16_t gTestTcpPort = 0; // 0: the standard port

ConnectionView gSilentView;
ConnectionView* gView = nullptr;

const QString kErrorTitle = QStringLiteral("Error");
constexpr double kNewestSupportedRev = 42;

void sendDiagOff() { SendCommand(QStringLiteral("DIAGENABLE"), QStringLiteral("00"), true); }

// The connected row's status cell is bold exactly while the network link stands.
void boldRule()
{
    if (!gConnectedIp.isEmpty())
        connectionView()->SetRowBold(gConnectedIp, gConnected == ConnNetwork);
}

// Asks for the password until the scanner takes it or the user gives up.
// The typed text goes to the scanner only: it is never shown, logged or kept.
void loginLoop()
{
    while (true) {
        QString typed = connectionView()->AskPassword();
        if (typed.isEmpty())
            return;
        const bool accepted = CheckPassword(typed);
        typed.fill(QLatin1Char(' '));
        if (accepted)
            return;
        MsgBox(QStringLiteral("Please reenter your password."), MsgButtons::Ok, MsgIcon::None,
               QStringLiteral("Bad Password"));
        if (gConnected != ConnNetwork)
            return; // the link went while the box was up: nothing left to log in to
    }
}

// Closes the TCP connection; when it was up (wasConnected) its row reads
// "Disconnected" and the reader information goes.
void closeNetwork(bool wasConnected)
{
    if (gCommLib.CloseConnection)
        gCommLib.CloseConnection();
    if (wasConnected) {
        if (!gConnectedIp.isEmpty())
            connectionView()->SetRowStatus(gConnectedIp, QStringLiteral("Disconnected"));
        gConnected = ConnNone;
        connectionView()->ListClick();
        connectionView()->ShowScannerInfo(false);
    }
    boldRule();
    connectionView()->SetNetworkCaption(false);
}

// The page shows a link the far end closed as closed, and the library lets
// the transport go. Nothing when a new connection was made meanwhile.
void showLinkClosed(int lost)
{
    if (gConnected != ConnNone)
        return;
    if (lost == ConnSerial)
        SerialClose();
    else
        closeNetwork(true);
}

// For the connect flows: the dump arrived whole and is the working set.
bool retrievedWhole()
{
    bool complete = false;
    return RetrieveAllFromScanner(&complete) && complete;
}

} // namespace

bool ConnectionView::SerialCaptionOpen() const { return gConnected == ConnSerial; }
bool ConnectionView::NetworkCaptionConnected() const { return gConnected == ConnNetwork; }

ConnectionView* connectionView() { return gView ? gView : &gSilentView; }
void setConnectionView(ConnectionView* view) { gView = view; }

std::optional<uint8_t> ComPortIndexFromText(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1String("COM"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return uint8_t(0);
    const double n = LeadingNumber(text.mid(at + 3)) - 1;
    if (n >= kComPortCount)
        return std::nullopt;
    if (!(n >= 0 && n <= 255))
        return uint8_t(0);
    return uint8_t(n);
}

void UpdateFwRevFlags()
{
    gFwRev40 = LeadingNumber(GetParamValue(QStringLiteral("SCANARMREV"), gParams)) >= 40;
    gFwRevKnown = true;
}

void SerialClose()
{
    if (gCommLib.CloseComPort)
        gCommLib.CloseComPort();
    gConnected = ConnNone;
    connectionView()->SetSerialCaption(false);
    connectionView()->SetOpenBtnEnabled(true);
    connectionView()->ShowScannerInfo(false);
}

void SerialConnect(const QString& portText)
{
    if (gConnected == ConnNetwork) {
        NetworkDisconnect();
        connectionView()->SetNetworkCaption(false);
    }
    connectionView()->SetBusyPointer(true);
    connectionView()->SetOpenBtnEnabled(false);

    auto fail = [] {
        SerialClose();
        connectionView()->SetBusyPointer(false);
    };

    const std::optional<uint8_t> index = ComPortIndexFromText(portText);
    bool opened = false;
    if (index && gCommLib.OpenComPort) {
        if (gCommLib.CloseComPort)
            gCommLib.CloseComPort();
        opened = gCommLib.OpenComPort(*index, 3, 0, 8, 0) != 0; // 57600 baud, no parity, 8 bits, 1 stop
    }
    if (!opened) {
        MsgBox(portText + QStringLiteral(" is used by other application or may not exist."), MsgButtons::Ok,
               MsgIcon::Critical, kErrorTitle);
        fail();
        return;
    }

    NetworkDisconnect();
    gConnected = ConnSerial;
    gLinkState = LinkIdle;

    if (!SendCommand(QStringLiteral("DIAGENABLE"), QStringLiteral("00"), true)) {
        // Acknowledged but never answered: the exchange said nothing.
        if (LastExchangeUnanswered())
            MsgBox(QStringLiteral("The Ovrin on ") + portText
                       + QStringLiteral(" did not answer.  Check the setup cable, the COM port chosen and that the "
                                        "Ovrin is powered on."),
                   MsgButtons::Ok, MsgIcon::Critical, kErrorTitle);
        fail();
        return;
    }
    WaitWhileBusy(1000);
    // A dump that did not complete leaves an older set: nothing of it may
    // pass for this scanner's.
    if (!retrievedWhole()) {
        fail();
        return;
    }
    if (gConnected == ConnSerial) {
        WaitWhileBusy(5000);
        connectionView()->ShowScannerInfo(gConnected == ConnSerial);
        // The clock tick may have closed the port during the wait.
        connectionView()->SetSerialCaption(gConnected == ConnSerial);
        if (gConnected == ConnSerial)
            gComPortIndex = *index;
    } else {
        connectionView()->SetSerialCaption(false);
        sendDiagOff();
        MsgBox(QStringLiteral("Reader failed to respond."), MsgButtons::Ok, MsgIcon::Critical, kErrorTitle);
    }
    UpdateFwRevFlags();
    connectionView()->SetOpenBtnEnabled(true);
    connectionView()->SetBusyPointer(false);
}

void NetworkDisconnect() { closeNetwork(gConnected == ConnNetwork); }

void LinkClosedByFarEnd()
{
    const int lost = gConnected;
    if (lost != ConnSerial && lost != ConnNetwork)
        return;
    gConnected = ConnNone;
    EndExchangeOnLostLink();
    // Not from inside the library's notification: the page follows from the
    // event loop (a wait under way runs it too).
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [lost] { showLinkClosed(lost); }, Qt::QueuedConnection);
}

void FollowLinkClosed() { SetLinkClosedHandler(&LinkClosedByFarEnd); }

uint16_t ScannerTcpPort() { return gTestTcpPort ? gTestTcpPort : kScannerTcpPort; }
void SetScannerTcpPortForTests(uint16_t port) { gTestTcpPort = port; }

void NetworkConnect(const QString& ip, int rowPosition)
{
    if (gConnected == ConnSerial)
        SerialClose();
    connectionView()->DisEnableBtns(false);
    connectionView()->SetBusyPointer(true);

    if (gCommLib.CloseConnection)
        gCommLib.CloseConnection();
    gConnectedIpIndex = rowPosition;
    gConnectedIp = ip;

    const QByteArray host = ip.toLatin1();
    const bool opened = !BreaksCommandLine(ip) && gCommLib.OpenConnection
                        && gCommLib.OpenConnection(host.constData(), ScannerTcpPort(), kConnectTimeoutMs) != 0;
    if (!opened) {
        MsgBox(QStringLiteral("Connect to ") + connectionView()->RowName(ip) + QStringLiteral("(") + ip + QStringLiteral(") failed."),
               MsgButtons::Ok, MsgIcon::Critical, kErrorTitle);
        connectionView()->SetRowStatus(ip, QStringLiteral("Time out"));
    } else {
        connectionView()->SetRowStatus(ip, QStringLiteral("Connecting ...."));
        gConnected = ConnNetwork;
        if (gCommLib.CloseComPort)
            gCommLib.CloseComPort(); // a COM port the library may still hold
        WaitWhileBusy(1000);

        if (!CheckPassword(kLoginProbe))
            loginLoop();

        if (gConnected != ConnNetwork || !retrievedWhole()) {
            NetworkDisconnect();
            connectionView()->SetRowStatus(ip, QStringLiteral("Disconnected"));
            connectionView()->DisEnableBtns(true);
            connectionView()->SetBusyPointer(false);
            return;
        }
        connectionView()->ListClick();
        connectionView()->ShowScannerInfo(gConnected == ConnNetwork);
        sendDiagOff();
        // The caption says connected only while the link really stands.
        connectionView()->SetNetworkCaption(gConnected == ConnNetwork);
        if (gConnected == ConnNetwork)
            connectionView()->SetRowStatus(ip, QStringLiteral("Connected"));
        else
            connectionView()->SetRowStatus(ip, QStringLiteral("Disconnected"));
    }
    boldRule();
    UpdateFwRevFlags();
    WaitWhileBusy(5000);
    connectionView()->DisEnableBtns(true);
    connectionView()->SetBusyPointer(false);
}

QList<QPair<QString, QString>> ScannerInfoRows(const ParamSet& set)
{
    static const char* const rows[][2] = {
        {"Reader model", "scanmodel"},
        {"Reader name", "Scanname"},
        {"Ovrin software name", "Scanarmname"},
        {"Ovrin software revision", "Scanarmrev"},
        {"Decode software name", "Scandspname"},
        {"Decode software revision", "Scandsprev"},
        {"Expansion card", "Scanexpand"},
    };
    QList<QPair<QString, QString>> out;
    for (const auto& r : rows)
        out.append({QString::fromLatin1(r[0]), GetParamValue(QString::fromLatin1(r[1]), set)});
    return out;
}

bool FirmwareNewerThanSupported(const ParamSet& set)
{
    return LeadingNumber(GetParamValue(QStringLiteral("SCANARMREV"), set)) > kNewestSupportedRev;
}

void ShowFirmwareWarning()
{
    MsgBox(QStringLiteral("This Ovrin has a newer version of firmware than supported by this version of Ovrin "
                          "Quorin.  It is recommended that you contact Velbrook for the latest version of the "
                          "Ovrin Quorin software."),
           MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Ovrin Firmware Incompatibility"));
}
