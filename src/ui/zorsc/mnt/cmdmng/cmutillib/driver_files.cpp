#include "cmdmng/cmutillib/driver_files.h"

#include "base/guard.h"
#include "base/printer.h"
#include "base/text.h"
#include "cmdmng/cmutillib/files.h"
#include "common/driver_info.h"
#include "common/shared_folders.h"

namespace zorsc::cmdmng {
namespace {

// Empty for a name of no known family.
std::wstring_view PrefixOf(std::wstring_view fileName) noexcept {
    for (const std::wstring_view prefix : {L"zorx", L"zor", L"vqdf"}) {
        if (StartsWithNoCase(fileName, prefix)) return prefix;
    }
    return {};
}

std::wstring_view TagOf(std::wstring_view fileName) noexcept {
    constexpr size_t kModuleLetters = 2;
    constexpr size_t kTagLength = 2;

    const std::wstring_view prefix = PrefixOf(fileName);
    if (prefix.empty()) return {};
    return fileName.substr(std::min(prefix.size() + kModuleLetters, fileName.size()), kTagLength);
}

}  // namespace

BOOL CmUtil_GetCommonDataFilePath(const wchar_t* driverName, const wchar_t* fileName, wchar_t* path,
                                  DWORD size) noexcept {
    using namespace common;
    if (!driverName || !fileName || !path || size == 0) return FALSE;
    if (GetCommonDataFolder(driverName, path, size, CommonFolderLevel::Driver) != FolderResult::Success) return FALSE;

    const Path file = Path(path) / fileName;
    return file.CopyTo(path, size / sizeof(wchar_t)) && CmUtil_FileExists(path);
}

wchar_t* CmUtil_GetDriverModulePrefix(const wchar_t* fileName) noexcept {
    const std::wstring_view prefix = PrefixOf(ViewOf(fileName));
    return prefix.empty() ? nullptr : CopyTextToGlobal(prefix).release();
}

wchar_t* CmUtil_GetDriverModuleTag(const wchar_t* fileName) noexcept {
    return fileName ? CopyTextToGlobal(TagOf(fileName)).release() : nullptr;
}

wchar_t* CmUtil_GetDriverModuleName(const wchar_t* printerName, const wchar_t* middle) noexcept {
    if (!printerName || !middle) return nullptr;
    const UniquePrinter printer = OpenPrinterByName(printerName);
    wchar_t configFile[MAX_PATH] = {};
    if (!printer || !common::GetDriverConfigFileName(printer.get(), configFile)) return nullptr;

    const std::wstring_view prefix = PrefixOf(configFile);
    if (prefix.empty()) return nullptr;
    return Guarded(nullptr, [&] {
        const std::wstring name = std::wstring(prefix).append(middle).append(TagOf(configFile)).append(L".dll");
        return CopyTextToGlobal<wchar_t>(name).release();
    });
}

}  // namespace zorsc::cmdmng
