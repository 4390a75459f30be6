#include "common/help/web_manual.h"

#include "base/guard.h"
#include "base/module.h"
#include "base/printer.h"
#include "common/database/item_numbers.h"
#include "common/database/printer_database.h"
#include "common/driver_info.h"
#include "common/paths.h"
#include "common/string_resources.h"

namespace zorsc::common {
namespace {

// The two records of the web-manual library. What their fixed values mean is its own affair.
struct WebManualBlock {
    const wchar_t* printerName = nullptr;
    const wchar_t* driverName = nullptr;
    const void* firstItem = nullptr;
    const void* reserved1[4] = {};
    const void* secondItem = nullptr;
    const wchar_t* languageCode = nullptr;
    const wchar_t* version = L"CTV=1.0";
    const void* callerValue = nullptr;
    const wchar_t* function = L"FNC=QUELAN_HELP";
    const void* reserved2[21] = {};
};
static_assert(sizeof(WebManualBlock) == 264);

struct WebManualRequest {
    DWORD header[2] = {36, 0};
    WebManualBlock* block = nullptr;
    DWORD options[4] = {33, 0, 0, 2};
    ULONGLONG reserved = 0;
};
static_assert(sizeof(WebManualRequest) == 40);

DWORD Execute(const Path& libraryPath, HANDLE printer, WebManualBlock& block) noexcept {
    const UniqueModule library = LoadSilently(libraryPath.c_str());
    DWORD(WINAPI * execute)(HANDLE, WebManualRequest*, ULONG_PTR) = nullptr;
    if (!library || !BindEntryPoint(library.get(), "ExecuteWEBMButtonW", execute)) return 0;

    WebManualRequest request = {.block = &block};
    return execute(printer, &request, 0);
}

}  // namespace

DWORD OpenWebManual(HANDLE printer, HMODULE resourceModule, HMODULE siblingModule, const void* callerValue) noexcept {
    constexpr UINT kLanguageCodeString = 18034;
    constexpr size_t kMaxLanguageCodeLength = 10;

    if (!printer || !resourceModule || !siblingModule || !callerValue) return 0;
    const auto info = ReadPrinterInfo<PRINTER_INFO_2W>(printer);
    if (!info || !info->pPrinterName || !info->pPortName) return 0;

    return Guarded(0, [&]() -> DWORD {
        const std::wstring driverName = DriverNameOf(printer);
        const PrinterDatabase database(printer);
        const DatabaseItem first = database.Read(kWebManualFirstItem);
        const DatabaseItem second = database.Read(kWebManualSecondItem);
        if (driverName.empty() || !first || !second) return 0;

        const auto language = ReadString<kMaxLanguageCodeLength>(resourceModule, kLanguageCodeString);
        WebManualBlock block = {.printerName = info->pPrinterName,
                                .driverName = driverName.c_str(),
                                .firstItem = first.bytes.get(),
                                .secondItem = second.bytes.get(),
                                .languageCode = language ? language.c_str() : L"EN",
                                .callerValue = callerValue};
        return Execute(ModuleFolder(siblingModule) / database.Read(kWebManualLibraryItem).Text(), printer, block);
    });
}

}  // namespace zorsc::common
