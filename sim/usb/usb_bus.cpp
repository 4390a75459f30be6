#include "sim/usb/usb_bus.h"

#include <cstddef>
#include <cstring>

#include "base/text.h"

// With these two, the platform's header defines the interface's identifier as well as declaring it.
#include <initguid.h>
#include <usbprint.h>

namespace sim {
namespace {

std::weak_ptr<UsbBus> g_bus;
std::atomic<unsigned> g_interfacesMade;

const UsbInterface& InterfaceOf(const SP_DEVICE_INTERFACE_DATA& data) {
    return *reinterpret_cast<const UsbInterface*>(data.Reserved);  // NOLINT(performance-no-int-to-ptr)
}

HKEY OpenKey(const UsbInterface& device, REGSAM access) {
    HKEY key = nullptr;
    const bool opened = RegOpenKeyExA(device.Key(), "", 0, access, &key) == ERROR_SUCCESS;
    return opened ? key : static_cast<HKEY>(INVALID_HANDLE_VALUE);
}

BOOL WriteDetail(const UsbInterface& device, SP_DEVICE_INTERFACE_DETAIL_DATA_A* detail, DWORD size, DWORD* needed) {
    constexpr size_t kPathOffset = offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath);

    const size_t pathSize = device.Path().size() + 1;
    if (needed) *needed = static_cast<DWORD>(kPathOffset + pathSize);
    if (size < kPathOffset + pathSize) return Fail(ERROR_INSUFFICIENT_BUFFER);
    if (detail->cbSize != sizeof *detail) return Fail(ERROR_INVALID_USER_BUFFER);
    std::memcpy(reinterpret_cast<char*>(detail) + kPathOffset, device.Path().c_str(), pathSize);
    return TRUE;
}

}  // namespace

UsbInterface::UsbInterface(DWORD portNumber, const std::string& serialNumber)
    : m_name(zorsc::FormatText("zorsc-sim-%lu-%u-usb", GetCurrentProcessId(), ++g_interfacesMade)),
      m_path(R"(\\.\pipe\)" + m_name + "#vid_ffff&pid_0100#" + serialNumber +
             "#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}"),
      m_bus(g_bus.lock()) {
    constexpr BYTE kBaseName[] = "USB";

    RegCreateKeyExA(HKEY_CURRENT_USER, ("Software\\" + m_name).c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                    nullptr, m_key.put(), nullptr);
    RegSetValueExA(Key(), "Port Number", 0, REG_DWORD, reinterpret_cast<BYTE*>(&portNumber), sizeof portNumber);
    RegSetValueExA(Key(), "Base Name", 0, REG_SZ, kBaseName, sizeof kBaseName);

    if (!m_bus) g_bus = m_bus = std::make_shared<UsbBus>();
    const std::lock_guard lock(m_bus->m_mutex);
    m_bus->m_interfaces.push_back(this);
}

UsbInterface::~UsbInterface() {
    const std::lock_guard lock(m_bus->m_mutex);
    std::erase(m_bus->m_interfaces, this);
    RegDeleteKeyA(Key(), "");
}

int UsbInterface::OpenLists() const {
    return m_bus->m_openLists;
}

// The bus itself serves as the handle of every list.
UsbBus::UsbBus() {
    m_hooks = {
        SIM_WRAP(SetupDiGetClassDevsA,
                 [this](auto next, const GUID* kind, const char* enumerator, HWND parent, DWORD flags) -> HDEVINFO {
                     const bool ours = kind && *kind == GUID_DEVINTERFACE_USBPRINT && (flags & DIGCF_DEVICEINTERFACE);
                     if (!ours) return next(kind, enumerator, parent, flags);
                     ++m_openLists;
                     return this;
                 }),
        SIM_WRAP(SetupDiDestroyDeviceInfoList,
                 [this](auto next, HDEVINFO list) {
                     if (list != this) return next(list);
                     --m_openLists;
                     return TRUE;
                 }),
        SIM_WRAP(SetupDiEnumDeviceInterfaces,
                 [this](auto next, HDEVINFO list, auto* device, const GUID* kind, DWORD index, auto* data) {
                     return list == this ? Enumerate(index, *data) : next(list, device, kind, index, data);
                 }),
        SIM_WRAP(SetupDiOpenDeviceInterfaceRegKey,
                 [this](auto next, HDEVINFO list, auto* data, DWORD reserved, REGSAM access) {
                     return list == this ? OpenKey(InterfaceOf(*data), access) : next(list, data, reserved, access);
                 }),
        SIM_WRAP(SetupDiGetDeviceInterfaceDetailA,
                 [this](auto next, HDEVINFO list, auto* data, auto* detail, DWORD size, DWORD* needed, auto* device) {
                     if (list != this) return next(list, data, detail, size, needed, device);
                     return WriteDetail(InterfaceOf(*data), detail, size, needed);
                 }),
    };
}

BOOL UsbBus::Enumerate(DWORD index, SP_DEVICE_INTERFACE_DATA& data) {
    if (data.cbSize != sizeof data) return Fail(ERROR_INVALID_USER_BUFFER);

    const std::lock_guard lock(m_mutex);
    for (const UsbInterface* device : m_interfaces) {
        if (!device->IsPresent() || index-- > 0) continue;
        data = {sizeof data, GUID_DEVINTERFACE_USBPRINT, SPINT_ACTIVE, reinterpret_cast<ULONG_PTR>(device)};
        return TRUE;
    }
    return Fail(ERROR_NO_MORE_ITEMS);
}

}  // namespace sim
