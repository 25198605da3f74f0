/*
 * Binds the communication library at run time. InitCommLink loads it by full path, resolves its
 * eight exports into gCommLib, registers CommCallback with the shared receive buffer gRxBuf, then
 * resets the link globals; no gCommLib pointer may be called before that succeeds. CommCallback
 * receives the library's codes and, for a data frame, checks and splits it with ParseRxFrame
 * before DispatchRxFrame. CloseCommLink closes the port and the connection, then unloads.
 */
#include "connection/commlink.h"

#include "common/dialogs.h"
#include "model/globals.h"
#include "connection/rxstate.h"

#include <QLibrary>
#include <memory>

CommLibApi gCommLib;
uint8_t gRxBuf[kRxBufSize];

namespace {

std::unique_ptr<QLibrary> gLib;
QString gLibPathOverride;
LinkClosedHandler gLinkClosedHandler = nullptr;

constexpr uint8_t STX = 0x02;
constexpr uint8_t ETX = 0x03;
constexpr uint8_t ACK = 0x06;
constexpr uint8_t NAK = 0x15;
constexpr int kScanLimit = 256; // a frame is looked for in the first 256 bytes only

void unloadLibrary()
{
    // The function pointers are cleared before unloading, so none is left pointing into a released
    // library.
    gCommLib = CommLibApi{};
    if (gLib) {
        gLib->unload();
        gLib.reset();
    }
}

template <typename T>
bool resolve(const char* name, T& slot)
{
    slot = reinterpret_cast<T>(gLib->resolve(name));
    return slot != nullptr;
}

} // namespace

void SetCommLibPath(const QString& path) { gLibPathOverride = path; }

void SetLinkClosedHandler(LinkClosedHandler handler) { gLinkClosedHandler = handler; }

QString CommLibPath()
{
    // An empty override means the default file in gAppDir.
    return gLibPathOverride.isEmpty() ? gAppDir + kCommLibFileName : gLibPathOverride;
}

bool CommLinkLoaded() { return gLib && gCommLib.loaded(); }

bool CheckCommLibExports()
{
    if (!gLib || !gLib->isLoaded())
        return false;
    CommLibApi api;
    // Looked up in this order; the first one missing ends the check.
    const bool ok = resolve("Dll_OpenConnection", api.OpenConnection)
                    && resolve("Dll_CloseConnection", api.CloseConnection)
                    && resolve("Dll_InitDllObjs", api.InitDllObjs)
                    && resolve("Dll_SendString", api.SendString)
                    && resolve("Dll_SendPkg", api.SendPkg)
                    && resolve("Dll_OpenComPort", api.OpenComPort)
                    && resolve("Dll_CloseComPort", api.CloseComPort)
                    && resolve("Dll_ChkAvailbleCom", api.ChkAvailbleCom);
    if (ok)
        gCommLib = api;
    return ok;
}

bool InitCommLink()
{
    gComPortIndex = 0;
    // Closing first also clears gCommLib, so a failed reload leaves CommLinkLoaded false.
    if (gLib)
        CloseCommLink(); // a second binding starts from scratch

    // Loaded by its full path beside the program, never through the search
    // path, so another library of the same name cannot stand in for it.
    gLib = std::make_unique<QLibrary>(CommLibPath());
    if (!gLib->load()) {
        gLib.reset();
        return false;
    }
    if (!CheckCommLibExports()) {
        unloadLibrary();
        return false;
    }
    if (gCommLib.InitDllObjs(&CommCallback, &gRxBuf[0], kRxBufSize - 1) == 0) {
        MsgBox(QStringLiteral("Failed to set callback function pointer."), MsgButtons::Ok, MsgIcon::Critical,
               QStringLiteral("Error"));
        unloadLibrary();
        return false;
    }
    // Link state is reset only once the library is bound and the callback registered.
    gConnected = ConnNone;
    gLinkState = LinkIdle;
    gReplyTimedOut = false;
    gDumpTimedOut = false;
    gSaveInProgress = false;
    gPendingMultiCmd.clear();
    gConnectionMode = 2;
    gMsgMonitorSource = 0;
    gConnectedIpIndex = 1;
    return true;
}

void CloseCommLink()
{
    if (!gLib)
        return;
    if (gCommLib.CloseComPort)
        gCommLib.CloseComPort();
    if (gCommLib.CloseConnection)
        gCommLib.CloseConnection();
    unloadLibrary();
}

uint8_t HexPairToByte(uint8_t hi, uint8_t lo)
{
    // Lowercase or other characters read as 0: 'A','4' gives 0xA4, but 'a','4' gives 0x04.
    auto digit = [](uint8_t c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return 0;
    };
    return uint8_t(digit(hi) * 16 + digit(lo));
}

bool ParseRxFrame(QString& name, QString& value)
{
    name.clear();
    value.clear();

    // s: the bytes from index 0 up to the first NUL at index 1 or later.
    int len = -1;
    // Starts at 1, so a NUL in byte 0 does not end the text; no NUL in the first 256 bytes rejects
    // the frame.
    for (int i = 1; i < kScanLimit; ++i) {
        if (gRxBuf[i] == 0) {
            len = i;
            break;
        }
    }
    if (len < 0 || len < 7)
        return false;
    const uint8_t* s = gRxBuf;

    // 0-based indices from here on.
    int p = -1;
    for (int i = 0; i < len; ++i) {
        if (s[i] == STX) {
            p = i;
            break;
        }
    }
    if (p < 0)
        return false;
    int e = -1;
    // Layout: STX at p, four header bytes, payload from p + 5, two checksum digits, then ETX at e.
    // e = p + 7 is the shortest frame, with an empty payload.
    for (int i = p + 5; i < len; ++i) {
        if (s[i] == ETX) {
            e = i;
            break;
        }
    }
    // The payload starts at p + 5; the checksum digits stand at e - 2, e - 1.
    if (e < 0 || e < p + 7)
        return false;
    uint8_t x = 0;
    // The checksum XORs every byte after STX through the payload's end, header bytes included.
    for (int i = p + 1; i <= e - 3; ++i)
        x ^= s[i];
    if (HexPairToByte(s[e - 2], s[e - 1]) != x)
        return false;

    auto text = [&](int from, int to) { // inclusive range, one character per byte
        QString out;
        for (int i = from; i <= to; ++i)
            out += QChar(char16_t(s[i]));
        return out;
    };
    int q = -1;
    for (int i = p + 5; i <= e - 3; ++i) {
        if (s[i] == '=') {
            q = i;
            break;
        }
    }
    // Without '=', the whole payload is the name and value stays empty. The first '=' splits the
    // two, and any later ones stay in the value.
    if (q < 0) {
        name = text(p + 5, e - 3);
    } else {
        name = text(p + 5, q - 1);
        value = text(q + 1, e - 3);
    }
    return true;
}

extern "C" void CommCallback(int32_t code)
{
    if (code == TESSWAY_LINK_CLOSED) {
        if (gLinkClosedHandler)
            gLinkClosedHandler();
        return;
    }
    if (code == 0) {
        gAckStatus = AckTimeout;
        return;
    }
    if (code == 1) {
        const uint8_t b = gRxBuf[0];
        // Code 1: gRxBuf[0] holds the reply byte, and anything but ACK or NAK is AckOther.
        gAckStatus = b == ACK ? AckOk : (b == NAK ? AckNak : AckOther);
        return;
    }
    // Any other code: the first 256 bytes must reach ETX before a NUL; if neither appears, the
    // call does nothing.
    for (int i = 0; i < kScanLimit; ++i) {
        if (gRxBuf[i] == ETX) {
            QString name, value;
            if (ParseRxFrame(name, value))
                DispatchRxFrame(name, value);
            return;
        }
        if (gRxBuf[i] == 0) {
            AbandonMultiLineReply(); // a frame with a NUL inside: the exchange is abandoned
            return;
        }
    }
}
