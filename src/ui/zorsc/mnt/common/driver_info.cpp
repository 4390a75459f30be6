#include "common/driver_info.h"

#include "base/guard.h"
#include "base/text.h"

namespace zorsc::common {

DWORD GetDriverName(HANDLE printer, wchar_t* output, DWORD capacity) noexcept {
    const std::wstring name = Guarded({}, [&] { return DriverNameOf(printer); });
    const auto length = static_cast<DWORD>(name.size());
    if (length == 0) return 0;
    if (!output || length >= capacity) return length + 1;
    output[name.copy(output, length)] = L'\0';
    return length;
}

BOOL GetDriverConfigFileName(HANDLE printer, wchar_t* output) noexcept {
    if (!printer || !output) return FALSE;
    const auto driver = ReadDriverInfo<DRIVER_INFO_2W>(printer);
    if (!driver) return FALSE;
    const std::wstring_view name = FileNameOf(ViewOf(driver->pConfigFile));
    return Path(name).CopyTo(output) || name.empty();
}

BOOL GetDriverDataFilePath(HANDLE printer, void* /*reserved*/, wchar_t* output, DWORD capacity) noexcept {
    return Guarded({}, [&] { return DriverDataFileOf(printer); }).CopyTo(output, capacity);
}

DWORD GetPrinterDriverVersion(HANDLE printer) noexcept {
    const auto driver = printer ? ReadDriverInfo<DRIVER_INFO_2W>(printer) : nullptr;
    return driver ? driver->cVersion : 0;
}

std::wstring DriverNameOf(HANDLE printer) {
    const auto driver = DriverInfoOf<DRIVER_INFO_1W>(printer);
    return driver ? std::wstring(ViewOf(driver->pName)) : std::wstring();
}

Path DriverDataFileOf(HANDLE printer) {
    const auto driver = DriverInfoOf<DRIVER_INFO_2W>(printer);
    return driver ? Path(ViewOf(driver->pDataFile)) : Path();
}

}  // namespace zorsc::common
