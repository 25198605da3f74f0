// The eight exports of Tessway.
#include "link.h"

#include "ovrin/comport_rule.h"

#include <QSerialPort>

using namespace tessway;

namespace {

// COM1 to COM16; it also caps how many flags Dll_ChkAvailbleCom writes.
constexpr int kPortCount = 16;
// Sizes of the baud, parity and stop-bit tables; an index at or past its count is refused.
constexpr int kBaudCount = 5;
constexpr int kParityCount = 3;
constexpr int kStopCount = 2;

// Only the low four bits are used, giving a lowercase digit: 0xC8 gives 'c' from v >> 4 and '8'
// from v.
char hexDigit(unsigned v)
{
    return "0123456789abcdef"[v & 0xF];
}

void sendRaw(LinkApp& app, const uint8_t* data, int length)
{
    // With LinkNone nothing is written; both send exports refuse that case before calling.
    if (app.linkMode() == LinkTcp)
        app.socket()->send(data, length);
    else if (app.linkMode() == LinkSerial)
        app.serial()->write(data, length);
}

} // namespace

extern "C" {

TESSWAY_API uint8_t Dll_InitDllObjs(ReceiveCallback callback, uint8_t* buffer, uint32_t size)
{
    return LinkApp::instance().initObjects(callback, buffer, size);
}

TESSWAY_API uint8_t Dll_OpenConnection(const char* host, uint32_t port, int32_t timeoutMs)
{
    LinkApp& app = LinkApp::instance();
    if (!app.ready())
        return 0;
    return app.socket()->openConnection(host, port, timeoutMs);
}

TESSWAY_API void Dll_CloseConnection(void)
{
    LinkApp& app = LinkApp::instance();
    if (app.socket())
        app.socket()->closeConnection();
}

TESSWAY_API uint8_t Dll_SendPkg(const char* payload, uint8_t length, uint8_t type)
{
    LinkApp& app = LinkApp::instance();
    // At kMaxPayload the frame is 248 + 8 = 256 bytes plus the NUL, which is exactly the 257-byte
    // transmit buffer.
    if (!app.ready() || length > kMaxPayload)
        return 0;
    if (app.linkMode() != LinkTcp && app.linkMode() != LinkSerial)
        return 0;
    if (!payload && length > 0)
        return 0;

    // Frame: STX, length and type as two hex digits each, payload, XOR of those four digits and
    // the payload as two hex digits, ETX. Length 0 and type 0x01 give x = '0'^'0'^'0'^'1' = 0x01,
    // so "01" follows and the frame is 8 bytes.
    uint8_t* f = app.txBuffer();
    f[0] = STX;
    f[1] = uint8_t(hexDigit(length >> 4));
    f[2] = uint8_t(hexDigit(length));
    f[3] = uint8_t(hexDigit(type >> 4));
    f[4] = uint8_t(hexDigit(type));
    uint8_t x = f[1] ^ f[2] ^ f[3] ^ f[4];
    for (int i = 0; i < length; ++i) {
        f[5 + i] = uint8_t(payload[i]);
        x ^= f[5 + i];
    }
    f[5 + length] = uint8_t(hexDigit(x >> 4));
    f[6 + length] = uint8_t(hexDigit(x));
    f[7 + length] = ETX;
    f[8 + length] = 0; // never sent
    sendRaw(app, f, length + 8);
    // Restarting the timer leaves one reply outstanding; if it fails to start, the bytes are
    // already sent yet 0 is returned.
    return app.startReplyTimer() ? 1 : 0;
}

TESSWAY_API uint8_t Dll_SendString(const uint8_t* data, uint8_t length)
{
    LinkApp& app = LinkApp::instance();
    if (!app.ready())
        return 0;
    if (app.linkMode() != LinkTcp && app.linkMode() != LinkSerial)
        return 0;
    if (!data && length > 0)
        return 0;
    // Raw bytes: no framing and no reply timer.
    sendRaw(app, data, length);
    return 1;
}

TESSWAY_API uint8_t Dll_OpenComPort(uint8_t port, uint8_t baud, uint8_t parity, uint8_t dataBits, uint8_t stop)
{
    LinkApp& app = LinkApp::instance();
    if (!app.ready())
        return 0;
    // Indices outside their tables are refused before anything is touched.
    // Data bits are no index: a count the line cannot take is reported as
    // refused line settings by the open, which goes on.
    if (port >= kPortCount || baud >= kBaudCount || parity >= kParityCount || stop >= kStopCount)
        return 0;
    // Index 0 is COM1, so port 15 becomes COM16, read from OVRIN_COM16 or else /dev/ttyS15.
    return app.serial()->open(ovrin::comPortDevicePath(port + 1), baud, parity, dataBits, stop) ? 1 : 0;
}

TESSWAY_API uint8_t Dll_CloseComPort(void)
{
    LinkApp& app = LinkApp::instance();
    if (!app.serial())
        return 0;
    return app.serial()->close() ? 1 : 0;
}

TESSWAY_API uint8_t Dll_ChkAvailbleCom(uint8_t* flags, uint8_t count)
{
    if (!flags || count == 0)
        return 0;
    LinkApp& app = LinkApp::instance();
    const int n = qMin<int>(count, kPortCount);
    const QString held = (app.serial() && app.serial()->isOpen()) ? app.serial()->device() : QString();
    for (int i = 0; i < n; ++i) {
        const QString device = ovrin::comPortDevicePath(i + 1);
        // The device the library holds open is flagged 0 without being opened a second time.
        if (!held.isEmpty() && device == held) {
            flags[i] = 0;
            continue;
        }
        QSerialPort probe;
        probe.setPortName(device);
        flags[i] = probe.open(QIODevice::ReadWrite) ? 1 : 0;
        if (probe.isOpen())
            probe.close();
    }
    // Succeeds even when no port could be opened; flags past the 16th are left untouched.
    return 1;
}

} // extern "C"
