#include "sc/spooler/printer_facts.h"

#include <new>
#include <string>

#include "base/printer.h"
#include "base/text.h"
#include "base/windows_version.h"
#include "sc/text/heap_string.h"

namespace zorsc::sc {
namespace {

// Asks `read(buffer, size, &needed)` for its size, then fills a block of the library's heap with `spare` zero bytes
// behind it. `read` gives an error code, `tooSmall` while it lacks room.
template <typename Read>
BYTE* ReadToHeap(DWORD tooSmall, size_t spare, Read read) {
    DWORD size = 0;
    if (read(nullptr, 0, &size) != tooSmall || size == 0) return nullptr;
    HeapPtr<BYTE> block(new (std::nothrow) BYTE[size + spare]());
    return block && read(block.get(), size, &size) == ERROR_SUCCESS ? block.release() : nullptr;
}

// With client-side rendering the spooler gives a connection an internal name, which only its published one replaces.
std::wstring PublicName(HANDLE printer, const wchar_t* spoolerName) {
    const std::wstring_view name = ViewOf(spoolerName);
    if (!name.starts_with(L"\\\\CSR|")) return std::wstring(name);

    const HeapPtr<BYTE> published(GetPrinterDataExAlloc(printer, L"DsSpooler", L"uNCName", nullptr));
    return std::wstring(ViewOf(reinterpret_cast<const wchar_t*>(published.get())));
}

}  // namespace

bool GetPrinterInfo(HANDLE printer, DWORD level, BYTE** info) {
    if (!info) return false;
    *info = ReadToHeap(ERROR_INSUFFICIENT_BUFFER, 0, [&](BYTE* buffer, DWORD size, DWORD* needed) -> DWORD {
        if (!printer) return ERROR_INVALID_HANDLE;
        return GetPrinterW(printer, level, buffer, size, needed) ? ERROR_SUCCESS : GetLastError();
    });
    return *info != nullptr;
}

BYTE* GetPrinterDataExAlloc(HANDLE printer, const wchar_t* key, const wchar_t* valueName, DWORD* type) {
    // After data of an odd size, a whole wide NUL takes one more byte.
    constexpr size_t kTerminatorRoom = sizeof(wchar_t) + 1;

    return ReadToHeap(ERROR_MORE_DATA, kTerminatorRoom, [&](BYTE* buffer, DWORD size, DWORD* needed) {
        return GetPrinterDataExW(printer, key, valueName, type, buffer, size, needed);
    });
}

int GetPrinterPortName(HANDLE printer, wchar_t** name) {
    const auto info = ReadPrinterInfo<PRINTER_INFO_2W>(printer);
    return DupStringW(name, info ? info->pPortName : nullptr);
}

int GetPrinterServerName(HANDLE printer, wchar_t** name) {
    const auto info = ReadPrinterInfo<PRINTER_INFO_4W>(printer);
    return DupStringW(name, info ? info->pServerName : nullptr);
}

bool GetPrinterAttributes(HANDLE printer, DWORD* attributes) {
    const auto info = ReadPrinterInfo<PRINTER_INFO_2W>(printer);
    if (!info || !attributes) return false;
    *attributes = info->Attributes;
    return true;
}

int GetPrinterNameForPort(HANDLE printer, wchar_t** name) {
    const auto info = ReadPrinterInfo<PRINTER_INFO_4W>(printer);
    return DupText(name, PublicName(printer, info ? info->pPrinterName : nullptr));
}

wchar_t* GetPrinterNameForBidi(HANDLE printer) {
    const auto info = ReadPrinterInfo<PRINTER_INFO_2W>(printer);
    const std::wstring name = PublicName(printer, info ? info->pPrinterName : nullptr);
    return name.empty() ? nullptr : CopyTextToGlobal<wchar_t>(name).release();
}

int GetDriverVersion(HANDLE printer) {
    const auto driver = printer ? ThrowIfExhausted(ReadDriverInfo<DRIVER_INFO_2W>(printer)) : nullptr;
    return driver ? static_cast<int>(driver->cVersion) : 0;
}

bool IsXpsPassthroughDriver(HANDLE printer, bool* passthrough) {
    const auto driver = ReadDriverInfo<DRIVER_INFO_2W>(printer);
    if (!driver || !passthrough) return false;
    *passthrough = driver->cVersion == kVersion4Driver || FileNameOf(ViewOf(driver->pDataFile)).starts_with(L"ZORX");
    return true;
}

bool IsXpsPassthroughDriver2(HANDLE printer, bool* passthrough) {
    return IsXpsPassthroughDriver(printer, passthrough);
}

bool IsBidiEnabledPrinter(HANDLE printer) {
    DWORD attributes = 0;
    return GetDriverVersion(printer) != kVersion4Driver && GetPrinterAttributes(printer, &attributes) &&
           (attributes & PRINTER_ATTRIBUTE_ENABLE_BIDI);
}

bool IsBidiAvailable(HANDLE printer, bool requireEnabled) {
    if (!printer || GetDriverVersion(printer) == kVersion4Driver) return false;
    return (!requireEnabled || IsBidiEnabledPrinter(printer)) && IsWindowsAtLeast(kWindowsXp);
}

}  // namespace zorsc::sc
