#pragma once

#include <windows.h>
#include <winhttp.h>

#include <optional>
#include <string>
#include <string_view>

namespace zorsc {

struct UrlParts {
    std::wstring scheme;
    std::wstring host;
    std::wstring path;  // With the query.
    INTERNET_PORT port = 0;
};

// Splits an http or https URL with the platform's parser.
inline std::optional<UrlParts> SplitUrl(std::wstring_view url) {
    if (url.empty() || url.size() > MAXDWORD) return std::nullopt;

    // A length without a buffer asks for a pointer into the URL itself.
    URL_COMPONENTS parts = {};
    parts.dwStructSize = sizeof parts;
    parts.dwSchemeLength = parts.dwHostNameLength = parts.dwUrlPathLength = MAXDWORD;
    if (!WinHttpCrackUrl(url.data(), static_cast<DWORD>(url.size()), 0, &parts)) return std::nullopt;

    const auto text = [](const wchar_t* start, DWORD length) { return std::wstring(start, start ? length : 0); };
    return UrlParts{text(parts.lpszScheme, parts.dwSchemeLength), text(parts.lpszHostName, parts.dwHostNameLength),
                    text(parts.lpszUrlPath, parts.dwUrlPathLength), parts.nPort};
}

}  // namespace zorsc
