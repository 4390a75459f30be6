#pragma once

// Byte-string primitives that tolerate null. Where there is a source and a destination, the source comes first.

#include <cstddef>
#include <cstdint>

namespace zorsc::clxml {

// What the comparisons and the string functions give for a null argument.
inline constexpr int32_t kNullArgument = -128;

// Zero-filled global memory; null for a size of 0 and when memory is exhausted.
void* MemAlloc(size_t size) noexcept;
void MemFree(void* block) noexcept;

// The two ranges may overlap.
void MemCopy(const void* source, void* destination, size_t count) noexcept;
void MemFill(void* destination, char byte, size_t count) noexcept;

// 1, 0 or kNullArgument.
int32_t MemEqual(const void* a, const void* b, size_t count) noexcept;

// Null when there is no such place; an empty pattern is found nowhere.
const char* MemFindByte(const void* buffer, size_t length, char byte) noexcept;
const char* MemFindByteReverse(const void* buffer, size_t length, char byte) noexcept;
const char* MemFind(const void* buffer, size_t length, const void* pattern, size_t patternLength) noexcept;
const char* MemFindReverse(const void* buffer, size_t length, const void* pattern, size_t patternLength) noexcept;

int64_t MemStrLen(const char* text) noexcept;

// -1, 0 or 1, taking the bytes as unsigned.
int32_t MemStrCmp(const char* a, const char* b) noexcept;

// Both give the destination's new length.
int64_t MemStrCpy(const char* source, char* destination) noexcept;
int64_t MemStrCat(const char* source, char* destination) noexcept;

}  // namespace zorsc::clxml
