#include "netcore/http/response_framing.h"

#include <algorithm>
#include <cwchar>

#include "netcore/util/utility.h"

namespace zorsc::netcore {
namespace {

constexpr uint32_t kBodylessStatuses[] = {204, 304};

// Whether a header's comma-separated value holds the token, in any case.
bool HasToken(const CWideString& value, std::wstring_view token) {
    std::wstring_view rest = value.View();
    while (!rest.empty()) {
        const size_t comma = std::min(rest.find(L','), rest.size());
        const std::wstring_view item = Trimmed(rest.substr(0, comma));
        if (item.size() == token.size() && _wcsnicmp(item.data(), token.data(), token.size()) == 0) return true;
        rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    return false;
}

// A head with no header lines has its empty line as header text, in which the response's own lookup fails.
bool LookUp(const CHttpResponse& response, const wchar_t* name, CWideString& value) {
    return response.GetHeaders().View().find_first_not_of(L"\r\n") == std::wstring_view::npos ||
           response.GetHeaderValue(name, value);
}

// A reply before HTTP/1.1 ends its connection unless it asks to keep it.
bool EndsConnection(const CHttpResponse& response, const CWideString& connection) {
    const bool beforeHttp11 =
        response.GetMajorVersion() < 1 || (response.GetMajorVersion() == 1 && response.GetMinorVersion() == 0);
    return HasToken(connection, L"close") || (beforeHttp11 && !HasToken(connection, L"keep-alive"));
}

}  // namespace

std::optional<ResponseFraming> FramingOf(const CHttpResponse& response, bool toHead, const wchar_t*& fault) {
    using enum ResponseFraming::Body;

    // A line without a colon hides the lines behind it. Only the length cannot be done without.
    CWideString connection, encoding, lengthText;
    LookUp(response, L"Connection", connection);
    ResponseFraming framing = {.lastOnConnection = EndsConnection(response, connection)};
    if (toHead || std::ranges::count(kBodylessStatuses, response.GetStatusCode()) > 0) return framing;

    if (LookUp(response, L"Transfer-Encoding", encoding) && encoding.CompareNoCase(L"chunked") == 0) {
        framing.body = Chunked;
        return framing;
    }
    if (!LookUp(response, L"Content-Length", lengthText)) {
        fault = L"Content-Length not found.";
        return std::nullopt;
    }
    if (lengthText.GetLength() == 0) {
        framing.body = UntilClose;
        framing.lastOnConnection = true;
        return framing;
    }
    const long long length = std::wcstoll(lengthText.GetString(), nullptr, CUtility::kDecimal);
    if (length < 0 || length > INT32_MAX) {
        fault = L"Content-Length is out of range.";
        return std::nullopt;
    }
    framing.body = Length;
    framing.length = static_cast<uint64_t>(length);
    return framing;
}

}  // namespace zorsc::netcore
