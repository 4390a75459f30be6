#pragma once

#include <windows.h>

#include <setupapi.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/registry.h"
#include "sim/hook.h"

namespace sim {

class UsbBus;

// A USB print interface that SetupAPI reports for as long as this lives, with a real registry key behind it.
class UsbInterface {
public:
    UsbInterface(DWORD portNumber, const std::string& serialNumber);
    ~UsbInterface();

    // The name of a pipe that no other interface, in any process, has.
    const std::string& Path() const { return m_path; }
    HKEY Key() const { return m_key.get(); }

    bool IsPresent() const { return m_present; }
    void SetPresent(bool present) { m_present = present; }

    // Device lists that have not been destroyed, on the whole bus.
    int OpenLists() const;

private:
    const std::string m_name;
    const std::string m_path;
    zorsc::UniqueKey m_key;
    std::atomic<bool> m_present = true;
    std::shared_ptr<UsbBus> m_bus;
};

// SetupAPI's answers about the USB print class; other classes and their lists are passed on. The interfaces share one
// bus, which stands for as long as any of them does.
class UsbBus {
public:
    UsbBus();

private:
    friend class UsbInterface;

    BOOL Enumerate(DWORD index, SP_DEVICE_INTERFACE_DATA& data);

    std::mutex m_mutex;
    std::vector<const UsbInterface*> m_interfaces;
    std::atomic<int> m_openLists = 0;
    Hooks m_hooks;
};

}  // namespace sim
