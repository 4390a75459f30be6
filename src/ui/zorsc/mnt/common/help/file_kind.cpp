#include "common/help/file_kind.h"

#include "base/guard.h"
#include "base/printer.h"
#include "base/text.h"
#include "common/database/item_numbers.h"
#include "common/database/printer_database.h"

namespace zorsc::common {
namespace {

HelpFileKind KindOf(std::wstring_view path) noexcept {
    const size_t start = path.find_last_of(L".\\/");
    if (start == path.npos) return HelpFileKind::Unknown;
    if (StartsWithNoCase(path.substr(start), L".hlp")) return HelpFileKind::WinHelp;
    if (StartsWithNoCase(path.substr(start), L".chm")) return HelpFileKind::HtmlHelp;
    return HelpFileKind::Unknown;
}

}  // namespace

HelpFileKind GetHelpFileKind(const wchar_t* path) noexcept {
    return KindOf(ViewOf(path));
}

HelpFileKind GetPrinterHelpFileKind(HANDLE printer) noexcept {
    return Guarded(HelpFileKind::Unknown, [&] { return HelpFileKindOf(PrinterDatabase(printer)); });
}

HelpFileKind GetDriverHelpFileKind(HANDLE printer) noexcept {
    const auto driver = printer ? ReadDriverInfo<DRIVER_INFO_3W>(printer) : nullptr;
    return GetHelpFileKind(driver ? driver->pHelpFile : nullptr);
}

BOOL ClearFlagForHtmlHelp(HANDLE printer, DWORD* flag) noexcept {
    if (!flag) return FALSE;
    return Guarded(false, [&] {
        if (HelpFileKindOf(PrinterDatabase(printer)) == HelpFileKind::HtmlHelp) *flag = 0;
        return true;
    });
}

BOOL HelpStubHandler(HANDLE /*printer*/, void* pointer) noexcept {
    return pointer != nullptr;
}

HelpFileKind HelpFileKindOf(const PrinterDatabase& database) {
    return KindOf(database.Read(kHelpFileItem).Text());
}

}  // namespace zorsc::common
