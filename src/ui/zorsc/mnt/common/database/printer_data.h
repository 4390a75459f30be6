#pragma once

// Settings that the spooler keeps with a printer, for all users, under names that the printer database gives.

#include <windows.h>

#include <optional>

namespace zorsc::common {

enum class PrinterDataKey : DWORD { DefaultLanguage = 404, SelectedLanguage = 406 };

BOOL GetPrinterDataDword(HANDLE printer, PrinterDataKey key, DWORD* value) noexcept;
BOOL SetPrinterDataDword(HANDLE printer, PrinterDataKey key, DWORD value) noexcept;

// Fails unless the value is a REG_DWORD of four bytes.
BOOL QueryPrinterDataDword(HANDLE printer, const wchar_t* name, DWORD* value) noexcept;

std::optional<DWORD> ReadPrinterSetting(HANDLE printer, PrinterDataKey key);
bool WritePrinterSetting(HANDLE printer, PrinterDataKey key, DWORD value);

}  // namespace zorsc::common
