#pragma once

#include <windows.h>

namespace zorsc::common {

enum class HelpFileKind : int { Unknown = -1, WinHelp = 0, HtmlHelp = 1 };

// By the first four characters of the extension, whatever their case.
HelpFileKind GetHelpFileKind(const wchar_t* path) noexcept;

// Of the help file that the printer database names, and of the one that the spooler names for the driver.
HelpFileKind GetPrinterHelpFileKind(HANDLE printer) noexcept;
HelpFileKind GetDriverHelpFileKind(HANDLE printer) noexcept;

// Clears the flag when the printer has HTML Help. Succeeds either way.
BOOL ClearFlagForHtmlHelp(HANDLE printer, DWORD* flag) noexcept;
inline constexpr auto& ClearFlagForHtmlHelp2 = ClearFlagForHtmlHelp;

// For a host's table of handlers, where there is nothing to do. Fails only without a pointer.
BOOL HelpStubHandler(HANDLE printer, void* pointer) noexcept;
inline constexpr auto& HelpStubHandler2 = HelpStubHandler;
inline constexpr auto& HelpStubHandler3 = HelpStubHandler;

class PrinterDatabase;
HelpFileKind HelpFileKindOf(const PrinterDatabase& database);

}  // namespace zorsc::common
