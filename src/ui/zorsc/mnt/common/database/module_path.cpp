#include "common/database/module_path.h"

#include "base/guard.h"
#include "base/text.h"
#include "common/driver_info.h"
#include "common/product_registry.h"

namespace zorsc::common {
namespace {

constexpr size_t kModelCodeLength = 2;
using ModelCode = BoundedText<kModelCodeLength>;

ModelCode Base36Pair(std::wstring_view decimal) noexcept {
    constexpr std::wstring_view kDigits = L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr size_t kDecimalBase = 10;

    size_t number = 0;
    for (const wchar_t character : decimal) {
        const size_t digit = kDigits.find(character);
        if (digit >= kDecimalBase) break;
        number = number * kDecimalBase + digit;
        if (number >= kDigits.size() * kDigits.size()) return {};
    }
    return ModelCode(kDigits.substr(number / kDigits.size(), 1)) + kDigits.substr(number % kDigits.size(), 1);
}

ModelCode ModelCodeOf(const DRIVER_INFO_2W& driver) noexcept {
    constexpr DWORD kNumberedDriverVersion = 4;
    constexpr size_t kModelNumberLength = 3;

    const std::wstring_view file = ViewOf(driver.pDataFile);
    const size_t dot = file.rfind(L'.');
    if (dot == file.npos || dot < kModelNumberLength) return {};
    if (driver.cVersion != kNumberedDriverVersion)
        return ModelCode(file.substr(dot - kModelCodeLength, kModelCodeLength));
    return Base36Pair(file.substr(dot - kModelNumberLength, kModelNumberLength));
}

}  // namespace

BOOL GetPrinterDatabasePath(HANDLE printer, wchar_t* output, DWORD capacity) noexcept {
    return Guarded({}, [&] { return DatabasePathOf(printer); }).CopyTo(output, capacity);
}

Path DatabasePathOf(HANDLE printer) {
    const auto driver = DriverInfoOf<DRIVER_INFO_2W>(printer);
    const ModelCode code = driver ? ModelCodeOf(*driver) : ModelCode();
    return code ? ProductFolder() / L"ZORZQLQ" + code + L".DLL" : Path();
}

BOOL EncodeBase36Pair(const wchar_t* decimal, wchar_t* output, DWORD capacity) noexcept {
    return decimal && Base36Pair(decimal).CopyTo(output, capacity);
}

}  // namespace zorsc::common
