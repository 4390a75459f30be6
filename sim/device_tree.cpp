/*
 * Answers SetupAPI's device list calls from devices that a test has added. Opening a class
 * collects pointers to the matching devices in a new list, whose address serves as the handle; the
 * other calls look that address up and go on to the real function when it is not one of ours.
 * Enumerating writes a device's index into DevInst, and reading a property uses it to find the
 * device again. Handles and device pointers stay valid because both kinds of object live in a
 * std::list, which never moves its elements.
 */
#include "sim/device_tree.h"

#include "base/text.h"

namespace sim {

Device WsdDevice(const std::wstring& uuid, const std::wstring& location) {
    return {.interfaceClass = {0xF8580555, 0x8CDF, 0x4396, {0xBA, 0xEA, 0xA9, 0x37, 0xCF, 0xF9, 0x4D, 0x5A}},
            .properties = {{SPDRP_BASE_CONTAINERID, DeviceProperty::Text(L"{" + uuid + L"}")},
                           {SPDRP_ENUMERATOR_NAME, DeviceProperty::Text(L"urn:uuid:" + uuid)},
                           {SPDRP_LOCATION_INFORMATION, DeviceProperty::Text(location)}}};
}

DeviceTree::DeviceTree() {
    const auto propertyReader = [this](bool ansi) {
        return [this, ansi](auto next, HDEVINFO handle, auto... rest) {
            const List* list = ListOf(handle);
            return list ? ReadProperty(*list, ansi, rest...) : next(handle, rest...);
        };
    };
    m_hooks = {
        SIM_WRAP(SetupDiGetClassDevsW,
                 [this](auto next, const GUID* guid, const wchar_t* enumerator, HWND owner, DWORD flags) {
                     List* list = Open(guid, flags);
                     // Open gives null when no device matches, and the caller then gets a real
                     // list.
                     return list ? list : next(guid, enumerator, owner, flags);
                 }),
        SIM_WRAP(SetupDiEnumDeviceInfo,
                 [this](auto next, HDEVINFO handle, auto... rest) {
                     const List* list = ListOf(handle);
                     return list ? Enumerate(*list, rest...) : next(handle, rest...);
                 }),
        SIM_WRAP(SetupDiGetDeviceRegistryPropertyA, propertyReader(true)),
        SIM_WRAP(SetupDiGetDeviceRegistryPropertyW, propertyReader(false)),
        SIM_WRAP(SetupDiDestroyDeviceInfoList,
                 [this](auto next, HDEVINFO handle) {
                     const std::lock_guard lock(m_mutex);
                     return m_lists.remove_if([&](const List& list) { return &list == handle; }) ? TRUE : next(handle);
                 }),
    };
}

Device& DeviceTree::Add(Device device) {
    const std::lock_guard lock(m_mutex);
    return m_devices.emplace_back(std::move(device));
}

size_t DeviceTree::OpenLists() const {
    const std::lock_guard lock(m_mutex);
    return m_lists.size();
}

DeviceTree::List* DeviceTree::Open(const GUID* guid, DWORD flags) {
    const std::lock_guard lock(m_mutex);
    List list;
    for (const Device& device : m_devices) {
        const GUID& own = flags & DIGCF_DEVICEINTERFACE ? device.interfaceClass : device.setupClass;
        // Without DIGCF_ALLCLASSES a null guid matches nothing.
        if ((flags & DIGCF_ALLCLASSES) || (guid && *guid == own)) list.push_back(&device);
    }
    return list.empty() ? nullptr : &m_lists.emplace_back(std::move(list));
}

DeviceTree::List* DeviceTree::ListOf(HDEVINFO handle) {
    const std::lock_guard lock(m_mutex);
    // Compares addresses only, so a foreign handle is never dereferenced.
    const auto list = std::ranges::find(m_lists, handle, [](List& each) -> HDEVINFO { return &each; });
    return list == m_lists.end() ? nullptr : &*list;
}

BOOL DeviceTree::Enumerate(const List& list, DWORD index, SP_DEVINFO_DATA* data) {
    if (data->cbSize != sizeof *data) return Fail(ERROR_INVALID_USER_BUFFER);
    if (index >= list.size()) return Fail(ERROR_NO_MORE_ITEMS);
    data->ClassGuid = list[index]->setupClass;
    // ReadProperty takes this as the index into the same list.
    data->DevInst = index;
    return TRUE;
}

BOOL DeviceTree::ReadProperty(const List& list, bool ansi, const SP_DEVINFO_DATA* data, DWORD code, DWORD* type,
                              BYTE* buffer, DWORD size, DWORD* needed) {
    if (data->DevInst >= list.size()) return Fail(ERROR_INVALID_PARAMETER);
    const auto& properties = list[data->DevInst]->properties;
    const auto found = properties.find(code);
    if (found == properties.end()) return Fail(ERROR_INVALID_DATA);

    // A copy, so that the conversion below leaves the stored property as it was.
    auto [ownType, bytes] = found->second;
    // The text "AB" is 4 bytes wide and becomes 2 here. Other types are given unchanged.
    if (ansi && (ownType == REG_SZ || ownType == REG_MULTI_SZ)) {
        bytes =
            *zorsc::Narrow({reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t)}, CP_UTF8);
    }
    if (type) *type = ownType;
    // Set before the size is checked, so a caller can ask with a size of 0, fail with
    // ERROR_INSUFFICIENT_BUFFER and learn how much to allocate.
    if (needed) *needed = static_cast<DWORD>(bytes.size());
    if (bytes.size() > size) return Fail(ERROR_INSUFFICIENT_BUFFER);
    std::ranges::copy(bytes, buffer);
    return TRUE;
}

}  // namespace sim
