#include "common/language/module_installer.h"

#include <algorithm>

#include "common/files.h"
#include "common/language/shipped_files.h"
#include "common/paths.h"
#include "common/version_resource.h"

namespace zorsc::common {
namespace {

using Pass = ModuleInstaller::Pass;

bool Visit(Pass pass, const Path& shipped, const Path& installed) noexcept {
    if (pass == Pass::Find) return IsFileReadable(installed.c_str());
    if (!shipped || !installed) return false;
    if (!IsFileReadable(shipped.c_str())) return true;
    if (pass == Pass::Verify) return FilesEqual(shipped.c_str(), installed.c_str());
    return CopyFileW(shipped.c_str(), installed.c_str(), FALSE);
}

}  // namespace

ModuleInstaller::ModuleInstaller(const ModuleStore& store, HMODULE source)
    : m_store(store),
      m_source(ModuleFolder(source)),
      m_names(m_source && store.HasDriverName() ? ModuleNames::Of(store.Printer()) : std::nullopt) {}

bool ModuleInstaller::OverDefault(Pass pass) const {
    if (!m_names) return false;
    const ModuleNames& names = *m_names;
    const std::optional<LANGID> language = FileLanguage(m_source / names.Installed(names.UiRow()));
    if (!language) return false;

    const Path folder = m_store.Folder(*language);
    return std::ranges::all_of(names.Rows(), [&](const LanguageModuleEntry& row) {
        const Path name = names.Installed(row);
        return Visit(pass, m_source / name, folder / name);
    });
}

bool ModuleInstaller::OverShipped(Pass pass) const {
    if (!m_names) return false;
    const ModuleNames& names = *m_names;
    const Path pattern = m_source / names.Shipped(names.UiRow(), L"????");
    if (!pattern) return false;

    for (const LanguageCode& code : ShippedCodes(pattern)) {
        const Path folder = ShippedLanguageFolder(pass, code);
        for (const LanguageModuleEntry& row : names.Rows()) {
            if (!Visit(pass, m_source / names.Shipped(row, code), folder / names.Installed(row))) return false;
        }
    }
    return true;
}

bool ModuleInstaller::Install() const {
    if (m_store.InDriverFolder()) return false;
    const bool copiedDefault = OverDefault(Pass::Copy);
    const bool copiedShipped = OverShipped(Pass::Copy);
    return copiedDefault && copiedShipped;
}

// These languages go to the common tree, whichever layout the model has.
Path ModuleInstaller::ShippedLanguageFolder(Pass pass, const LanguageCode& code) const noexcept {
    const bool create = pass == Pass::Copy || (pass == Pass::Find && !m_store.InDriverFolder());
    return create ? Created(Created(m_store.SharedRoot()) / code) : m_store.SharedRoot() / code;
}

}  // namespace zorsc::common
