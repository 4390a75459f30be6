#include "sc/text/heap_string.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "base/guard.h"
#include "base/text.h"

namespace zorsc::sc {
namespace {

template <typename Char>
int Refuse(Char** out) {
    if (out) *out = nullptr;
    return kFailed;
}

// Copies the text into zeroed room for `room` characters and a NUL, and gives `room`.
template <typename Char>
int Store(Char** out, std::basic_string_view<Char> text, size_t room) {
    if (!out || room == 0 || room >= INT_MAX) return Refuse(out);
    *out = new (std::nothrow) Char[room + 1]();
    if (!*out) return kFailed;
    text.copy(*out, room);
    return static_cast<int>(room);
}

template <typename Char>
int StoreFormatted(Char** out, const Char* format, va_list arguments) {
    Refuse(out);
    return format ? Guarded(kFailed, [&] { return DupText(out, FormatTextV(format, arguments)); }) : kFailed;
}

template <typename Char>
std::basic_string_view<Char> CountedView(const Char* text, int length) {
    return text && length >= 0 ? std::basic_string_view<Char>(text, length) : ViewOf(text);
}

}  // namespace

int DupText(wchar_t** out, std::wstring_view text) {
    return Store(out, text, text.size());
}

int DupText(char** out, std::string_view text) {
    return Store(out, text, text.size());
}

int AllocPrintfW(wchar_t** out, const wchar_t* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = StoreFormatted(out, format, arguments);
    va_end(arguments);
    return length;
}

int AllocPrintfA(char** out, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = StoreFormatted(out, format, arguments);
    va_end(arguments);
    return length;
}

int DupStringW(wchar_t** out, const wchar_t* text) {
    return DupText(out, ViewOf(text));
}

int DupStringA(char** out, const char* text) {
    return DupText(out, ViewOf(text));
}

int DupStringNW(wchar_t** out, const wchar_t* text, size_t count) {
    return text ? Store(out, std::wstring_view(text, wcsnlen(text, count)), count) : Refuse(out);
}

int DupStringNA(char** out, const char* text, size_t length) {
    if (!text) return Refuse(out);
    return DupText(out, {text, length}) == kFailed ? kFailed : static_cast<int>(std::strlen(*out));
}

bool DupMemory(char** out, const void* source, size_t length) {
    if (!out) return false;
    *out = source && length ? new (std::nothrow) char[length] : nullptr;
    if (*out) std::memcpy(*out, source, length);
    return *out != nullptr;
}

int ConcatStringsW(wchar_t** out, const wchar_t* a, const wchar_t* b) {
    return ConcatStrings3W(out, a, b, nullptr);
}

int ConcatStrings3W(wchar_t** out, const wchar_t* a, const wchar_t* b, const wchar_t* c) {
    return a && b ? AllocPrintfW(out, L"%s%s%s", a, b, c ? c : L"") : Refuse(out);
}

int AppendStringW(wchar_t** text, const wchar_t* suffix) {
    if (!text) return kFailed;
    if (!suffix) return static_cast<int>(ViewOf(*text).size());

    wchar_t* joined = nullptr;
    const int length = ConcatStringsW(&joined, *text ? *text : L"", suffix);
    if (length == kFailed) return kFailed;
    const HeapPtr<wchar_t> old(std::exchange(*text, joined));
    return length;
}

char* StripQuotesA(const char* text) {
    std::string_view rest = ViewOf(text);
    rest.remove_prefix(std::min(rest.find_first_not_of('"'), rest.size()));

    char* stripped = nullptr;
    DupText(&stripped, rest.substr(0, rest.find('"')));
    return stripped;
}

int WideToUtf8(char** out, const wchar_t* text, int length) {
    Refuse(out);
    return Guarded(kFailed, [&] { return DupText(out, Narrow(CountedView(text, length), CP_UTF8).value_or("")); });
}

int Utf8ToWide(wchar_t** out, const char* text, int length) {
    Refuse(out);
    std::string_view source = CountedView(text, length);
    if (text && length == kTerminated) source = {text, source.size() + 1};
    return Guarded(kFailed, [&] { return DupText(out, Widen(source, CP_UTF8).value_or(L"")); });
}

const wchar_t* Utf8ToWideStatic(const char* text) {
    constexpr int kRoom = 255;
    static wchar_t buffer[kRoom + 1];

    std::ranges::fill(buffer, L'\0');
    if (text) MultiByteToWideChar(CP_UTF8, 0, text, kTerminated, buffer, kRoom);
    return buffer;
}

}  // namespace zorsc::sc
