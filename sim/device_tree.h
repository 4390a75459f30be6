#pragma once

#include <windows.h>

#include <list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "base/device_list.h"
#include "sim/hook.h"
#include "sim/queue.h"
#include "sim/recursive_mutex.h"

namespace sim {

// As the wide call gives it. The ANSI call gives texts in UTF-8.
struct DeviceProperty {
    DWORD type = REG_SZ;
    std::string bytes = {};

    static DeviceProperty Text(const std::wstring& text) { return {REG_SZ, WideBytes(text)}; }
};

struct Device {
    GUID setupClass = {};
    GUID interfaceClass = {};
    std::map<DWORD, DeviceProperty> properties = {};  // By SPDRP_ code.
};

// A printer found by WS-Discovery, whose PnP-X id is "urn:uuid:" and this UUID.
Device WsdDevice(const std::wstring& uuid, const std::wstring& location);

// Stands in for SetupAPI's device lists, for the classes that its devices have. Other classes, and the lists that
// others have made, are passed on.
class DeviceTree {
public:
    DeviceTree();

    Device& Add(Device device);
    size_t OpenLists() const;

private:
    using List = std::vector<const Device*>;

    List* Open(const GUID* guid, DWORD flags);
    List* ListOf(HDEVINFO handle);
    static BOOL Enumerate(const List& list, DWORD index, SP_DEVINFO_DATA* data);
    static BOOL ReadProperty(const List& list, bool ansi, const SP_DEVINFO_DATA* data, DWORD code, DWORD* type,
                             BYTE* buffer, DWORD size, DWORD* needed);

    mutable RecursiveMutex m_mutex;
    std::list<Device> m_devices;
    std::list<List> m_lists;
    Hooks m_hooks;
};

}  // namespace sim
