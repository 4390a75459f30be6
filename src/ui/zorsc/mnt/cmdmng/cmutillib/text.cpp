#include "cmdmng/cmutillib/text.h"

#include "base/global_memory.h"
#include "base/guard.h"
#include "base/text.h"
#include "sc/clxml/key_value.h"

namespace zorsc::cmdmng {
namespace {

template <typename Convert>
auto ConvertToGlobal(Convert convert) noexcept {
    return Guarded(nullptr, [&] {
        const auto text = convert();
        return text ? CopyTextToGlobal(std::basic_string_view(text->data(), text->size())).release() : nullptr;
    });
}

}  // namespace

wchar_t* CmUtil_AllocCopyStringW(const wchar_t* text) noexcept {
    return text ? CopyTextToGlobal<wchar_t>(text).release() : nullptr;
}

char* CmUtil_AllocCopyStringA(const char* text) noexcept {
    return text ? CopyTextToGlobal<char>(text).release() : nullptr;
}

wchar_t* CmUtil_AnsiToWide(const char* text) noexcept {
    return text ? ConvertToGlobal([&] { return Widen(text, CP_ACP, MB_PRECOMPOSED); }) : nullptr;
}

char* CmUtil_WideToAnsi(const wchar_t* text) noexcept {
    return text ? WideToAnsi(text) : nullptr;
}

char* WideToAnsi(std::wstring_view text) noexcept {
    // Where the ANSI code page is UTF-8, the flag makes the conversion fail.
    const DWORD flags = GetACP() == CP_UTF8 ? 0 : WC_COMPOSITECHECK;
    return ConvertToGlobal([&] { return Narrow(text, CP_ACP, flags); });
}

const char* CmUtil_StrChrA(const char* text, char character) noexcept {
    const size_t place = ViewOf(text).find(character);
    return place == std::string_view::npos ? nullptr : text + place;
}

int CmUtil_StrCmpA(const char* a, const char* b) noexcept {
    if (!a || !b) return -1;
    size_t place = 0;
    while (a[place] != '\0' && a[place] == b[place]) ++place;
    return a[place] - b[place];
}

DWORD CmUtil_StrLenA(const char* text) noexcept {
    return static_cast<DWORD>(ViewOf(text).size());
}

const wchar_t* CmUtil_GetFileName(const wchar_t* path) noexcept {
    return FileNameOf(ViewOf(path)).data();
}

char* CmUtil_GetDeviceIdValue(const char* deviceId, const char* key) noexcept {
    const clxml::UniqueKeyValList list(clxml::KeyValListParse(deviceId, CmUtil_StrLenA(deviceId), ';', ':', ','));
    const clxml::KeyValRecord* record = clxml::KeyValListFind(deviceId, key, CmUtil_StrLenA(key), list.get());
    if (!record) return nullptr;
    // The recorded length counts the closing semicolon.
    return CopyTextToGlobal(std::string_view(deviceId + record->valueStart, record->valueLength - 1)).release();
}

BOOL CmUtil_IsODRAPacketEnd(const BYTE* bytes, size_t length) noexcept {
    std::string_view text = AsText({bytes, bytes ? length : 0});
    text = text.substr(0, text.find_last_not_of(" \t\r\n") + 1);
    const auto endsAfterSomething = [&](std::string_view tag) {
        return text.size() > tag.size() && text.ends_with(tag);
    };
    return endsAfterSomething("</cmd>") || endsAfterSomething("</odra:cmd>");
}

}  // namespace zorsc::cmdmng
