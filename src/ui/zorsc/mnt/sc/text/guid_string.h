#pragma once

#include <windows.h>

namespace zorsc::sc {

// 0 to 15, or -1 for a character that is no hexadecimal digit.
int HexDigitValue(wchar_t character);

// GUIDs as text, without braces. The formatted text lives on the library's heap.
int FormatGuidString(wchar_t** out, const GUID& guid);
bool ParseGuidStringW(GUID* guid, const wchar_t* text);
bool ParseGuidStringA(GUID* guid, const char* text);

}  // namespace zorsc::sc
