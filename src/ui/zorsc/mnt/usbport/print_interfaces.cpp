#include "usbport/print_interfaces.h"

#include <cstddef>

#include "base/registry.h"
#include "base/text.h"

namespace zorsc::usbport {
namespace {

// GUID_DEVINTERFACE_USBPRINT
constexpr GUID kUsbPrintInterface = {0x28D78FAD, 0x5A12, 0x11D1, {0xAE, 0x5B, 0x00, 0x00, 0xF8, 0x03, 0xA8, 0xC2}};

// Ports of other families have numbers too.
bool BelongsToUsbPort(HKEY key) noexcept {
    constexpr DWORD kMaxValueSize = 2048;

    BYTE value[kMaxValueSize];
    DWORD size = 0;
    const auto read = [&](const char* name) {
        size = sizeof value;
        return RegQueryValueExA(key, name, nullptr, nullptr, value, &size) == ERROR_SUCCESS;
    };
    return read("VID&PID") || (read("Base Name") && TextWithin<char>({value, size}) == "USB");
}

}  // namespace

PrintInterfaces::PrintInterfaces(const SetupApi& api) noexcept
    : m_api(api),
      m_list(api.getClassDevs(&kUsbPrintInterface, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE)) {}

PrintInterfaces::~PrintInterfaces() {
    const KeepLastError keep;
    if (*this) m_api.destroyDeviceInfoList(m_list);
}

std::optional<DWORD> PrintInterfaces::NextPortNumber() noexcept {
    constexpr DWORD kMaxInterfaces = 256;

    while (*this && m_nextIndex < kMaxInterfaces) {
        m_current = {};
        m_current.cbSize = sizeof m_current;
        if (m_api.enumDeviceInterfaces(m_list, nullptr, &kUsbPrintInterface, m_nextIndex++, &m_current)) {
            if (const auto number = ReadPortNumber()) return number;
        } else if (GetLastError() == ERROR_NO_MORE_ITEMS) {
            break;
        }
    }
    return std::nullopt;
}

std::optional<DWORD> PrintInterfaces::ReadPortNumber() noexcept {
    // Unlike the registry's own functions, this one fails with INVALID_HANDLE_VALUE.
    const HKEY opened = m_api.openDeviceInterfaceRegKey(m_list, &m_current, 0, KEY_READ);
    if (opened == INVALID_HANDLE_VALUE) return std::nullopt;

    const UniqueKey key(opened);
    return BelongsToUsbPort(key.get()) ? ReadRegistryNumber(key.get(), L"Port Number") : std::nullopt;
}

GlobalPtr<char> PrintInterfaces::DevicePath() noexcept {
    using Detail = SP_DEVICE_INTERFACE_DETAIL_DATA_A;
    constexpr DWORD kDetailSize = 2048;

    alignas(Detail) BYTE record[kDetailSize] = {};
    auto* detail = reinterpret_cast<Detail*>(record);
    detail->cbSize = sizeof(Detail);
    if (!m_api.getDeviceInterfaceDetail(m_list, &m_current, detail, sizeof record, nullptr, nullptr)) return nullptr;
    return CopyTextToGlobal(TextWithin<char>(std::span(record).subspan(offsetof(Detail, DevicePath))));
}

}  // namespace zorsc::usbport
