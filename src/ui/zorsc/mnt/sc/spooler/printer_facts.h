#pragma once

// What the spooler knows of the client's printer. Results live on the library's heap unless said otherwise, and a
// function that gives a length gives kFailed when it has nothing.

#include <windows.h>

namespace zorsc::sc {

inline constexpr int kVersion4Driver = 4;

// The PRINTER_INFO record of that level.
bool GetPrinterInfo(HANDLE printer, DWORD level, BYTE** info);

// A value of the printer's data, followed by two zero bytes. `type` may be null.
BYTE* GetPrinterDataExAlloc(HANDLE printer, const wchar_t* key, const wchar_t* valueName, DWORD* type);

int GetPrinterPortName(HANDLE printer, wchar_t** name);
int GetPrinterServerName(HANDLE printer, wchar_t** name);
bool GetPrinterAttributes(HANDLE printer, DWORD* attributes);

// The name under which others can open the printer: for the port libraries, and (in global memory) for the bidi
// interface.
int GetPrinterNameForPort(HANDLE printer, wchar_t** name);
wchar_t* GetPrinterNameForBidi(HANDLE printer);

// 0 when it cannot be read. Exhausted memory leaves as std::bad_alloc, or the wrong transport would be chosen.
int GetDriverVersion(HANDLE printer);

// Whether the printer's documents need the data type "XPS_PASS"; fails when the driver cannot be read.
bool IsXpsPassthroughDriver(HANDLE printer, bool* passthrough);
bool IsXpsPassthroughDriver2(HANDLE printer, bool* passthrough);

// Both are false for a version-4 driver, which has no extension of the maker's to talk to.
bool IsBidiEnabledPrinter(HANDLE printer);
bool IsBidiAvailable(HANDLE printer, bool requireEnabled);

}  // namespace zorsc::sc
