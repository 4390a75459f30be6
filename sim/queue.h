#pragma once

// What the simulated spooler knows. Tests fill these in and may change them between two calls of the library.

#include <windows.h>
#include <winspool.h>

#include <map>
#include <string>

#include "sim/printer.h"

namespace sim {

// The bytes of a wide text with its terminating NUL, as the spooler keeps and sends texts.
inline std::string WideBytes(const std::wstring& text) {
    return {reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t)};
}

struct Driver {
    DWORD version = 3;
    std::wstring name = L"Orvia QV-100 series";
    std::wstring dataFile = L"C:\\windows\\system32\\spool\\drivers\\x64\\3\\zordt01.dat";
    std::wstring configFile = L"C:\\windows\\system32\\spool\\drivers\\x64\\3\\zorui01.dll";
    std::wstring helpFile = {};
};

// The key of the printer data that are read and written without one.
inline constexpr std::wstring_view kDriverDataKey = L"PrinterDriverData\\";

struct PrinterData {
    DWORD type = REG_BINARY;
    std::string bytes = {};
};

struct Queue {
    std::wstring name = L"Orvia QV-100";
    std::wstring port = L"USB001";
    std::wstring server = {};  // "\\name" for a printer that another computer shares.
    DWORD attributes = PRINTER_ATTRIBUTE_ENABLE_BIDI;
    DWORD status = 0;
    Driver driver = {};
    std::map<std::wstring, PrinterData> data = {};  // By "key\value".
    Printer* printer = nullptr;                     // Where its documents and bidi requests go.
    std::wstring address = {};                      // The printer's, on the network.
};

struct Port {
    std::wstring name = {};
    std::wstring monitor = {};
    std::wstring description = {};
    std::map<std::wstring, std::string> values = {};  // What its ",XcvPort" object gives, by name.
    std::wstring server = {};
};

inline Port TcpIpPort(const std::wstring& name, const std::wstring& hostAddress) {
    return {name, L"TCPMON.DLL", L"Standard TCP/IP Port", {{L"HostAddress", WideBytes(hostAddress)}}};
}

inline Port WsdPort(const std::wstring& name, const std::wstring& endpoint) {
    return {name, L"WSD Port", L"WSD Port", {{L"DeviceID", WideBytes(endpoint)}, {L"PnPXID", WideBytes(endpoint)}}};
}

struct SpooledDocument {
    DWORD jobId = 0;
    std::wstring name = {};
    std::wstring dataType = {};
    std::string bytes = {};
    bool ended = false;
};

}  // namespace sim
