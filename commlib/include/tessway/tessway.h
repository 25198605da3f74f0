// Tessway: the command link to an Ovrin scanner.
//
// Eight plain C exports. Every call runs on the caller's thread; timers and
// socket/serial notifications are delivered by the caller's Qt event loop, and
// the callback runs synchronously from there. Results are one byte, nonzero
// for success.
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
// n >= 2: a frame of n bytes ending in ETX is in the buffer, NUL behind it.
typedef void (*ReceiveCallback)(int32_t code);

TESSWAY_API uint8_t Dll_OpenConnection(const char* host, uint32_t port, int32_t timeoutMs);
TESSWAY_API void    Dll_CloseConnection(void);
TESSWAY_API uint8_t Dll_InitDllObjs(ReceiveCallback callback, uint8_t* buffer, uint32_t size);
TESSWAY_API uint8_t Dll_SendString(const uint8_t* data, uint8_t length);
TESSWAY_API uint8_t Dll_SendPkg(const char* payload, uint8_t length, uint8_t type);
TESSWAY_API uint8_t Dll_OpenComPort(uint8_t port, uint8_t baud, uint8_t parity, uint8_t dataBits, uint8_t stop);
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
