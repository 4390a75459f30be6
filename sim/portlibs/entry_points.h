#pragma once

// The stand-ins for the maker's port libraries are real DLLs that do nothing themselves: each entry point calls its
// member of the table that was given to the DLL's "Attach".

#include <windows.h>

#include <cstdint>
#include <functional>

namespace sim {

// zorzqu1.dll
struct Pu1EntryPoints {
    std::function<HANDLE(const wchar_t* printerName, DWORD flags)> open;
    std::function<BOOL(HANDLE port)> close;
    std::function<BOOL(HANDLE port, char* buffer, DWORD size, DWORD* count)> deviceId;
    std::function<BOOL(HANDLE port, const char* bytes, DWORD count, DWORD* written, DWORD timeoutMs)> write;
    std::function<BOOL(HANDLE port, char* buffer, DWORD size, DWORD* count, DWORD timeoutMs)> read;
    std::function<BOOL(HANDLE port)> inputPrime;
};

// zorzqu2.dll and zorzqu3.dll
struct SessionEntryPoints {
    using SetText = std::function<int32_t(void* session, const wchar_t* text)>;

    std::function<void*()> open;
    std::function<int32_t(void* session)> close;
    std::function<int32_t(void* session, int32_t type)> setInterface;
    SetText setPrinterName;
    SetText setAddress;
    SetText setUrl;
    std::function<int32_t(void* session, int32_t type, uint32_t value)> setTimeout;
    std::function<int32_t(void* session, const char* bytes, uint32_t count, uint32_t more)> write;
    std::function<int32_t(void* session, char* buffer, uint32_t* size, uint32_t* more)> read;
};

}  // namespace sim
