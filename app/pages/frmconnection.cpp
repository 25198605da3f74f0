#include "pages/frmconnection.h"

#include "connection/commlink.h"
#include "model/globals.h"

frmConnection::frmConnection(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmConnection"), QStringLiteral("Connect"), parent, false,
                      UnloadPolicy::NoValues)
{
}

void frmConnection::DisConnectBtn()
{
    if (gConnected == ConnNetwork && gCommLib.CloseConnection)
        gCommLib.CloseConnection();
    if (gConnected == ConnNetwork)
        gConnected = ConnNone;
}

void frmConnection::CloseSerial()
{
    if (gConnected == ConnSerial && gCommLib.CloseComPort)
        gCommLib.CloseComPort();
    if (gConnected == ConnSerial)
        gConnected = ConnNone;
}
