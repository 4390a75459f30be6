/*
 * Redirects a module's calls to an imported function by swapping the address in its import table,
 * and puts the old one back when the patch is destroyed. It also picks the modules to which hooks
 * apply. Patches of the same entry must be undone newest first, because each restores what it
 * found.
 */
#include "sim/import_patch.h"

#include <psapi.h>

#include <utility>

#include "base/text.h"

namespace sim {
namespace {

template <typename T>
T* At(HMODULE module, ULONGLONG offset) {
    return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + offset);
}

void** FindImport(HMODULE module, std::string_view function) {
    const auto* headers = At<IMAGE_NT_HEADERS>(module, At<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
    const DWORD table = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    if (table == 0) return nullptr;

    for (const auto* library = At<IMAGE_IMPORT_DESCRIPTOR>(module, table); library->Name; ++library) {
        auto* entry = At<void*>(module, library->FirstThunk);
        // The two tables run in parallel: the first keeps the names, while the loader has filled
        // the second with addresses. Both must advance together, also past imports by ordinal,
        // which have no name.
        for (const auto* name = At<ULONGLONG>(module, library->OriginalFirstThunk); *name; ++name, ++entry) {
            if (IMAGE_SNAP_BY_ORDINAL(*name)) continue;
            if (function == reinterpret_cast<char*>(At<IMAGE_IMPORT_BY_NAME>(module, *name)->Name)) return entry;
        }
    }
    return nullptr;
}

void* Exchange(void** entry, void* value) {
    DWORD protection = 0;
    // Import tables may be read-only, so the page is opened for the write and then gets its former
    // protection back.
    VirtualProtect(entry, sizeof *entry, PAGE_READWRITE, &protection);
    void* old = InterlockedExchangePointer(entry, value);
    VirtualProtect(entry, sizeof *entry, protection, &protection);
    return old;
}

bool IsScripted(HMODULE module) {
    return GetProcAddress(module, "Attach") != nullptr;
}

}  // namespace

ImportPatch::ImportPatch(HMODULE module, std::string_view function, void* replacement)
    : m_entry(FindImport(module, function)) {
    // A module that does not import the function leaves m_entry null, and nothing is patched or
    // restored.
    if (m_entry) m_original = Exchange(m_entry, replacement);
}

ImportPatch::ImportPatch(ImportPatch&& other) noexcept
    : m_entry(std::exchange(other.m_entry, nullptr)), m_original(other.m_original) {}

ImportPatch::~ImportPatch() {
    if (m_entry) Exchange(m_entry, m_original);
}

std::vector<HMODULE> ModulesWithin(Reach reach) {
    constexpr size_t kMaxModules = 512;

    // By name alone only one zorzqu2.dll would be found, and ours may be loaded beside the scripted one.
    std::vector<HMODULE> modules(kMaxModules);
    DWORD size = 0;
    K32EnumProcessModules(GetCurrentProcess(), modules.data(), kMaxModules * sizeof(HMODULE), &size);
    modules.resize(size / sizeof(HMODULE));
    std::erase_if(modules, [](HMODULE module) {
        wchar_t path[MAX_PATH];
        const std::wstring_view name = zorsc::FileNameOf({path, GetModuleFileNameW(module, path, MAX_PATH)});
        const bool ours = zorsc::EqualsNoCase(name, L"ZORSC.DLL") || zorsc::EqualsNoCase(name, L"zorzqu2.dll");
        return !ours || IsScripted(module);
    });
    // With no library module loaded, the program itself is patched instead.
    if (modules.empty() || reach == Reach::Everywhere) modules.push_back(GetModuleHandleW(nullptr));
    return modules;
}

}  // namespace sim
