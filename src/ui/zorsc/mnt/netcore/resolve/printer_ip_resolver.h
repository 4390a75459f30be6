#pragma once

// From a printer's or a port's name to the printer's address, by what the spooler and the device list know. Every
// operation empties its output first.

#include <guiddef.h>

#include <cstdint>

#include "netcore/util/wide_string.h"

namespace zorsc::netcore {

inline bool IsSameGuid(const GUID& a, const GUID& b) noexcept {
    return a == b;
}

class CPrinter {
public:
    static bool GetPortName(const CWideString& printerName, CWideString& portName);

    // The numeric address behind the printer's port.
    static bool CheckConnectionType(const CWideString& printerName, CWideString& address);
};

class CPrinterIPResolver {
public:
    // The numeric address behind a Standard TCP/IP or WSD port.
    static bool ResolveByPortName(const CWideString& portName, CWideString& address);

    // The host as the port monitor keeps it, which may be a name.
    static bool ResolveTCP(const CWideString& printerName, CWideString& host);
    static bool ResolveTCPByPortName(const CWideString& portName, CWideString& host);

    // The host of the device's location.
    static bool ResolveWSD(const CWideString& printerName, CWideString& host);
    static bool ResolveWSDByPortName(const CWideString& portName, CWideString& host);

    // A KXNP port has no address that could be learned: these always fail.
    static bool ResolveKXNP(const CWideString& printerName, CWideString& host) noexcept;
    static bool ResolveKXNPByPortName(const CWideString& portName, CWideString& host) noexcept;

    static bool GetWSDAddress(const wchar_t* portName, CWideString& url);
    static bool GetWSDDevicePnPID(const CWideString& portName, CWideString& pnpxId);
    static bool GetWSDDeviceLocation(const CWideString& pnpxId, CWideString& url);

    static bool GetIPAddressFromHostName(const CWideString& host, CWideString& address);
    static bool CrackUrl(const CWideString& url, CWideString& scheme, CWideString& host, CWideString& path,
                         uint16_t& port);

    static bool IsWindows8OrLater() noexcept;
    static bool IsSameGuid(const GUID& a, const GUID& b) noexcept { return netcore::IsSameGuid(a, b); }
};

}  // namespace zorsc::netcore
