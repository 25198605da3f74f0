// Tessway: the command link to an Ovrin scanner.
//
// Eight plain C exports. Every call runs on the caller's thread; timers and
// socket/serial notifications are delivered by the caller's Qt event loop, and
// the callback runs synchronously from there. Results are one byte, nonzero
// for success.
//
// Delivery: the callback is never re-entered with received bytes. Bytes that
// arrive while it runs (also while it runs a nested event loop, a message
// box) are fed to the receive assembly after it returns, in order; the reply
// timer can still report code 0 from a nested loop. Neither a send nor a
// close calls the callback: bytes that come in while either waits for the
// serial output follow from the caller's loop.
//
// Dll_OpenConnection blocks for the connect (at most the time-out, at least
// 1000 ms; a refused connection returns at once): it dispatches no event of
// the caller, not even paint, and the library reports nothing; afterwards what
// waited follows from the caller's loop.
//
// Tests may shorten the 2000-ms reply timer with the environment variable
// TESSWAY_REPLY_TIMEOUT_MS (milliseconds, read by Dll_InitDllObjs).
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(TESSWAY_BUILDING)
#  define TESSWAY_API __attribute__((visibility("default")))
#else
#  define TESSWAY_API
#endif

// code 0: the 2000-ms reply timer ran out; 1: an ACK/NAK byte (buffer[0]);
// n >= 2: a frame of n bytes ending in ETX is in the buffer, NUL behind it;
// TESSWAY_LINK_CLOSED (-1): the far end closed the active link (see below).
typedef void (*ReceiveCallback)(int32_t code);

// The far end went away: the TCP peer closed or reset the connection, or the
// serial device of the open COM port vanished (a USB adapter pulled out, the
// other side of a pty closed). Reported once, after every byte that came
// before the close has been handed over, and only for the transport that
// carried the active link. Byte 0 of the buffer is 0 (so a caller that knows
// only codes 0, 1 and n >= 2 sees an empty frame). From then on the link
// counts as closed: a running reply timer is stopped, Dll_SendPkg and
// Dll_SendString refuse with 0 until a transport is opened again. The caller
// still closes the transport as usual (Dll_CloseConnection, Dll_CloseComPort).
#define TESSWAY_LINK_CLOSED (-1)

TESSWAY_API uint8_t Dll_OpenConnection(const char* host, uint32_t port, int32_t timeoutMs);
TESSWAY_API void    Dll_CloseConnection(void);
// size >= 257 (the longest frame and its NUL); the buffer holds size + 1 bytes.
// A second call closes whatever is open and starts afresh.
TESSWAY_API uint8_t Dll_InitDllObjs(ReceiveCallback callback, uint8_t* buffer, uint32_t size);
TESSWAY_API uint8_t Dll_SendString(const uint8_t* data, uint8_t length);
TESSWAY_API uint8_t Dll_SendPkg(const char* payload, uint8_t length, uint8_t type);
// port 0-15 (COM1-COM16, device path by ovrin::comPortDevicePath); baud 0-4
// (9600, 19200, 38400, 57600, 115200); parity 0 none, 1 even, 2 odd; stop 0
// one, 1 two; an index outside is refused with 0. Data bits the line cannot
// take (outside 5-8) give the "SetCommState()" error box; the open goes on.
TESSWAY_API uint8_t Dll_OpenComPort(uint8_t port, uint8_t baud, uint8_t parity, uint8_t dataBits, uint8_t stop);
// Sends go to the transport opened last. Closing a transport, or failing to
// open it, ends the active link only when that transport carried it: a COM
// port closed (or failing to open) leaves an active TCP connection alone, and
// a TCP close or failed connect leaves an active COM port alone.
TESSWAY_API uint8_t Dll_CloseComPort(void);
TESSWAY_API uint8_t Dll_ChkAvailbleCom(uint8_t* flags, uint8_t count);

// Pointer types for binding by name.
typedef uint8_t (*Dll_OpenConnection_t)(const char*, uint32_t, int32_t);
typedef void    (*Dll_CloseConnection_t)(void);
typedef uint8_t (*Dll_InitDllObjs_t)(ReceiveCallback, uint8_t*, uint32_t);
typedef uint8_t (*Dll_SendString_t)(const uint8_t*, uint8_t);
typedef uint8_t (*Dll_SendPkg_t)(const char*, uint8_t, uint8_t);
typedef uint8_t (*Dll_OpenComPort_t)(uint8_t, uint8_t, uint8_t, uint8_t, uint8_t);
typedef uint8_t (*Dll_CloseComPort_t)(void);
typedef uint8_t (*Dll_ChkAvailbleCom_t)(uint8_t*, uint8_t);

#ifdef __cplusplus
}
#endif
