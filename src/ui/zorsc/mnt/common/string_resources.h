#pragma once

#include <windows.h>

#include "base/module.h"
#include "common/bounded_text.h"
#include "common/lang_id.h"

namespace zorsc::common {

// Opens a module for its resources alone. Every user may write to the folders of the language modules, so their code
// must never run.
inline UniqueModule LoadResources(const Path& file) noexcept {
    return UniqueModule(file ? LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE) : nullptr);
}

// The first MaxLength characters of a string; empty without the module or the string.
template <size_t MaxLength>
BoundedText<MaxLength> ReadString(HMODULE module, UINT id) noexcept {
    wchar_t text[MaxLength + 1] = {};
    const int length = module ? LoadStringW(module, id, text, MaxLength + 1) : 0;
    return BoundedText<MaxLength>({text, static_cast<size_t>(length)});
}

// The language that a module names in its strings, or kNoLanguage.
inline LANGID DeclaredLanguage(const Path& file) noexcept {
    constexpr UINT kLanguageString = 2;
    return AsLanguage(ParseHex(ReadString<kLanguageCodeLength>(LoadResources(file).get(), kLanguageString).c_str()));
}

}  // namespace zorsc::common
