#pragma once

#include <windows.h>

#include <string_view>

#include "base/text.h"

namespace zorsc::common {

// A text of at most MaxLength characters that is never cut: what would not fit leaves it empty, and an empty one stays
// empty whatever is added. So a path is built in one expression and tested once. Nothing here allocates.
template <size_t MaxLength>
class BoundedText {
public:
    BoundedText() noexcept = default;
    explicit BoundedText(std::wstring_view text) noexcept { Append(text); }

    explicit operator bool() const noexcept { return m_length != 0; }
    operator std::wstring_view() const noexcept { return view(); }
    std::wstring_view view() const noexcept { return {m_text, m_length}; }
    const wchar_t* c_str() const noexcept { return m_text; }

    BoundedText operator+(std::wstring_view tail) const noexcept {
        BoundedText joined = *this;
        return joined && joined.Append(tail) ? joined : BoundedText();
    }

    // The entry of this folder that has that name. Without a name there is none.
    BoundedText operator/(std::wstring_view name) const noexcept {
        if (name.empty()) return {};
        return (view().ends_with(L'\\') ? *this : *this + L"\\") + name;
    }

    // False, with an empty output, when there is no text or no room for it and its terminator.
    bool CopyTo(wchar_t* output, size_t capacity = MAX_PATH) const noexcept {
        return output && CopyToBuffer(view(), output, capacity) && m_length != 0;
    }

private:
    bool Append(std::wstring_view text) noexcept {
        if (text.size() > MaxLength - m_length) return false;
        m_length += text.copy(m_text + m_length, text.size());
        return true;
    }

    wchar_t m_text[MaxLength + 1] = {};
    size_t m_length = 0;
};

// What fits a buffer of MAX_PATH characters with its terminator.
using Path = BoundedText<MAX_PATH - 1>;

// MAX_PATH characters and a terminator.
using LongPath = BoundedText<MAX_PATH>;

}  // namespace zorsc::common
