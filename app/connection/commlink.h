// Binding of the Tessway command link and the program's receive callback.
//
// InitCommLink loads libTessway.so from the program folder, binds its eight
// exports into gCommLib and registers CommCallback with the receive buffer
// gRxBuf. Everything runs on the GUI thread; the callback is called from
// the library's timer or socket notification inside our own event loop.
#pragma once

#include <tessway/tessway.h>

#include <QString>
#include <cstdint>

// The eight exports, bound by name. All null while the library is not loaded.
struct CommLibApi {
    Dll_OpenConnection_t OpenConnection = nullptr;
    Dll_CloseConnection_t CloseConnection = nullptr;
    Dll_InitDllObjs_t InitDllObjs = nullptr;
    Dll_SendString_t SendString = nullptr;
    Dll_SendPkg_t SendPkg = nullptr;
    Dll_OpenComPort_t OpenComPort = nullptr;
    Dll_CloseComPort_t CloseComPort = nullptr;
    Dll_ChkAvailbleCom_t ChkAvailbleCom = nullptr;

    bool loaded() const { return InitDllObjs != nullptr; }
};
extern CommLibApi gCommLib;

// Receive buffer lent to the library: 32768 bytes, handed over with the size
// 32767 so the NUL written behind an ETX at the last index still fits.
constexpr int kRxBufSize = 32768;
extern uint8_t gRxBuf[kRxBufSize];

// The library's file name as the program looks for it beside itself.
inline const QString kCommLibFileName = QStringLiteral("libTessway.so");

// Where InitCommLink looks for the library. Defaults to gAppDir +
// kCommLibFileName; tests point it elsewhere. Empty path: the default.
void SetCommLibPath(const QString& path);
QString CommLibPath();

// Loads and binds the library; false (silently, except for the callback
// refusal box) when it cannot be used. Resets the link globals on success.
bool InitCommLink();
// True when all eight exports are present in the loaded library.
bool CheckCommLibExports();
// Closes the COM port and the TCP connection and unloads the library.
void CloseCommLink();
// True while the library is loaded and bound.
bool CommLinkLoaded();

// The ReceiveCallback registered with Dll_InitDllObjs.
extern "C" void CommCallback(int32_t code);

// Called by CommCallback when the library tells that the far end closed the
// link (its close code). The connect flow registers its handler; none (the
// default, or nullptr) lets the notice go.
using LinkClosedHandler = void (*)();
void SetLinkClosedHandler(LinkClosedHandler handler);

// Checks the frame held in gRxBuf and splits its payload at the first "=".
bool ParseRxFrame(QString& name, QString& value);
// "0"-"9" and "A"-"F" give 0-15, anything else 0; result hi * 16 + lo.
uint8_t HexPairToByte(uint8_t hi, uint8_t lo);
