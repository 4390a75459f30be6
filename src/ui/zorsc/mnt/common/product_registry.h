#pragma once

// The product's key, under HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER. All drivers share its values: the driver name, the
// group and the context that some functions take select nothing.

#include <windows.h>

#include <string>

#include "common/bounded_text.h"

namespace zorsc::common {

inline constexpr wchar_t kInstallIdValue[] = L"InstallID";
inline constexpr wchar_t kWindowsLanguageValue[] = L"OSUILangID";
inline constexpr wchar_t kInstallerLanguageValue[] = L"InstallerLID";
inline constexpr wchar_t kCurrentValue[] = L"Current";
inline constexpr wchar_t kSelectedValue[] = L"Selected";
inline constexpr wchar_t kDefaultValue[] = L"Default";
inline constexpr wchar_t kLanguageValue[] = L"Language";
inline constexpr wchar_t kPathValue[] = L"Path";

// These give the registry's status, or ERROR_INVALID_PARAMETER for a missing argument. Null data ask for the type and
// the size. The strict form requires a driver name, and the Wow64 form reads the key of 32-bit programs.
LSTATUS ReadProductValue(HKEY root, const wchar_t* driverName, const wchar_t* name, DWORD* type, void* data,
                         DWORD* size) noexcept;
LSTATUS ReadProductValueStrict(HKEY root, const wchar_t* driverName, const wchar_t* name, DWORD* type, void* data,
                               DWORD* size) noexcept;
LSTATUS ReadProductValueWow64(HKEY root, const wchar_t* driverName, const wchar_t* name, DWORD* type, void* data,
                              DWORD* size) noexcept;
LSTATUS WriteProductValue(HKEY root, const wchar_t* driverName, const wchar_t* name, DWORD type, const void* data,
                          DWORD size) noexcept;
LSTATUS DeleteProductValue(HKEY root, const wchar_t* driverName, const wchar_t* name) noexcept;

// A value of the user's that is a text of exactly four characters; anything else gives the fallback.
LANGID ReadUserLanguageValue(void* context, const wchar_t* driverName, const wchar_t* group, const wchar_t* name,
                             LANGID fallback) noexcept;
BOOL WriteUserLanguageValue(void* context, const wchar_t* driverName, const wchar_t* group, const wchar_t* name,
                            LANGID language) noexcept;

// The path of one of the product's modules, as the installer wrote it.
BOOL GetProductPath(wchar_t* output, DWORD capacity) noexcept;
Path ProductFolder() noexcept;

// Empty unless the value is a terminated text.
std::wstring ReadProductText(HKEY root, const wchar_t* name, decltype(ReadProductValue)& read = ReadProductValue);
bool WriteProductText(HKEY root, const wchar_t* name, const wchar_t* text) noexcept;

LANGID ReadLanguage(HKEY root, const wchar_t* name, LANGID fallback) noexcept;
bool WriteLanguage(HKEY root, const wchar_t* name, LANGID language) noexcept;

}  // namespace zorsc::common
