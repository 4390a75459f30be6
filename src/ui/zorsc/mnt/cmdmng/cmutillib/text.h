#pragma once

// A new text is a global buffer, or null for a null argument and on failure. Narrow texts are in the ANSI code page.

#include <windows.h>

#include <string_view>

namespace zorsc::cmdmng {

wchar_t* CmUtil_AllocCopyStringW(const wchar_t* text) noexcept;
char* CmUtil_AllocCopyStringA(const char* text) noexcept;
wchar_t* CmUtil_AnsiToWide(const char* text) noexcept;
char* CmUtil_WideToAnsi(const wchar_t* text) noexcept;

// The same for a text that need not be terminated.
char* WideToAnsi(std::wstring_view text) noexcept;

// The terminating NUL is never found.
const char* CmUtil_StrChrA(const char* text, char character) noexcept;

// The difference of the first bytes that differ, taken as signed; -1 when a text is null.
int CmUtil_StrCmpA(const char* a, const char* b) noexcept;

DWORD CmUtil_StrLenA(const char* text) noexcept;

// Points into the path.
const wchar_t* CmUtil_GetFileName(const wchar_t* path) noexcept;

// All of a key's values in an IEEE 1284 device ID, with their commas.
char* CmUtil_GetDeviceIdValue(const char* deviceId, const char* key) noexcept;

// Whether the bytes end with the end tag of an ODRA document, white space aside.
BOOL CmUtil_IsODRAPacketEnd(const BYTE* bytes, size_t length) noexcept;

}  // namespace zorsc::cmdmng
