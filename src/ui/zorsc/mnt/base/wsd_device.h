#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "base/device_list.h"
#include "base/text.h"
#include "base/windows_version.h"

namespace zorsc {

inline constexpr GUID kWsdDeviceInterface = {
    0xF8580555, 0x8CDF, 0x4396, {0xBA, 0xEA, 0xA9, 0x37, 0xCF, 0xF9, 0x4D, 0x5A}};

inline constexpr DWORD kMaxDevicePropertySize = 2048;

// What the PnP-X id of a WSD device begins with; empty for a device that has no identity.
inline std::optional<std::wstring> ReadWsdDeviceIdentity(HDEVINFO list, SP_DEVINFO_DATA& device) {
    constexpr size_t kMaxUrnLength = 200;

    const bool hasContainers = IsWindowsAtLeast(kWindows8);
    alignas(wchar_t) BYTE value[kMaxDevicePropertySize] = {};
    if (!SetupDiGetDeviceRegistryPropertyW(list, &device,
                                           hasContainers ? SPDRP_BASE_CONTAINERID : SPDRP_ENUMERATOR_NAME, nullptr,
                                           value, sizeof value, nullptr)) {
        return std::nullopt;
    }

    const std::wstring_view text = TextWithin<wchar_t>(value);
    const size_t open = text.find(L'{');
    const size_t close = text.find(L'}', open);
    if (!hasContainers || close == text.npos) return std::wstring(text);
    const std::wstring_view uuid = text.substr(open + 1, close - open - 1);
    return uuid.empty() ? L"" : std::wstring(L"urn:uuid:").append(uuid).substr(0, kMaxUrnLength);
}

// The location (a URL) of the WSD device with this PnP-X id, as the bytes that the platform's ANSI call gives. A device
// whose identity cannot be read ends the search.
inline std::optional<std::string> FindWsdDeviceLocation(std::wstring_view pnpxId) {
    const UniqueDeviceList list(SetupDiGetClassDevsW(&kWsdDeviceInterface, nullptr, nullptr, DIGCF_DEVICEINTERFACE));
    if (!list) return std::nullopt;

    SP_DEVINFO_DATA device = {};
    device.cbSize = sizeof device;
    for (DWORD index = 0; SetupDiEnumDeviceInfo(list.get(), index, &device); ++index) {
        const std::optional<std::wstring> identity = ReadWsdDeviceIdentity(list.get(), device);
        if (!identity) break;

        // Every id begins with the empty text, so that would lead to another printer.
        if (identity->empty() || !StartsWithNoCase(pnpxId, *identity)) continue;

        BYTE location[kMaxDevicePropertySize] = {};
        if (SetupDiGetDeviceRegistryPropertyA(list.get(), &device, SPDRP_LOCATION_INFORMATION, nullptr, location,
                                              sizeof location, nullptr)) {
            return std::string(TextWithin<char>(location));
        }
    }
    return std::nullopt;
}

}  // namespace zorsc
