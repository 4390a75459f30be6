#pragma once

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/scope_exit.h"

namespace zorsc {

inline std::string_view AsText(std::span<const BYTE> bytes) noexcept {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline std::span<const BYTE> AsBytes(std::string_view text) noexcept {
    return {reinterpret_cast<const BYTE*>(text.data()), text.size()};
}

// The text in a buffer that need not be terminated: up to the first NUL, or else to the last whole character.
template <typename Char>
std::basic_string_view<Char> TextWithin(std::span<const BYTE> bytes) noexcept {
    const std::basic_string_view<Char> text(reinterpret_cast<const Char*>(bytes.data()), bytes.size() / sizeof(Char));
    return text.substr(0, text.find(Char{}));
}

// A view of a text that may be null, which counts as empty.
template <typename Char>
std::basic_string_view<Char> ViewOf(const Char* text) noexcept {
    return text ? text : std::basic_string_view<Char>();
}

// Case is folded as the system folds it in names, whatever the user's locale.
inline bool EqualsNoCase(std::wstring_view a, std::wstring_view b) noexcept {
    if (a.size() != b.size() || a.size() > INT_MAX) return false;
    const int length = static_cast<int>(a.size());
    return a.empty() || CompareStringOrdinal(a.data(), length, b.data(), length, TRUE) == CSTR_EQUAL;
}

// Only ASCII letters are folded.
inline bool EqualsNoCase(std::string_view a, std::string_view b) noexcept {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
    return std::ranges::equal(a, b, {}, upper, upper);
}

inline bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) noexcept {
    return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// The part after the last backslash, or the whole path when it has none.
inline std::wstring_view FileNameOf(std::wstring_view path) noexcept {
    return path.substr(path.rfind(L'\\') + 1);
}

// Copies a text and its NUL into a caller's buffer. What does not fit is not cut: the buffer is left empty instead.
template <typename Char>
bool CopyToBuffer(std::type_identity_t<std::basic_string_view<Char>> text, Char* buffer, size_t capacity) noexcept {
    const bool fits = text.size() < capacity;
    if (capacity != 0) buffer[text.copy(buffer, fits ? text.size() : 0)] = Char{};
    return fits;
}

// From a code page (CP_UTF8, CP_ACP) to UTF-16.
inline std::optional<std::wstring> Widen(std::string_view text, UINT codePage, DWORD flags = 0) {
    if (text.empty()) return std::wstring();
    if (text.size() > INT_MAX) return std::nullopt;
    const auto convert = [&](wchar_t* out, int room) {
        return MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()), out, room);
    };
    const int length = convert(nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring wide(length, L'\0');
    if (convert(wide.data(), length) != length) return std::nullopt;
    return wide;
}

// From UTF-16 to a code page.
inline std::optional<std::string> Narrow(std::wstring_view text, UINT codePage, DWORD flags = 0) {
    if (text.empty()) return std::string();
    if (text.size() > INT_MAX) return std::nullopt;
    const auto convert = [&](char* out, int room) {
        const int size = static_cast<int>(text.size());
        return WideCharToMultiByte(codePage, flags, text.data(), size, out, room, nullptr, nullptr);
    };
    const int length = convert(nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::string narrow(length, '\0');
    if (convert(narrow.data(), length) != length) return std::nullopt;
    return narrow;
}

// Formatting by Windows' rules, which MinGW's own printf family does not follow: %s takes text of the format's own
// width, %ws wide text, and %ld a 32-bit number. A format that fails gives an empty text.
inline std::wstring FormatTextV(const wchar_t* format, va_list arguments) {
    // On this platform a va_list is a plain pointer, so it can be read twice.
    const int length = _vscwprintf(format, arguments);
    std::wstring text(std::max(length, 0), L'\0');
    if (length > 0 && _vsnwprintf(text.data(), text.size(), format, arguments) != length) text.clear();
    return text;
}

inline std::string FormatTextV(const char* format, va_list arguments) {
    const int length = _vscprintf(format, arguments);
    std::string text(std::max(length, 0), '\0');
    if (length > 0 && _vsnprintf(text.data(), text.size(), format, arguments) != length) text.clear();
    return text;
}

template <typename Char>
std::basic_string<Char> FormatText(const Char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const ScopeExit end([&] { va_end(arguments); });
    return FormatTextV(format, arguments);
}

}  // namespace zorsc
