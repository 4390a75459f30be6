#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "sim/clock.h"
#include "sim/spooler.h"
#include "sim/usb/usb_printer.h"
#include "usbport/context.h"

namespace zorsc::usbport {

// Programs that run side by side share the port locks, so this suite keeps to a port that no other one uses.
inline constexpr DWORD kPortNumber = 77;
inline constexpr char kPort[] = "USB077";

// For a request that the printer is known not to serve, and for one that it is known to.
inline constexpr DWORD kBriefly = 1;
inline constexpr DWORD kPatiently = 60'000;

// The code that a call has left, or 0 when it succeeded. Codes are compared as numbers, since callers know them so.
template <typename Result>
DWORD CodeOf(const Result& result) {
    constexpr DWORD kFailedWithoutCode = MAXDWORD;
    const DWORD error = GetLastError();
    return result ? 0 : error ? error : kFailedWithoutCode;
}

class UsbTest : public testing::Test {
protected:
    void TearDown() override {
        EXPECT_FALSE(m_usb.IsOpen());
        EXPECT_EQ(m_usb.Interface().OpenLists(), 0);
        EXPECT_EQ(m_spooler.OpenHandles(), 0u);
    }

    static UniqueUsbPort Open(UsbPortOpenFlags flags = 0, const char* port = kPort) {
        return UniqueUsbPort(UsbPort_OpenByPortName(port, flags));
    }

    static std::optional<std::string> Read(const UniqueUsbPort& port, DWORD timeout = kPatiently) {
        std::string bytes(4096, '?');
        DWORD count = MAXDWORD;
        if (UsbPort_Read(port.get(), bytes.data(), 4096, &count, timeout)) return bytes.substr(0, count);
        const KeepLastError keep;
        EXPECT_EQ(count, 0u);
        return std::nullopt;
    }

    static std::optional<DWORD> Write(const UniqueUsbPort& port, std::string_view bytes, DWORD timeout = kPatiently) {
        DWORD count = MAXDWORD;
        if (UsbPort_Write(port.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &count, timeout)) return count;
        const KeepLastError keep;
        EXPECT_EQ(count, 0u);
        return std::nullopt;
    }

    static std::optional<std::string> DeviceId(const UniqueUsbPort& port, DWORD size = 256) {
        std::string text(size, '?');
        DWORD length = 0;
        if (!UsbPort_GetDeviceID(port.get(), text.data(), size, &length)) return std::nullopt;
        EXPECT_EQ(text.at(length), '\0');
        return text.substr(0, length);
    }

    sim::Clock m_clock;
    sim::Printer m_printer;
    sim::Spooler m_spooler;
    sim::Queue& m_queue = m_spooler.Add({.name = L"Orvia", .port = L"USB077"});
    sim::UsbPrinter m_usb{m_printer, kPortNumber};
};

}  // namespace zorsc::usbport
