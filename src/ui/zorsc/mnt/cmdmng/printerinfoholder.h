#pragma once

#include <windows.h>

#include "base/printer.h"

namespace zorsc::cmdmng {

// How the command manager reaches a printer.
enum class ProtocolType : DWORD {
    Usb = 0,   // A local USB port.
    Wsd = 1,   // A WSD port whose printer does not speak KEMT.
    Http = 2,  // A standard TCP/IP port, or a WSD port whose printer does.
    Bidi = 3,  // A USB port of a print server.
    None = 4,
};

// What the spooler and the printer tell of one queue. A fact that cannot be had is null. Exhausted memory may leave
// any operation as std::bad_alloc, since a fact that is missing for that reason could lead to another printer.
class CPrinterInfoHolder {
public:
    using Text = GlobalPtr<wchar_t>;

    // Fails only without a port name.
    BOOL Initialize(const wchar_t* printerName);
    void Clear() noexcept { m_facts = {}; }

    const wchar_t* GetPrinterName() const { return m_facts.printerName.get(); }
    const wchar_t* GetPortName() const { return m_facts.portName.get(); }
    const char* GetDeviceID() const { return m_facts.deviceId.get(); }
    const wchar_t* GetHostName() const { return m_facts.hostName.get(); }  // Only for ProtocolType::Http.
    const wchar_t* GetEndPoint() const { return m_facts.endPoint.get(); }  // Only for ProtocolType::Wsd.
    const wchar_t* GetSpareString1() const { return m_facts.spare1.get(); }
    const wchar_t* GetSpareString2() const { return m_facts.spare2.get(); }
    HANDLE GetPrinterHandle() const { return m_facts.printer.get(); }
    ProtocolType GetProtocolType() const { return m_protocolType; }

    // Without a printer handle, which nothing here opens, a printer counts as online.
    BOOL IsPrinterOnline() const;

    // These two go by the server name and the KEMT support that are held.
    ProtocolType DecideProtocolType(const wchar_t* portName) const;
    int IsStandardTcpIpPort(const wchar_t* portName) const;

    // The port-name tests give kPortMatches or kPortDiffers.
    static int IsUsbPortName(const wchar_t* portName);
    static int IsWsdPortName(const wchar_t* portName);
    static BOOL IsKemtSupported(const char* deviceId);
    static BOOL IsWindows8OrLater();

    // printerinfoqueries.cpp. A null server is this computer.
    static Text QueryPortName(const wchar_t* printerName);
    static Text QueryServerName(const wchar_t* printerName);
    static GlobalPtr<char> QueryDeviceID(const wchar_t* printerName);
    static Text QueryEndPoint(const wchar_t* server, const wchar_t* portName);
    static Text QueryHostAddress(const wchar_t* server, const wchar_t* portName);
    static Text QueryHostNameFromPresentationUrl(const wchar_t* printerName);
    static Text QueryHostNameFromPnPXID(const wchar_t* server, const wchar_t* portName);
    static Text GetHostNameFromUrl(const char* url);
    static BOOL QueryPnPXID(const wchar_t* server, const wchar_t* portName, wchar_t* id, DWORD sizeInBytes);
    static BOOL QueryLocationByContainerID(const wchar_t* containerId, char* location, DWORD sizeInBytes);

    // The name's length when it was copied, else the size in characters that it needs; 0 on failure.
    static DWORD QueryDriverName(HANDLE printer, wchar_t* name, DWORD size);
    static Text QueryDriverNameAlloc(HANDLE printer);

private:
    void FindAddress();

    struct {
        UniquePrinter printer;
        Text portName;
        Text printerName;
        Text serverName;
        GlobalPtr<char> deviceId;
        Text hostName;
        Text endPoint;
        Text spare1;
        Text spare2;
    } m_facts;
    BOOL m_kemt = FALSE;
    ProtocolType m_protocolType = ProtocolType::None;
};

}  // namespace zorsc::cmdmng
