#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

namespace sim {

// Redirects one entry of a module's import table for as long as it lives. Does nothing when there is no such entry.
class ImportPatch {
public:
    ImportPatch(HMODULE module, std::string_view function, void* replacement);
    ImportPatch(ImportPatch&& other) noexcept;
    ImportPatch& operator=(ImportPatch&&) = delete;
    ~ImportPatch();

    // What the entry held before; null when the module does not import the function.
    void* Original() const { return m_original; }

private:
    void** m_entry;
    void* m_original = nullptr;
};

enum class Reach {
    Library,     // The library's DLLs, or this program when the library's objects are linked into it.
    Everywhere,  // Those, and this program in any case.
};

// The modules to patch. Only modules that are loaded already can be among them.
std::vector<HMODULE> ModulesWithin(Reach reach);

}  // namespace sim
