#pragma once

#include <windows.h>

#include <optional>

#include "common/language/module_names.h"
#include "common/language/module_store.h"

namespace zorsc::common {

// Walks the modules that are shipped beside a source module, each with its place in a store. A pass stops at its first
// failure and leaves what it has done.
class ModuleInstaller {
public:
    enum class Pass { Find, Verify, Copy };

    // The store must outlive it.
    ModuleInstaller(const ModuleStore& store, HMODULE source);

    bool OverDefault(Pass pass) const;
    bool OverShipped(Pass pass) const;

    bool AllPresent() const { return OverDefault(Pass::Find) && OverShipped(Pass::Find); }
    bool AllUnchanged() const { return OverDefault(Pass::Verify) && OverShipped(Pass::Verify); }
    bool Install() const;

private:
    Path ShippedLanguageFolder(Pass pass, const LanguageCode& code) const noexcept;

    const ModuleStore& m_store;
    Path m_source;
    std::optional<ModuleNames> m_names;  // Nothing when no pass can run.
};

}  // namespace zorsc::common
