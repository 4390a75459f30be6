#include "usbport/port_mutex.h"

#include "base/guard.h"
#include "base/text.h"

namespace zorsc::usbport {
namespace {

constexpr char kPortMutexFormat[] = "Global\\objectfilemutex_zorshare-%s-%08x";
constexpr char kFilterMutexFormat[] = "Global\\objectfilemutex_filter-%s-%08x";

// Empty when the name cannot be formed. With only the start of the port's name in it, it is never too long.
std::string MutexName(const char* format, const char* portName) noexcept {
    constexpr size_t kShortNameLength = 8;

    const auto checksum = UsbPort_PortNameChecksum(portName);
    if (!portName || !checksum) return {};

    char shortName[kShortNameLength + 1] = {};
    std::ranges::replace_copy(ViewOf(portName).substr(0, kShortNameLength), shortName, '\\', '_');
    return Guarded({}, [&] { return FormatText(format, shortName, *checksum); });
}

}  // namespace

DWORD Adler32(std::span<const BYTE> bytes) noexcept {
    constexpr DWORD kModulus = 65521;

    DWORD sum = 1;
    DWORD sumOfSums = 0;
    for (const BYTE byte : bytes) {
        sum = (sum + byte) % kModulus;
        sumOfSums = (sumOfSums + sum) % kModulus;
    }
    return MAKELONG(sum, sumOfSums);
}

std::optional<DWORD> UsbPort_PortNameChecksum(const char* portName) noexcept {
    const auto wide = Guarded(std::nullopt, [&] { return Widen(ViewOf(portName), CP_ACP, MB_PRECOMPOSED); });
    if (!wide) return std::nullopt;
    return Adler32({reinterpret_cast<const BYTE*>(wide->data()), wide->size() * sizeof(wchar_t)});
}

UniqueHandle UsbPort_CreatePortMutex(UsbPortContext& context) noexcept {
    const std::string name = MutexName(kPortMutexFormat, context.portName.get());
    if (name.empty()) {
        context.Fail(UsbPortError::LockFailed);
        return {};
    }

    UniqueHandle mutex(CreateMutexA(nullptr, FALSE, name.c_str()));
    const DWORD error = GetLastError();
    if (mutex && error != ERROR_ALREADY_EXISTS) return mutex;

    // Another user's mutex cannot be opened.
    const bool busy = mutex || error == ERROR_ACCESS_DENIED;
    context.underFilter = UsbPort_IsFilterMutexPresent(context.portName.get());
    context.Fail(busy ? UsbPortError::Busy : UsbPortError::LockFailed);
    return {};
}

BOOL UsbPort_IsFilterMutexPresent(const char* portName) noexcept {
    const std::string name = MutexName(kFilterMutexFormat, portName);
    if (name.empty()) return FALSE;

    SetLastError(ERROR_SUCCESS);
    const UniqueHandle mutex(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str()));
    return mutex || GetLastError() != ERROR_FILE_NOT_FOUND;
}

}  // namespace zorsc::usbport
