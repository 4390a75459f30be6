/*
 * Reads and writes the values of the product's registry key, opening the key anew for each call.
 * Registry data may have another type, lack a terminator or hold an odd number of bytes, so texts
 * pass through ReadCharacters and TerminatedText before use. Languages are stored as
 * four-character code texts on top of these functions, and a read that finds anything of another
 * length gives the caller's fallback.
 */
#include "common/product_registry.h"

#include <cwchar>
#include <vector>

#include "base/registry.h"
#include "common/lang_id.h"
#include "common/paths.h"

namespace zorsc::common {
namespace {

constexpr wchar_t kProductKey[] = L"SOFTWARE\\Orvia\\Zorzq";
constexpr wchar_t kProductKeyWow64[] = L"SOFTWARE\\Wow6432Node\\Orvia\\Zorzq";

// `size` counts bytes and works both ways: the room on entry, the size of the value on return. A
// value that is too large gives ERROR_MORE_DATA, which callers see as a plain failure status.
LSTATUS ReadValue(HKEY root, const wchar_t* path, const wchar_t* name, DWORD* type, void* data, DWORD* size) noexcept {
    if (!root || !name || !type || !size) return ERROR_INVALID_PARAMETER;
    UniqueKey key;
    const LSTATUS status = RegOpenKeyExW(root, path, 0, KEY_READ, key.put());
    if (status != ERROR_SUCCESS) return status;
    return RegQueryValueExW(key.get(), name, nullptr, type, static_cast<BYTE*>(data), size);
}

// The characters that came; none unless the value is a text that fits the buffer.
std::span<const wchar_t> ReadCharacters(HKEY root, const wchar_t* name, std::span<wchar_t> buffer,
                                        decltype(ReadProductValue)& read = ReadProductValue) noexcept {
    DWORD type = REG_NONE;
    auto size = static_cast<DWORD>(buffer.size_bytes());
    if (read(root, nullptr, name, &type, buffer.data(), &size) != ERROR_SUCCESS || type != REG_SZ) return {};
    // Bytes become whole characters, so 10 bytes give 5 and an odd last byte is dropped. The span
    // ends where the data ended, which keeps the zeros behind it in the buffer from passing for a
    // terminator.
    return buffer.first(std::min(size / sizeof(wchar_t), buffer.size()));
}

}  // namespace

LSTATUS ReadProductValue(HKEY root, const wchar_t* /*driverName*/, const wchar_t* name, DWORD* type, void* data,
                         DWORD* size) noexcept {
    return ReadValue(root, kProductKey, name, type, data, size);
}

LSTATUS ReadProductValueStrict(HKEY root, const wchar_t* driverName, const wchar_t* name, DWORD* type, void* data,
                               DWORD* size) noexcept {
    return driverName ? ReadValue(root, kProductKey, name, type, data, size) : ERROR_INVALID_PARAMETER;
}

LSTATUS ReadProductValueWow64(HKEY root, const wchar_t* /*driverName*/, const wchar_t* name, DWORD* type, void* data,
                              DWORD* size) noexcept {
    return ReadValue(root, kProductKeyWow64, name, type, data, size);
}

LSTATUS WriteProductValue(HKEY root, const wchar_t* /*driverName*/, const wchar_t* name, DWORD type, const void* data,
                          DWORD size) noexcept {
    if (!root || !name || !data || size == 0) return ERROR_INVALID_PARAMETER;
    UniqueKey key;
    // Creates the key if it is missing, so a first write needs no preparation.
    const LSTATUS status = RegCreateKeyExW(root, kProductKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                           nullptr, key.put(), nullptr);
    if (status != ERROR_SUCCESS) return status;
    return RegSetValueExW(key.get(), name, 0, type, static_cast<const BYTE*>(data), size);
}

LSTATUS DeleteProductValue(HKEY root, const wchar_t* /*driverName*/, const wchar_t* name) noexcept {
    return DeleteRegistryValue(root, kProductKey, name);
}

LANGID ReadUserLanguageValue(void* /*context*/, const wchar_t* driverName, const wchar_t* group, const wchar_t* name,
                             LANGID fallback) noexcept {
    // The driver name and the group only have to be present; their contents are not looked at.
    return driverName && group ? ReadLanguage(HKEY_CURRENT_USER, name, fallback) : fallback;
}

BOOL WriteUserLanguageValue(void* /*context*/, const wchar_t* driverName, const wchar_t* group, const wchar_t* name,
                            LANGID language) noexcept {
    return driverName && group && WriteLanguage(HKEY_CURRENT_USER, name, language);
}

BOOL GetProductPath(wchar_t* output, DWORD capacity) noexcept {
    if (!output || capacity == 0) return FALSE;
    // The value is read straight into the caller's buffer, so a failed read or an unterminated
    // text may leave characters there. The output is therefore emptied before FALSE is returned.
    if (!TerminatedText(ReadCharacters(HKEY_LOCAL_MACHINE, kPathValue, {output, capacity})).empty()) return TRUE;
    output[0] = L'\0';
    return FALSE;
}

Path ProductFolder() noexcept {
    wchar_t path[MAX_PATH] = {};
    return GetProductPath(path, MAX_PATH) ? FolderOf(path) : Path();
}

std::wstring ReadProductText(HKEY root, const wchar_t* name, decltype(ReadProductValue)& read) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (read(root, nullptr, name, &type, nullptr, &size) != ERROR_SUCCESS) return {};
    // The extra element makes room for an odd last byte: 7 bytes give 4 characters, or 8 bytes. It
    // also keeps the buffer from being empty for a value of size 0. Should the value grow beyond
    // the buffer between the two reads, the second one fails and the text is empty.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1);
    return std::wstring(TerminatedText(ReadCharacters(root, name, buffer, read)));
}

bool WriteProductText(HKEY root, const wchar_t* name, const wchar_t* text) noexcept {
    // The terminator is stored too, as the readers here take a text without one for empty: "0409"
    // becomes 10 bytes. `text` must not be null.
    const auto size = static_cast<DWORD>((std::wcslen(text) + 1) * sizeof(wchar_t));
    return WriteProductValue(root, nullptr, name, REG_SZ, text, size) == ERROR_SUCCESS;
}

LANGID ReadLanguage(HKEY root, const wchar_t* name, LANGID fallback) noexcept {
    wchar_t code[kLanguageCodeCapacity] = {};
    // The buffer holds four characters and the terminator. "0409" passes, "409" fails on its
    // length, and "00409" needs 12 bytes and already fails in the read.
    const bool whole = TerminatedText(ReadCharacters(root, name, code)).size() == kLanguageCodeLength;
    return whole ? LanguageOf(code) : fallback;
}

bool WriteLanguage(HKEY root, const wchar_t* name, LANGID language) noexcept {
    return WriteProductText(root, name, CodeOf(language).c_str());
}

}  // namespace zorsc::common
