#include "sc/clxml/memory.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace zorsc::clxml {
namespace {

std::string_view Bytes(const void* buffer, size_t length) {
    return buffer ? std::string_view(static_cast<const char*>(buffer), length) : std::string_view();
}

const char* PlaceIn(std::string_view bytes, size_t position) {
    return position == std::string_view::npos ? nullptr : bytes.data() + position;
}

}  // namespace

void MemCopy(const void* source, void* destination, size_t count) noexcept {
    if (source && destination) std::memmove(destination, source, count);
}

void MemFill(void* destination, char byte, size_t count) noexcept {
    if (destination) std::memset(destination, byte, count);
}

int32_t MemEqual(const void* a, const void* b, size_t count) noexcept {
    if (!a || !b) return kNullArgument;
    return std::memcmp(a, b, count) == 0;
}

const char* MemFindByte(const void* buffer, size_t length, char byte) noexcept {
    return MemFind(buffer, length, &byte, sizeof byte);
}

const char* MemFindByteReverse(const void* buffer, size_t length, char byte) noexcept {
    return MemFindReverse(buffer, length, &byte, sizeof byte);
}

const char* MemFind(const void* buffer, size_t length, const void* pattern, size_t patternLength) noexcept {
    const std::string_view bytes = Bytes(buffer, length);
    const std::string_view wanted = Bytes(pattern, patternLength);
    return wanted.empty() ? nullptr : PlaceIn(bytes, bytes.find(wanted));
}

const char* MemFindReverse(const void* buffer, size_t length, const void* pattern, size_t patternLength) noexcept {
    const std::string_view bytes = Bytes(buffer, length);
    const std::string_view wanted = Bytes(pattern, patternLength);
    return wanted.empty() ? nullptr : PlaceIn(bytes, bytes.rfind(wanted));
}

int64_t MemStrLen(const char* text) noexcept {
    return text ? static_cast<int64_t>(std::strlen(text)) : kNullArgument;
}

int32_t MemStrCmp(const char* a, const char* b) noexcept {
    if (!a || !b) return kNullArgument;
    return std::clamp(std::strcmp(a, b), -1, 1);
}

int64_t MemStrCpy(const char* source, char* destination) noexcept {
    if (!source || !destination) return kNullArgument;
    const size_t length = std::strlen(source);
    MemCopy(source, destination, length + 1);
    return static_cast<int64_t>(length);
}

int64_t MemStrCat(const char* source, char* destination) noexcept {
    if (!source || !destination) return kNullArgument;
    const int64_t length = MemStrLen(destination);
    return length + MemStrCpy(source, destination + length);
}

}  // namespace zorsc::clxml
