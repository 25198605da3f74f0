#include "connection/scancmd.h"

#include "connection/connectflow.h"
#include "connection/connectionevents.h"
#include "connection/exchange.h"
#include "model/globals.h"

void ScanCmd(const QString& cmd, int16_t& status)
{
    status = ScanCmdOk;
    gRxSet.Names[0].clear();
    gRxSet.Values[0].clear();
    gRxSet.Count = 0;

    if (!SendCommand(cmd, QString(), false)) {
        status = ScanCmdFailed;
        return;
    }
    // A multi-line reply ends by itself, by the dump timer or with the link.
    PumpUntil([] { return gLinkState == LinkIdle; });
    TellLinkLost();

    if (gRxSet.Names[0].isEmpty()) {
        status = ScanCmdFailed;
        return;
    }
    QString v0 = gRxSet.Values[0];
    while (v0.startsWith(QLatin1Char(' ')))
        v0.remove(0, 1);
    while (v0.endsWith(QLatin1Char(' ')))
        v0.chop(1);
    gRxSet.Values[0] = v0;
    const QString& v = gRxSet.Values[0];
    if (v == QLatin1String("OK"))
        status = ScanCmdOk;
    else if (v == QLatin1String("REBOOT"))
        status = ScanCmdReboot;
    else
        status = ScanCmdFailed;
}

void Setup_Reconnect()
{
    // The window points the user at the connection again; the shown page
    // stays as it is.
    TellConnectionEvent(ConnectionEvent::ReconnectNeeded);
    // The connection page, when it exists, shows the link going down; without
    // it the state alone tells what is open.
    ConnectionView* view = connectionView();
    if (view->NetworkCaptionConnected() || gConnected == ConnNetwork)
        NetworkDisconnect();
    if (view->SerialCaptionOpen() || gConnected == ConnSerial)
        SerialClose();
    gConnected = ConnNone;
}
