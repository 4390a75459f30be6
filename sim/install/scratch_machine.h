#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

#include "sim/hook.h"

namespace sim {

// A machine of its own for as long as it lives: the folders that Windows names lie in a fresh temporary tree, and
// HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER are fresh, empty keys for the whole process. There is one at a time.
class ScratchMachine {
public:
    ScratchMachine();
    ScratchMachine(const ScratchMachine&) = delete;
    ~ScratchMachine();

    // Where the library keeps a driver's data, for the folders as they are set below.
    std::filesystem::path DriverData(const std::wstring& driverName) const;

    // These may be changed between two calls of the library.
    const std::filesystem::path root;
    std::filesystem::path commonData = root / "ProgramData";
    std::filesystem::path windows = root / "Windows";
    std::filesystem::path printerDrivers = root / "drivers";
    std::wstring account = L"alice";
    LANGID displayLanguage = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

private:
    std::wstring m_key;
    Hooks m_hooks;
};

// Makes the file's folders too.
void PutFile(const std::filesystem::path& file, std::string_view bytes = "content");

inline constexpr wchar_t kProductKey[] = L"SOFTWARE\\Orvia\\Zorzq";

// Makes the key too.
void PutValue(HKEY root, const wchar_t* key, const wchar_t* name, DWORD type, std::string_view bytes);

// A terminated REG_SZ of the product's key.
void PutProductText(HKEY root, const wchar_t* name, const std::wstring& text);
std::optional<std::wstring> ProductText(HKEY root, const wchar_t* name);

}  // namespace sim
