#pragma once

// Texts and blocks on the library's heap, which is where everything that reaches the client lives. A function that
// gives a length gives kFailed instead, and a null text, for a null argument, an empty result or exhausted memory.

#include <cstddef>
#include <string_view>

#include "base/unique.h"

namespace zorsc::sc {

inline constexpr int kFailed = -1;

template <typename T>
struct HeapTraits : NullIsNone<T*> {
    static void Close(T* block) noexcept { ::operator delete[](block); }
};
template <typename T>
using HeapPtr = Unique<HeapTraits<T>>;

// A terminated copy of a text that need not be terminated.
int DupText(wchar_t** out, std::wstring_view text);
int DupText(char** out, std::string_view text);

int AllocPrintfW(wchar_t** out, const wchar_t* format, ...);
int AllocPrintfA(char** out, const char* format, ...);

int DupStringW(wchar_t** out, const wchar_t* text);
int DupStringA(char** out, const char* text);

// At most `count` units of the text, in room for `count` and a NUL. Gives `count`.
int DupStringNW(wchar_t** out, const wchar_t* text, size_t count);

// Exactly `length` bytes and a NUL. Gives the length up to the first NUL.
int DupStringNA(char** out, const char* text, size_t length);

bool DupMemory(char** out, const void* source, size_t length);

int ConcatStringsW(wchar_t** out, const wchar_t* a, const wchar_t* b);
int ConcatStrings3W(wchar_t** out, const wchar_t* a, const wchar_t* b, const wchar_t* c);

// Replaces the held text, which may be null, by a longer one. After a failure the old one is still held.
int AppendStringW(wchar_t** text, const wchar_t* suffix);

// What follows the leading double quotes, up to the next one; null when that is nothing.
char* StripQuotesA(const char* text);

// A length of kTerminated takes the text up to its NUL.
inline constexpr int kTerminated = -1;

// Gives the number of bytes, without the NUL.
int WideToUtf8(char** out, const wchar_t* text, int length);

// Gives the number of units converted, which for kTerminated includes the NUL.
int Utf8ToWide(wchar_t** out, const char* text, int length);

// Converts into one buffer for the whole process: not for use by two threads.
const wchar_t* Utf8ToWideStatic(const char* text);

}  // namespace zorsc::sc
