#include "netcore/resolve/port_classifiers.h"

#include "base/port_monitor.h"
#include "base/text.h"
#include "netcore/util/utility.h"

namespace zorsc::netcore {
namespace {

bool IsSinglePort(std::wstring_view name, std::wstring_view prefix, size_t minLengthBehind) noexcept {
    return name.find(L',') == name.npos && name.size() >= prefix.size() + minLengthBehind &&
           StartsWithNoCase(name, prefix);
}

bool ContainsNoCase(std::wstring_view text, std::wstring_view part) noexcept {
    for (; !text.empty(); text.remove_prefix(1)) {
        if (StartsWithNoCase(text, part)) return true;
    }
    return false;
}

}  // namespace

int IsKXNPPortName(const CWideString& portName) noexcept {
    return IsSinglePort(portName.View(), L"QOKXNP_", 2) ? kPortMatches : kPortDiffers;
}

int IsWSDPortName(const CWideString& portName) noexcept {
    return IsSinglePort(portName.View(), L"WSD-", 1) ? kPortMatches : kPortDiffers;
}

int IsStandardTcpIpPort(const CWideString& portName) {
    return IsSinglePort(portName.View(), L"", 1) && IsListedAsTcpIpPort(portName.View()) ? kPortMatches : kPortDiffers;
}

int GetUSBPortNumber(const CWideString& portName) {
    constexpr std::wstring_view kPrefix = L"USB";
    constexpr size_t kDigits = 3;
    constexpr uint32_t kPortCount = 128;

    const std::wstring_view name = portName.View();
    if (!IsSinglePort(name, kPrefix, kDigits)) return kPortDiffers;
    const std::wstring_view rest = name.substr(kPrefix.size() + kDigits);
    if (!rest.empty() && !rest.starts_with(L':')) return kPortDiffers;

    uint32_t number = 0;
    if (!CUtility::DecimalStringToUInt(CWideString(name.substr(kPrefix.size(), kDigits)), number)) return kPortDiffers;
    return number < kPortCount ? static_cast<int>(number) : kPortDiffers;
}

PortPathKind GetPortPathKind(const CWideString& portName) noexcept {
    constexpr std::wstring_view kUncPrefix = L"\\\\";

    const std::wstring_view name = portName.View();
    if (name.starts_with(kUncPrefix)) {
        return name.find(L'\\', kUncPrefix.size()) == name.npos ? PortPathKind::Server : PortPathKind::ServerAndShare;
    }
    return ContainsNoCase(name, L"http:") || ContainsNoCase(name, L"file:") ? PortPathKind::Url : PortPathKind::Plain;
}

}  // namespace zorsc::netcore
