#pragma once

// Which modules make up one language of a model, and what their files are called. Every name is made of the first
// three and the sixth and seventh characters of the name of the driver's configuration file, around a kind.

#include <windows.h>

#include <optional>
#include <span>
#include <string_view>

#include "common/bounded_text.h"

namespace zorsc::common {

struct LanguageModuleEntry {
    const wchar_t* kind;      // Names the file that is shipped.
    const wchar_t* fileKind;  // Names the file that is installed.
    const wchar_t* extension;
};

// A copy of the model's rows, which the caller releases with FreeGlobalBuffer, or null. The first row is the
// user-interface module.
LanguageModuleEntry* GetLanguageModuleTable(HANDLE printer, DWORD* rowCount) noexcept;

// Not 0 for a model whose languages come without help files.
DWORD UsesDllOnlyModuleTable(HANDLE printer) noexcept;

// For ABCDEFGH.DLL these are ABCurFG.dll and ABCurFG0.411.
BOOL BuildInstalledModuleName(HANDLE printer, const wchar_t* configFileName, const wchar_t* fileKind,
                              const wchar_t* extension, wchar_t* output) noexcept;
BOOL BuildShippedModuleName(HANDLE printer, const wchar_t* configFileName, const wchar_t* kind, const wchar_t* code,
                            wchar_t* output) noexcept;

// The part of a module's name before any language code.
inline constexpr size_t kBaseNameLength = 7;

class ModuleNames {
public:
    // Nothing for a model without a table, or with a configuration-file name that is too short.
    static std::optional<ModuleNames> Of(HANDLE printer);

    std::span<const LanguageModuleEntry> Rows() const noexcept { return m_rows; }
    const LanguageModuleEntry& UiRow() const noexcept { return m_rows.front(); }

    // The tag, a language code or a wildcard, stands before the extension.
    Path Installed(const LanguageModuleEntry& row, std::wstring_view tag = {}) const noexcept;
    Path Shipped(const LanguageModuleEntry& row, std::wstring_view code) const noexcept;

private:
    ModuleNames(std::span<const LanguageModuleEntry> rows, const Path& configFileName) noexcept
        : m_rows(rows), m_configFileName(configFileName) {}

    std::span<const LanguageModuleEntry> m_rows;
    Path m_configFileName;
};

}  // namespace zorsc::common
