#include "cmdmng/cmutillib/printers.h"

#include "base/printer.h"
#include "base/text.h"
#include "base/windows_version.h"
#include "cmdmng/cmutillib/files.h"
#include "cmdmng/cmutillib/log.h"

namespace zorsc::cmdmng {

BYTE* MyGetPrinter(HANDLE printer, DWORD level) noexcept {
    constexpr Log log("MyGetPrinter");
    if (!printer) {
        log.Refuse("Invalid parameter!");
        return nullptr;
    }
    GlobalPtr<BYTE> info = ReadPrinterInfo<BYTE>(printer, level);
    if (!info && GetLastError() == ERROR_NOT_ENOUGH_MEMORY) log("Faild to alloc memory!(Err:%d)", GetLastError());
    return info.release();
}

BOOL GetDriverInfo2(HANDLE printer, DRIVER_INFO_2W** info) noexcept {
    constexpr Log log("GetDriverInfo2");
    if (!printer || !info) return log.Refuse("Invalid parameter!");

    const GlobalPtr<DRIVER_INFO_2W> old(std::exchange(*info, ReadDriverInfo<DRIVER_INFO_2W>(printer).release()));
    if (*info) SetLastError(ERROR_SUCCESS);
    if (GetLastError() == ERROR_NOT_ENOUGH_MEMORY || GetLastError() == ERROR_NO_DATA) {
        log("Can't allocate mem for DRIVER_INFO_2!");
    }
    return *info != nullptr;
}

BOOL GetDriverFolder(HANDLE printer, wchar_t* folder, DWORD size) noexcept {
    constexpr Log log("GetDriverFolder");
    if (!printer || !folder || size == 0) return log.Fail("Invalid parameter!");

    UniqueGlobal<DRIVER_INFO_2W> driver;
    if (!GetDriverInfo2(printer, driver.put())) return log.Fail("Failed GetDriverInfo2!");
    const std::wstring_view dataFile = ViewOf(driver->pDataFile);
    const size_t separator = dataFile.rfind(L'\\');
    if (separator == dataFile.npos || size == dataFile.size()) return FALSE;
    return CopyToBuffer(dataFile.substr(0, separator + 1), folder, size) ? TRUE : log.Fail("Failed StringCchCopyN!");
}

BOOL GetDrvModuleFullPath(HANDLE printer, const wchar_t* moduleName, wchar_t* path, DWORD size) noexcept {
    constexpr Log log("GetDrvModuleFullPath");
    if (ViewOf(moduleName).empty() || !path || size == 0) return log.Fail("Invalid parameter error!");

    if (!GetDriverFolder(printer, path, size)) return log.Fail("GetDriverFolder error");
    const size_t length = wcslen(path);
    if (!CopyToBuffer(moduleName, path + length, size - length)) return log.Fail("StringCchCat failed");
    return CmUtil_FileExists(path) ? TRUE : log.Fail("File not found");
}

BOOL CmUtil_HasMultiplePorts(const wchar_t* printerName) noexcept {
    const UniquePrinter printer = OpenPrinterByName(printerName);
    if (!printer) return FALSE;
    const GlobalPtr<PRINTER_INFO_2W> info(
        reinterpret_cast<PRINTER_INFO_2W*>(MyGetPrinter(printer.get(), kInfoLevel<PRINTER_INFO_2W>)));
    return info && ViewOf(info->pPortName).find(L',') != std::wstring_view::npos;
}

int CmUtil_IsWsdPortName(const wchar_t* portName) noexcept {
    constexpr std::wstring_view kPrefix = L"WSD-";
    return ViewOf(portName).starts_with(kPrefix) && portName[kPrefix.size()] != L'\0' ? kPortMatches : kPortDiffers;
}

BOOL CmUtil_IsWindows8OrGreater() noexcept {
    return IsWindowsAtLeast(kWindows8);
}

BOOL CmUtil_IsEqualGuid(const GUID& a, const GUID& b) noexcept {
    return a == b;
}

}  // namespace zorsc::cmdmng
