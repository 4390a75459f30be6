#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/bounded_text.h"
#include "common/lang_id.h"
#include "common/language/module_names.h"

namespace zorsc::common {

inline constexpr size_t kMaxInstalledLanguages = 256;

// The spooler's folder of version-3 drivers.
Path DriverV3Folder() noexcept;

// Where a driver's language modules are installed. Most models have a folder for each language in the common tree. The
// others keep all languages in the spooler's driver folder, with the language code in the names of the files.
class ModuleStore {
public:
    // With the name of the printer's own driver, or with the caller's.
    explicit ModuleStore(HANDLE printer);
    ModuleStore(HANDLE printer, std::wstring driverName);

    HANDLE Printer() const noexcept { return m_printer; }
    bool HasDriverName() const noexcept { return !m_driverName.empty(); }
    bool InDriverFolder() const noexcept { return m_inDriverFolder; }

    // Both are created.
    Path Root() const noexcept;
    Path Folder(LANGID language) const noexcept;

    // The root in the common tree, whether or not the model uses it; not created.
    Path SharedRoot() const noexcept;

    Path FileName(const ModuleNames& names, const LanguageModuleEntry& row, LANGID language) const noexcept;

    // Nothing when the root cannot be searched.
    std::optional<std::vector<LANGID>> Languages() const;

    // The first installed language with the same primary language, or kNoLanguage.
    LANGID Related(LANGID language) const;

    // Whether every module that the model has is there. A language that lacks one is discarded.
    bool IsComplete(LANGID language) const;

    // The language itself when it is complete, else a related one.
    LANGID Nearest(LANGID language) const;

    // The path of one of a language's files, if it opens. A language that lacks it is discarded.
    Path FindFile(LANGID language, std::wstring_view name) const noexcept;

private:
    // Deletes a language's folder, so that it is installed afresh. The driver folder is the spooler's, and left alone.
    void Discard(const Path& folder) const noexcept;

    HANDLE m_printer;
    std::wstring m_driverName;
    bool m_inDriverFolder;
};

}  // namespace zorsc::common
