#include "sc/spooler/printer_address.h"

#include "base/bidi.h"
#include "base/port_monitor.h"
#include "base/url.h"
#include "base/winsock.h"
#include "sc/spooler/bidi_request.h"
#include "sc/spooler/port_names.h"
#include "sc/spooler/printer_facts.h"
#include "sc/text/heap_string.h"

namespace zorsc::sc {
namespace {

bool ReadAnnouncedAddress(HANDLE printer, wchar_t** address) {
    if (GetDriverVersion(printer) != kVersion4Driver) {
        return BidiGetSchemaText(printer, L"\\Printer.Orvia.QV.Info.IPAddress:Value", address);
    }

    HeapPtr<wchar_t> port;
    if (GetPrinterPortName(printer, port.put()) == kFailed) return false;
    if (IsWsdPortName(port.get())) return GetPresentationUrlHost(printer, address);

    HeapPtr<wchar_t> server;
    return GetPrinterServerName(printer, server.put()) != kFailed &&
           GetTcpPortHostAddress(server.get(), port.get(), address);
}

// AF_UNSPEC for a text that is no numeric address.
int AddressFamilyOf(const wchar_t* text) {
    const WinsockScope winsock;
    ADDRINFOW hints = {};
    hints.ai_flags = AI_NUMERICHOST;
    hints.ai_socktype = SOCK_STREAM;
    UniqueAddrInfoW found;
    return winsock && GetAddrInfoW(text, nullptr, &hints, found.put()) == 0 && found ? found->ai_family : AF_UNSPEC;
}

// The zone is the print server's, and means nothing on this computer.
std::wstring_view BareIPv6Address(std::wstring_view text) {
    if (text.starts_with(L'[')) text = text.substr(1, text.find(L']') - 1);
    return text.substr(0, text.find(L'%'));
}

}  // namespace

bool GetPrinterIPAddress(HANDLE printer, wchar_t** address) {
    HeapPtr<wchar_t> announced;
    if (!address || !ReadAnnouncedAddress(printer, announced.put())) return false;

    const int family = AddressFamilyOf(announced.get());
    if (family == AF_UNSPEC) return false;
    return DupText(address, family == AF_INET6 ? BareIPv6Address(announced.get()) : announced.get()) != kFailed;
}

bool GetTcpPortHostAddress(const wchar_t* server, const wchar_t* port, wchar_t** address) {
    const auto numeric = server ? ReadPortHostAddress(server, port) : std::nullopt;
    return numeric && DupText(address, *numeric) != kFailed;
}

bool GetPresentationUrlHost(HANDLE printer, wchar_t** host) {
    HeapPtr<wchar_t> url;
    if (!host || !BidiGetSchemaText(printer, kPresentationUrlSchema, url.put())) return false;
    const auto parts = SplitUrl(url.get());
    return parts && DupText(host, parts->host) != kFailed;
}

}  // namespace zorsc::sc
