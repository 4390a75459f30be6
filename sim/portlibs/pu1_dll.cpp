#include "sim/portlibs/entry_points.h"

namespace {
const sim::Pu1EntryPoints* g_script;
}

#define EXPORT extern "C" __declspec(dllexport)

EXPORT void Attach(const sim::Pu1EntryPoints* script) {
    g_script = script;
}

EXPORT HANDLE puOpenW(const wchar_t* printerName, DWORD flags) {
    return g_script->open(printerName, flags);
}

EXPORT BOOL puClose(HANDLE port) {
    return g_script->close(port);
}

EXPORT BOOL puDeviceID(HANDLE port, char* buffer, DWORD size, DWORD* count) {
    return g_script->deviceId(port, buffer, size, count);
}

EXPORT BOOL puWrite(HANDLE port, const char* bytes, DWORD count, DWORD* written, DWORD timeoutMs) {
    return g_script->write(port, bytes, count, written, timeoutMs);
}

EXPORT BOOL puRead(HANDLE port, char* buffer, DWORD size, DWORD* count, DWORD timeoutMs) {
    return g_script->read(port, buffer, size, count, timeoutMs);
}

EXPORT void puRefreshPort() {}

EXPORT BOOL puInputPrime(HANDLE port) {
    return g_script->inputPrime(port);
}
