#pragma once

#include <windows.h>
#include <winspool.h>

#include <optional>
#include <string>
#include <vector>

#include "base/printer.h"
#include "base/text.h"
#include "base/winsock.h"

namespace zorsc {

// The transceive object of a port, on a print server or (for a null server) on this computer.
inline UniquePrinter OpenPortMonitor(const wchar_t* server, const wchar_t* port) {
    // A name that was cut to fit would be another port's.
    constexpr size_t kMaxNameLength = 127;

    if (!port) return {};
    const std::wstring name = server ? FormatText(L"%s\\,XcvPort %s", server, port) : FormatText(L",XcvPort %s", port);
    if (name.size() > kMaxNameLength) return {};
    return OpenPrinterByName(name.c_str());
}

// The status that a monitor must give with the answer to a size query; they differ from value to value.
enum class SizeStatus { Any, Success, Failure };

// The size of a value that a port monitor keeps for a port, such as "HostAddress".
inline std::optional<DWORD> ReadPortMonitorSize(HANDLE monitor, const wchar_t* valueName,
                                                SizeStatus expected = SizeStatus::Any) noexcept {
    constexpr DWORD kMaxValueSize = 64 * 1024;

    DWORD size = 0;
    DWORD status = ERROR_SUCCESS;
    if (!XcvDataW(monitor, valueName, nullptr, 0, nullptr, 0, &size, &status)) return std::nullopt;
    if (expected == (status == ERROR_SUCCESS ? SizeStatus::Failure : SizeStatus::Success)) return std::nullopt;
    if (size == 0 || size > kMaxValueSize) return std::nullopt;
    return size;
}

// Such a value as text, when it fits `size` bytes. Only the bytes that came are read.
inline std::optional<std::wstring> ReadPortMonitorText(HANDLE monitor, const wchar_t* valueName, DWORD size) {
    std::vector<BYTE> value(size);
    DWORD needed = 0;
    DWORD status = ERROR_SUCCESS;
    if (!XcvDataW(monitor, valueName, nullptr, 0, value.data(), size, &needed, &status)) return std::nullopt;
    if (status != ERROR_SUCCESS) return std::nullopt;
    return std::wstring(TextWithin<wchar_t>(value));
}

// The same at the size that the monitor asks for.
inline std::optional<std::wstring> ReadPortValue(const wchar_t* server, const wchar_t* port, const wchar_t* valueName,
                                                 SizeStatus expected = SizeStatus::Any) {
    const UniquePrinter monitor = OpenPortMonitor(server, port);
    const auto size = monitor ? ReadPortMonitorSize(monitor.get(), valueName, expected) : std::nullopt;
    return size ? ReadPortMonitorText(monitor.get(), valueName, *size) : std::nullopt;
}

// The numeric address of the printer behind a standard TCP/IP port.
inline std::optional<std::wstring> ReadPortHostAddress(const wchar_t* server, const wchar_t* port) {
    const auto host = ReadPortValue(server, port, L"HostAddress");
    return host ? ResolveToNumericHost(*host) : std::nullopt;
}

// Whether a print server (or, for a null server, this computer) lists the port as a Standard TCP/IP port.
inline bool IsListedAsTcpIpPort(std::wstring_view port, const wchar_t* server = nullptr) {
    DWORD count = 0;
    const auto ports = ThrowIfExhausted(ReadSized<PORT_INFO_2W>([&](BYTE* buffer, DWORD size, DWORD* needed) {
        return EnumPortsW(const_cast<wchar_t*>(server), kInfoLevel<PORT_INFO_2W>, buffer, size, needed, &count);
    }));
    for (const PORT_INFO_2W& listed : std::span(ports.get(), ports ? count : 0)) {
        if (!EqualsNoCase(ViewOf(listed.pPortName), port)) continue;
        return EqualsNoCase(ViewOf(listed.pDescription), L"Standard TCP/IP Port") ||
               EqualsNoCase(ViewOf(listed.pMonitorName), L"TCPMON.DLL");
    }
    return false;
}

}  // namespace zorsc
