#include <string>

#include "base/text.h"
#include "sc/dll_main.h"
#include "sc/sc_main.h"

namespace zorsc::sc {
namespace {

using ModuleFamily = SCMain::ModuleFamily;

struct FamilyRow {
    ModuleFamily family;
    std::wstring_view prefix;
    const wchar_t* pu1;
    const wchar_t* pu2;
    const wchar_t* pu3;
};

constexpr FamilyRow kFamilies[] = {
    {ModuleFamily::Zorx, L"zorxsc", L"zorxu1%s.dll", L"zorxu2%s.dll", L"zorxpu3%s.dll"},
    {ModuleFamily::Zor, L"zorsc", L"zoru1%s.dll", L"zoru2%s.dll", L"zorpu3%s.dll"},
    {ModuleFamily::Vqdf, L"vqdfsc", L"vqdfu1%s.dll", L"vqdfu2%s.dll", L"vqdfpu3%s.dll"},
};

const FamilyRow* FindFamily(ModuleFamily family) {
    const FamilyRow* row = std::ranges::find(kFamilies, family, &FamilyRow::family);
    return row != std::end(kFamilies) ? row : nullptr;
}

wchar_t* BuildModuleName(ModuleFamily family, const wchar_t* FamilyRow::*pattern, const wchar_t* suffix) {
    const FamilyRow* row = FindFamily(family);
    wchar_t* name = nullptr;
    if (row && suffix) AllocPrintfW(&name, row->*pattern, suffix);
    return name;
}

struct OwnFile {
    std::wstring folder;
    std::wstring name;

    static std::optional<OwnFile> Find() {
        wchar_t buffer[MAX_PATH];
        const std::wstring_view path(buffer, GetModuleFileNameW(OwnModule(), buffer, MAX_PATH));
        const size_t separator = path.rfind(L'\\');
        if (path.size() >= MAX_PATH || separator == path.npos) return std::nullopt;
        return OwnFile{std::wstring(path.substr(0, separator)), std::wstring(FileNameOf(path))};
    }

    bool PathBeside(HeapPtr<wchar_t>& path, const wchar_t* fileName) const {
        return fileName && AllocPrintfW(path.put(), L"%s\\%s", folder.c_str(), fileName) != kFailed;
    }
};

}  // namespace

SCResultCode SCMain::BuildModulePaths() {
    const auto own = OwnFile::Find();
    const bool built = own && own->PathBeside(m_paths.pu1, L"zorzqu1.dll") &&
                       own->PathBeside(m_paths.pu2, L"zorzqu2.dll") && own->PathBeside(m_paths.pu3, L"zorzqu3.dll") &&
                       own->PathBeside(m_paths.command, L"zorzqcmd.dll");
    return built ? SC_OK : SC_ERR_FAILED;
}

SCResultCode SCMain::BuildSiblingModulePaths() {
    const auto own = OwnFile::Find();
    if (!own) return SC_ERR_FAILED;

    const ModuleFamily family = ClassifyModuleName(own->name.c_str());
    const HeapPtr<wchar_t> suffix(GetModuleSuffix(own->name.c_str()));
    const HeapPtr<wchar_t> pu1(BuildPu1ModuleName(family, suffix.get()));
    const HeapPtr<wchar_t> pu2(BuildPu2ModuleName(family, suffix.get()));
    const HeapPtr<wchar_t> pu3(BuildPu3ModuleName(family, suffix.get()));
    const bool built = own->PathBeside(m_paths.pu1, pu1.get()) && own->PathBeside(m_paths.pu2, pu2.get()) &&
                       own->PathBeside(m_paths.pu3, pu3.get());
    return built ? SC_OK : SC_ERR_FAILED;
}

ModuleFamily SCMain::ClassifyModuleName(const wchar_t* name) {
    for (const FamilyRow& row : kFamilies) {
        if (StartsWithNoCase(ViewOf(name), row.prefix)) return row.family;
    }
    return ModuleFamily::Unknown;
}

wchar_t* SCMain::ExtractModuleSuffix(const wchar_t* name, ModuleFamily family) {
    constexpr size_t kSuffixLength = 2;

    const FamilyRow* row = FindFamily(family);
    wchar_t* suffix = nullptr;
    if (row && ViewOf(name).size() >= row->prefix.size())
        DupStringNW(&suffix, name + row->prefix.size(), kSuffixLength);
    return suffix;
}

wchar_t* SCMain::GetModuleSuffix(const wchar_t* name) {
    return ExtractModuleSuffix(name, ClassifyModuleName(name));
}

wchar_t* SCMain::BuildPu1ModuleName(ModuleFamily family, const wchar_t* suffix) {
    return BuildModuleName(family, &FamilyRow::pu1, suffix);
}

wchar_t* SCMain::BuildPu2ModuleName(ModuleFamily family, const wchar_t* suffix) {
    return BuildModuleName(family, &FamilyRow::pu2, suffix);
}

wchar_t* SCMain::BuildPu3ModuleName(ModuleFamily family, const wchar_t* suffix) {
    return BuildModuleName(family, &FamilyRow::pu3, suffix);
}

}  // namespace zorsc::sc
