#include "common/version_resource.h"

#include <algorithm>
#include <span>
#include <vector>

#include "base/guard.h"
#include "base/text.h"
#include "common/paths.h"

namespace zorsc::common {
namespace {

struct Translation {
    LANGID language;
    WORD codePage;
};

// Empty when the file has none.
std::vector<BYTE> ReadVersionResource(const wchar_t* path) {
    std::vector<BYTE> resource(GetFileVersionInfoSizeW(path, nullptr));
    const auto size = static_cast<DWORD>(resource.size());
    if (size != 0 && !GetFileVersionInfoW(path, 0, size, resource.data())) resource.clear();
    return resource;
}

// The length of a value is the file's own word, so it is held against the bytes that were read. Its unit is the byte,
// or the character for a text.
template <typename Unit>
std::span<const Unit> FindValue(std::span<const BYTE> resource, const wchar_t* name) noexcept {
    void* value = nullptr;
    UINT length = 0;
    if (resource.empty() || !VerQueryValueW(resource.data(), name, &value, &length)) return {};

    const size_t offset = reinterpret_cast<UINT_PTR>(value) - reinterpret_cast<UINT_PTR>(resource.data());
    if (offset > resource.size()) return {};
    return {static_cast<const Unit*>(value), std::min<size_t>(length, (resource.size() - offset) / sizeof(Unit))};
}

const Translation* FirstTranslation(std::span<const BYTE> resource) noexcept {
    const auto bytes = FindValue<BYTE>(resource, L"\\VarFileInfo\\Translation");
    return bytes.size() < sizeof(Translation) ? nullptr : reinterpret_cast<const Translation*>(bytes.data());
}

}  // namespace

BOOL GetProductVersionString(const wchar_t* path, wchar_t* output, DWORD capacity, DWORD* length) noexcept {
    if (!path || !output || !length) return FALSE;
    return Guarded(false, [&] {
        const std::vector<BYTE> resource = ReadVersionResource(path);
        const Translation* translation = FirstTranslation(resource);
        if (!translation) return false;

        const std::wstring name =
            FormatText(L"\\StringFileInfo\\%04X%04X\\ProductVersion", translation->language, translation->codePage);
        const auto version = FindValue<wchar_t>(resource, name.c_str());
        if (TerminatedText(version).empty()) return false;

        *length = static_cast<DWORD>(version.size());
        if (version.size() > capacity) return false;
        std::ranges::copy(version, output);
        return true;
    });
}

std::optional<LANGID> FileLanguage(const Path& file) {
    if (!file) return std::nullopt;
    const std::vector<BYTE> resource = ReadVersionResource(file.c_str());
    const Translation* translation = FirstTranslation(resource);
    return translation ? std::optional(translation->language) : std::nullopt;
}

}  // namespace zorsc::common
