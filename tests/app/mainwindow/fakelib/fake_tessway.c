/* A stand-in for Tessway used by the start-up tests: all eight exports (or
 * all but one), an init that can refuse, and a log of the calls made. */
#include <tessway/tessway.h>

#include <stdio.h>
#include <stdlib.h>

/* Calls are appended to the file named by FAKE_TESSWAY_LOG (when set), so the
 * log outlives the library being unloaded. */
static void note(const char* what)
{
    const char* path = getenv("FAKE_TESSWAY_LOG");
    if (!path || !*path)
        return;
    FILE* f = fopen(path, "a");
    if (!f)
        return;
    fprintf(f, "%s;", what);
    fclose(f);
}

uint8_t Dll_OpenConnection(const char* host, uint32_t port, int32_t timeoutMs)
{
    (void)host; (void)port; (void)timeoutMs;
    note("OpenConnection");
    return 0;
}
void Dll_CloseConnection(void) { note("CloseConnection"); }
uint8_t Dll_InitDllObjs(ReceiveCallback callback, uint8_t* buffer, uint32_t size)
{
    (void)callback; (void)buffer; (void)size;
    note("InitDllObjs");
#ifdef FAKE_VARIANT_initfails
    return 0;
#else
    return callback != 0 && buffer != 0 && size == 32767;
#endif
}
uint8_t Dll_SendString(const uint8_t* data, uint8_t length)
{
    (void)data; (void)length;
    return 0;
}
#ifndef FAKE_VARIANT_noexport
uint8_t Dll_SendPkg(const char* payload, uint8_t length, uint8_t type)
{
    (void)payload; (void)length; (void)type;
    note("SendPkg");
    return 0;
}
#endif
uint8_t Dll_OpenComPort(uint8_t port, uint8_t baud, uint8_t parity, uint8_t dataBits, uint8_t stop)
{
    (void)port; (void)baud; (void)parity; (void)dataBits; (void)stop;
    return 0;
}
uint8_t Dll_CloseComPort(void)
{
    note("CloseComPort");
    return 1;
}
uint8_t Dll_ChkAvailbleCom(uint8_t* flags, uint8_t count)
{
    (void)flags; (void)count;
    return 0;
}
