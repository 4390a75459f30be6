#include "usbport/port_names.h"

#include "base/text.h"

namespace zorsc::usbport {
namespace {

struct NumberedForm {
    std::string_view prefix;
    size_t digits;
    int lowest;
    int highest;
    bool allowsColon = true;
};

constexpr NumberedForm kUsb = {"USB", 3, 0, 127};
constexpr NumberedForm kUsbPrn = {"USBPRN", 2, 1, 99};
constexpr NumberedForm kRwUsbPrn = {"RWUSBPRN", 2, 1, 99};
constexpr NumberedForm kLpt = {"LPT", 1, 1, 3};
constexpr NumberedForm kCom = {"COM", 1, 1, 9};
constexpr NumberedForm kIr = {"IR", 0, 0, 0};
constexpr NumberedForm kBth = {"BTH", 3, 0, 127};
constexpr NumberedForm kDot4 = {"DOT4_", 3, 0, 127};
constexpr NumberedForm kKx1394 = {"QOKX1394_", 3, 0, 127, false};

int ParseNumber(std::string_view name, const NumberedForm& form) noexcept {
    constexpr int kBase = 10;

    // What follows the colon is not looked at.
    if (form.allowsColon) name = name.substr(0, name.find(':'));
    if (!name.starts_with(form.prefix) || name.size() != form.prefix.size() + form.digits) return kPortDoesNotFit;

    int number = 0;
    for (const char digit : name.substr(form.prefix.size())) {
        if (digit < '0' || digit > '9') return kPortDoesNotFit;
        number = number * kBase + (digit - '0');
    }
    return number >= form.lowest && number <= form.highest ? number : kPortDoesNotFit;
}

int TestPrefix(std::string_view name, std::string_view prefix) noexcept {
    return name.starts_with(prefix) && name.size() > prefix.size() ? kPortFits : kPortDoesNotFit;
}

}  // namespace

int UsbPort_ParseUsbPortNumber(const char* name) noexcept {
    return ParseNumber(ViewOf(name), kUsb);
}

int UsbPort_ParseUsbPrnPortNumber(const char* name) noexcept {
    return ParseNumber(ViewOf(name), kUsbPrn);
}

int UsbPort_ParseRwUsbPrnPortNumber(const char* name) noexcept {
    return ParseNumber(ViewOf(name), kRwUsbPrn);
}

int UsbPort_ParseWin9xUsbPortNumber(const char* name) noexcept {
    const int number = UsbPort_ParseUsbPrnPortNumber(name);
    return number != kPortDoesNotFit ? number : UsbPort_ParseRwUsbPrnPortNumber(name);
}

int UsbPort_ParseLptPortNumber(const char* name) noexcept {
    return ParseNumber(ViewOf(name), kLpt);
}

int UsbPort_ParseComPortNumber(const char* name) noexcept {
    return ParseNumber(ViewOf(name), kCom);
}

int UsbPort_ParseIrPortName(const char* name) noexcept {
    return ParseNumber(ViewOf(name), kIr);
}

int UsbPort_ParseBthPortNumber(const char* name) noexcept {
    return ParseNumber(ViewOf(name), kBth);
}

int UsbPort_ParseDot4PortNumber(const char* name) noexcept {
    return ParseNumber(ViewOf(name), kDot4);
}

int UsbPort_ParseKx1394PortNumber(const char* name) noexcept {
    return ParseNumber(ViewOf(name), kKx1394);
}

int UsbPort_GetKx1394PortNumber(const char* name) noexcept {
    return UsbPort_ParseKx1394PortNumber(name);
}

int UsbPort_IsKxnpPortName(const char* name) noexcept {
    return TestPrefix(ViewOf(name), "QOKXNP_");
}

int UsbPort_IsWsdPortName(const char* name) noexcept {
    return TestPrefix(ViewOf(name), "WSD-");
}

int UsbPort_IsUsbClassPortName(const char* name) noexcept {
    return IsUsbPort(name) || UsbPort_IsWin9xUsbPortName(name) ? kPortFits : kPortDoesNotFit;
}

int UsbPort_IsWin9xUsbPortName(const char* name) noexcept {
    return UsbPort_ParseWin9xUsbPortNumber(name) != kPortDoesNotFit;
}

bool IsUsbPort(std::string_view name) noexcept {
    return ParseNumber(name, kUsb) != kPortDoesNotFit;
}

bool IsUsbPort(const char* name) noexcept {
    return IsUsbPort(ViewOf(name));
}

}  // namespace zorsc::usbport
