// How CWSDController finds a printer among the devices that Windows knows.

#include "base/guard.h"
#include "base/port_monitor.h"
#include "cmdmng/cmutillib/log.h"
#include "cmdmng/cmutillib/printers.h"
#include "cmdmng/wsdcontroller.h"

namespace zorsc::cmdmng {
namespace {

using Text = CWSDController::Text;

std::optional<GUID> FirstClassNamed(const wchar_t* className) noexcept {
    constexpr DWORD kGuidSize = sizeof(GUID);

    const auto guids = ReadSized<GUID>([&](BYTE* buffer, DWORD size, DWORD* needed) {
        const BOOL listed =
            SetupDiClassGuidsFromNameW(className, reinterpret_cast<GUID*>(buffer), size / kGuidSize, needed);
        *needed *= kGuidSize;
        return listed;
    });
    return guids ? std::optional(*guids) : std::nullopt;
}

// The property `wanted` of the first device of a setup class whose property `key` is accepted. An empty key is
// nobody's, though it occurs in every text.
template <typename Accept>
Text FindDeviceProperty(const wchar_t* className, DWORD key, Accept accept, DWORD wanted) noexcept {
    const auto setupClass = FirstClassNamed(className);
    if (!setupClass) return nullptr;
    const UniqueDeviceList list(SetupDiGetClassDevsW(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES));

    SP_DEVINFO_DATA device = {};
    device.cbSize = sizeof device;
    for (DWORD index = 0; list && SetupDiEnumDeviceInfo(list.get(), index, &device); ++index) {
        if (!CmUtil_IsEqualGuid(device.ClassGuid, *setupClass)) continue;
        const Text text = CWSDController::GetStringPropertyData(list.get(), &device, key);
        if (text && *text && accept(text.get()))
            return CWSDController::GetStringPropertyData(list.get(), &device, wanted);
    }
    return nullptr;
}

Text Refuse(const Log& log) noexcept {
    log("Invalid params");
    return nullptr;
}

}  // namespace

Text CWSDController::GetStringPropertyData(HDEVINFO list, SP_DEVINFO_DATA* device, DWORD property) noexcept {
    constexpr Log log("CWSDController::GetStringPropertyData");
    if (!list || !device) return Refuse(log);

    DWORD size = 0;
    SetupDiGetDeviceRegistryPropertyW(list, device, property, nullptr, nullptr, 0, &size);
    if (size == 0) return nullptr;

    // The registry does not promise a NUL.
    Text text = AllocGlobal<wchar_t>(size / sizeof(wchar_t) + 2);
    if (!text) log("Failed to allocate memory.");
    DWORD type = REG_NONE;
    const bool read = text && SetupDiGetDeviceRegistryPropertyW(list, device, property, &type,
                                                                reinterpret_cast<BYTE*>(text.get()), size, nullptr);
    return read && type == REG_SZ ? std::move(text) : nullptr;
}

Text CWSDController::GetContainerIDForWin7(const wchar_t* portName) noexcept {
    if (!portName) return Refuse(Log("CWSDController::GetContainerIDForWin7"));
    const auto id =
        Guarded(std::nullopt, [&] { return ReadPortValue(nullptr, portName, L"PnPXID", SizeStatus::Success); });
    return id ? CopyTextToGlobal<wchar_t>(*id) : nullptr;
}

Text CWSDController::GetContainerIDForWin8(const wchar_t* printerName) noexcept {
    if (!printerName) return Refuse(Log("CWSDController::GetContainerIDForWin8"));
    const auto isOurs = [&](std::wstring_view name) { return EqualsNoCase(name, printerName); };
    return FindDeviceProperty(L"PrintQueue", SPDRP_FRIENDLYNAME, isOurs, SPDRP_BASE_CONTAINERID);
}

Text CWSDController::QueryPresentationUrl(const wchar_t* printerName, const wchar_t* portName) noexcept {
    if (!printerName || !portName) return Refuse(Log("CWSDController::QueryPresentationUrl"));

    const bool hasContainers = CmUtil_IsWindows8OrGreater();
    const Text container = hasContainers ? GetContainerIDForWin8(printerName) : GetContainerIDForWin7(portName);
    if (!container) return nullptr;
    const auto isOurs = [&](const wchar_t* identity) { return wcsstr(container.get(), identity) != nullptr; };
    return FindDeviceProperty(L"WSDPrintDevice", hasContainers ? SPDRP_BASE_CONTAINERID : SPDRP_ENUMERATOR_NAME, isOurs,
                              SPDRP_LOCATION_INFORMATION);
}

}  // namespace zorsc::cmdmng
