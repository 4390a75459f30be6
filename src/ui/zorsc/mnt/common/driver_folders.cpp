#include "common/driver_folders.h"

#include "base/guard.h"
#include "base/printer.h"
#include "base/text.h"
#include "common/account.h"
#include "common/driver_info.h"
#include "common/files.h"
#include "common/memory.h"
#include "common/paths.h"
#include "common/shared_folders.h"

namespace zorsc::common {
namespace {

Path DataFolderOf(HANDLE printer) {
    return DriverDataFolder(DriverNameOf(printer).c_str());
}

Path UserFolderName(const wchar_t* userName) noexcept {
    if (IsPlainName(ViewOf(userName))) return Path(userName);
    const Path account = AccountName();
    return IsPlainName(account) ? account : Path();
}

Path CreatedIfPossible(const Path& folder) noexcept {
    if (folder) MakeFolder(folder.c_str());
    return folder;
}

Path FormFolder(HANDLE printer) {
    return CreatedIfPossible(DataFolderOf(printer) / L"Form");
}

Path DriverLogFolder(HANDLE printer) {
    return DataFolderOf(printer) / L"Drvlog";
}

Path PrinterLogFolder(HANDLE printer) {
    const Path folder = DriverLogFolder(printer);
    if (!folder) return {};
    const auto info = ThrowIfExhausted(ReadPrinterInfo<PRINTER_INFO_4W>(printer));
    return info && IsPlainName(ViewOf(info->pPrinterName)) ? folder / info->pPrinterName : folder;
}

}  // namespace

BOOL CreateFormFolder(HANDLE printer, wchar_t* output) noexcept {
    return output && Guarded({}, [&] { return FormFolder(printer); }).CopyTo(output);
}

BOOL CreateUserFormFolder(HANDLE printer, const wchar_t* userName, wchar_t* output) noexcept {
    const Path user = UserFolderName(userName);
    const auto create = [&] { return user ? CreatedIfPossible(FormFolder(printer) / user) : Path(); };
    return output && Guarded({}, create).CopyTo(output);
}

BOOL GetDriverLogFolder(HANDLE printer, wchar_t* output) noexcept {
    return output && Guarded({}, [&] { return DriverLogFolder(printer); }).CopyTo(output);
}

BOOL GetPrinterLogFolder(HANDLE printer, wchar_t* output) noexcept {
    return output && Guarded({}, [&] { return PrinterLogFolder(printer); }).CopyTo(output);
}

BOOL GetUserLanguageFile(const wchar_t* driverName, const wchar_t* userName, wchar_t* output) noexcept {
    if (!output) return FALSE;
    const Path profiles = Created(DriverDataFolder(driverName) / L"UserProfile");
    return (Created(profiles / UserFolderName(userName)) / L"Language.dat").CopyTo(output);
}

}  // namespace zorsc::common
