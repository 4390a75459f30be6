#include "sc/transport/selection.h"

#include <winspool.h>

#include <algorithm>
#include <array>

#include "base/scope_exit.h"
#include "sc/odra/odra_gen.h"
#include "sc/odra/templates.h"
#include "sc/spooler/bidi_request.h"
#include "sc/spooler/port_names.h"
#include "sc/spooler/printer_address.h"
#include "sc/spooler/printer_facts.h"
#include "sc/text/heap_string.h"

namespace zorsc::sc {
namespace {

enum class PortClass { Usb, Wsd, WsdWithKemt, Bluetooth, Other };
constexpr size_t kPortClassCount = static_cast<size_t>(PortClass::Other) + 1;

enum class Route { None, Pu1, Pu3OrPu1, Pu2OrPu1, Pu2ByName, Pu2ByAddress, Spooler, Manager };

struct Rule {
    PortClass port;
    Route local;
    Route shared;  // For a connection to another computer's printer.
};

// Any of these words in the device ID announces a protocol.
using Tokens = std::array<std::wstring_view, 2>;

struct Rules {
    Tokens kemtTokens;
    Rule rows[kPortClassCount];
};

constexpr Tokens kKemtOverUsbTokens = {L"KEMTu,", L"KEMTu;"};

constexpr Rules kRules = {
    {L"KEMT,", L"KEMT;"},
    {
        {PortClass::Usb, Route::Pu3OrPu1, Route::Spooler},
        {PortClass::Wsd, Route::Pu1, Route::Spooler},
        {PortClass::WsdWithKemt, Route::Pu2ByName, Route::Pu2ByAddress},
        {PortClass::Bluetooth, Route::Spooler, Route::Spooler},
        {PortClass::Other, Route::Pu2OrPu1, Route::Pu2ByAddress},
    },
};

constexpr Rules kVersion4Rules = {
    {L"KEMT", L"KEMT"},
    {
        {PortClass::Usb, Route::Manager, Route::Manager},
        {PortClass::Wsd, Route::Manager, Route::Manager},
        {PortClass::WsdWithKemt, Route::Pu2ByName, Route::Pu2ByAddress},
        {PortClass::Bluetooth, Route::Pu2ByName, Route::Pu2ByAddress},
        {PortClass::Other, Route::Pu2ByName, Route::Pu2ByAddress},
    },
};

// One decision. A transport that it does not know of is null.
class Selection {
public:
    SCResultCode Decide(const Rules& rules, ISCPuWrapper*& chosen) const {
        chosen = nullptr;
        pu2->SetAddress(nullptr);

        DWORD attributes = 0;
        PortClass port = PortClass::Other;
        if (!GetPrinterAttributes(printer, &attributes)) return SC_ERR_FAILED;
        if (const SCResultCode failure = Classify(rules.kemtTokens, port)) return failure;

        const bool shared = attributes & PRINTER_ATTRIBUTE_NETWORK;
        const Rule& rule = *std::ranges::find(rules.rows, port, &Rule::port);
        ISCPuWrapper* transport = nullptr;
        if (const SCResultCode failure = Follow(InMode(shared ? rule.shared : rule.local, port), transport)) {
            return failure;
        }
        transport->SetPortFlags(port == PortClass::Usb, shared);
        chosen = transport;
        return SC_OK;
    }

    HANDLE printer;
    uint32_t mode;
    ISCPuWrapper* pu1;
    ISCPuWrapper* pu2;
    ISCPuWrapper* pu3;
    ISCPuWrapper* spooler;
    ISCPuWrapper* manager;

private:
    SCResultCode Announces(const Tokens& tokens, bool& announced) const {
        HeapPtr<wchar_t> text;
        if (!GetIEEE1284DeviceID(printer, text.put())) return SC_ERR_UNREACHABLE;
        const std::wstring_view deviceId = text.get();
        announced = std::ranges::any_of(tokens, [&](auto token) { return deviceId.find(token) != deviceId.npos; });
        return SC_OK;
    }

    SCResultCode Classify(const Tokens& kemtTokens, PortClass& port) const {
        HeapPtr<wchar_t> name;
        if (GetPrinterPortName(printer, name.put()) == kFailed) return SC_ERR_FAILED;

        if (IsUsbPortName(name.get())) port = PortClass::Usb;
        if (IsBthPortName(name.get())) port = PortClass::Bluetooth;
        if (!IsWsdPortName(name.get())) return SC_OK;

        bool kemt = false;
        const SCResultCode result = Announces(kemtTokens, kemt);
        port = kemt ? PortClass::WsdWithKemt : PortClass::Wsd;
        return result;
    }

    Route InMode(Route route, PortClass port) const {
        if (mode == SC_MODE_PREFER_MANAGER && manager) return Route::Manager;
        const bool refusable = route == Route::Spooler || (route == Route::Manager && port == PortClass::Usb);
        return mode == SC_MODE_NO_SPOOLER && refusable ? Route::None : route;
    }

    SCResultCode Follow(Route route, ISCPuWrapper*& transport) const {
        switch (route) {
            case Route::None: break;
            case Route::Pu3OrPu1: return ChooseForUsb(transport);
            case Route::Pu2OrPu1: return ChooseByTrialOpen(transport);
            case Route::Pu2ByAddress: transport = pu2; return PassAddress();
            case Route::Pu2ByName: transport = pu2; break;
            case Route::Pu1: transport = pu1; break;
            case Route::Spooler: transport = spooler; break;
            case Route::Manager: transport = manager; break;
        }
        return transport ? SC_OK : SC_ERR_NO_TRANSPORT;
    }

    SCResultCode ChooseForUsb(ISCPuWrapper*& transport) const {
        // The first choice for a USB port stands for the life of the handle.
        transport = pu3 && pu3->IsUsb() ? pu3 : pu1;
        if (!pu3 || transport->IsUsb()) return SC_OK;

        bool kemt = false;
        if (const SCResultCode failure = Announces(kKemtOverUsbTokens, kemt)) return failure;
        const SCResultCode probe = kemt ? ProbePu3(printer, pu3) : SC_ERR_UNSUPPORTED;
        if (probe == SC_OK) transport = pu3;
        return probe == SC_ERR_UNSUPPORTED ? SC_OK : probe;
    }

    SCResultCode ChooseByTrialOpen(ISCPuWrapper*& transport) const {
        const SCResultCode opened = pu2->Open(printer);
        if (opened == SC_ERR_TIMEOUT) return opened;
        transport = opened == SC_OK && pu2->Close() == SC_OK ? pu2 : pu1;
        return SC_OK;
    }

    SCResultCode PassAddress() const {
        HeapPtr<wchar_t> address;
        return GetPrinterIPAddress(printer, address.put()) ? pu2->SetAddress(address.get()) : SC_ERR_UNREACHABLE;
    }
};

}  // namespace

SCResultCode SelectTransport(HANDLE printer, uint32_t mode, ISCPuWrapper* pu1, ISCPuWrapper* pu2, ISCPuWrapper* pu3,
                             ISCPuWrapper* spooler, ISCPuWrapper** chosen) {
    if (!printer || !pu1 || !pu2 || !spooler || !chosen) return SC_ERR_FAILED;
    return Selection{printer, mode, pu1, pu2, pu3, spooler, nullptr}.Decide(kRules, *chosen);
}

SCResultCode SelectTransportV4(HANDLE printer, uint32_t mode, ISCPuWrapper* pu1, ISCPuWrapper* pu2,
                               ISCPuWrapper* manager, ISCPuWrapper** chosen) {
    if (!printer || !pu1 || !pu2 || !manager || !chosen) return SC_ERR_FAILED;
    return Selection{printer, mode, pu1, pu2, nullptr, nullptr, manager}.Decide(kVersion4Rules, *chosen);
}

SCResultCode ProbePu3(HANDLE printer, ISCPuWrapper* pu3) {
    HeapPtr<wchar_t> command;
    SCOdraGen().BuildCommand(command.put(), SC_SERVICE_PRINT, OdraCommandTemplates::kGetStatus.text, nullptr);
    HeapPtr<char> utf8;
    const int length = WideToUtf8(utf8.put(), command.get(), kTerminated);
    if (length == kFailed) return SC_ERR_FAILED;

    // Whatever goes wrong before the write shows in its result.
    const ScopeExit close([&] { pu3->Close(); });
    pu3->Open(printer);
    pu3->SelectChannel(kCommandChannel);
    if (const SCResultCode failure = pu3->Write(utf8.get(), length)) return failure;

    // The response must not be left for the first real command to find.
    pu3->SetDeadline(Deadline::After(kStatusTimeoutMs));
    pu3->ReadRaw(false);
    return SC_OK;
}

}  // namespace zorsc::sc
