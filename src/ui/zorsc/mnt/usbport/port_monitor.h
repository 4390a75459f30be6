#pragma once

#include <windows.h>
#include <winspool.h>

#include <winsplp.h>

#include "base/module.h"

namespace zorsc::usbport {

// A port monitor of Windows 9x, loaded into this process.
class PortMonitor {
public:
    explicit PortMonitor(const char* moduleName) noexcept;

    // Whether it has started and offers all that a port monitor must.
    explicit operator bool() const noexcept;

    // A document can be started only on a port that has a printer on it.
    bool CanStartDocument(char* portName) const noexcept;

private:
    UniqueModule m_module;
    MONITOR m_table = {};
};

}  // namespace zorsc::usbport
