#include "netcore/http/response_framing.h"

#include <algorithm>
#include <vector>

#include "base/text.h"
#include "netcore/util/utility.h"

namespace zorsc::netcore {
namespace {

using Elements = std::vector<std::wstring_view>;

constexpr uint32_t kBodylessStatuses[] = {204, 304};
constexpr uint64_t kMaxLength = INT32_MAX;

// The elements of a header's comma-separated list, over every line that carries it. A head with no header lines has
// its empty line as header text, in which the response's own lookup fails.
bool LookUp(const CHttpResponse& response, const wchar_t* name, Elements& elements) {
    Elements values;
    const bool seen = response.GetHeaders().View().find_first_not_of(L"\r\n") == std::wstring_view::npos ||
                      response.GetHeaderValues(name, values);
    elements.clear();
    for (std::wstring_view rest : values) {
        for (;;) {
            const size_t comma = rest.find(L',');
            elements.push_back(Trimmed(rest.substr(0, comma)));
            if (comma == rest.npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
    return seen;
}

// Whether a list holds the token, in any case.
bool Holds(const Elements& elements, std::wstring_view token) {
    return std::ranges::any_of(elements, [&](std::wstring_view element) { return EqualsNoCase(element, token); });
}

bool IsBeforeHttp11(const CHttpResponse& response) noexcept {
    return response.GetMajorVersion() < 1 || (response.GetMajorVersion() == 1 && response.GetMinorVersion() == 0);
}

// A reply before HTTP/1.1 ends its connection unless it asks to keep it.
bool EndsConnection(const CHttpResponse& response, const Elements& connection) {
    return Holds(connection, L"close") || (IsBeforeHttp11(response) && !Holds(connection, L"keep-alive"));
}

// Digits alone, without sign or blank; a number past the ceiling counts as one more than it.
std::optional<uint64_t> DecimalOf(std::wstring_view text) {
    if (text.empty()) return std::nullopt;
    uint64_t number = 0;
    for (const wchar_t digit : text) {
        if (digit < L'0' || digit > L'9') return std::nullopt;
        number = std::min(number * CUtility::kDecimal + (digit - L'0'), kMaxLength + 1);
    }
    return number;
}

// The number that every element gives, which may be said more than once but only as the same number.
std::optional<uint64_t> OneNumberOf(const Elements& elements) {
    std::optional<uint64_t> number;
    for (const std::wstring_view element : elements) {
        const std::optional<uint64_t> next = DecimalOf(element);
        if (!next || (number && *next != *number)) return std::nullopt;
        number = next;
    }
    return number;
}

}  // namespace

std::optional<ResponseFraming> FramingOf(const CHttpResponse& response, bool toHead, const wchar_t*& fault) {
    using enum ResponseFraming::Body;

    // A line without a colon hides the lines behind it. Only the length cannot be done without.
    Elements connection, codings, lengths;
    LookUp(response, L"Connection", connection);
    ResponseFraming framing = {.lastOnConnection = EndsConnection(response, connection)};
    if (toHead || std::ranges::count(kBodylessStatuses, response.GetStatusCode()) > 0) return framing;

    // The library asks for no coding, so the bytes of any other would be handed over as the answer.
    LookUp(response, L"Transfer-Encoding", codings);
    if (!codings.empty()) {
        if (codings.size() != 1 || !EqualsNoCase(codings.front(), L"chunked")) {
            fault = L"Transfer-Encoding is not chunked alone.";
            return std::nullopt;
        }
        // With a length too, or from a printer that does not speak HTTP/1.1, the head may be read otherwise on its way,
        // so that the connection can hold what no request asked for.
        LookUp(response, L"Content-Length", lengths);
        framing.body = Chunked;
        framing.lastOnConnection = framing.lastOnConnection || !lengths.empty() || IsBeforeHttp11(response);
        return framing;
    }
    if (!LookUp(response, L"Content-Length", lengths)) {
        fault = L"Content-Length not found.";
        return std::nullopt;
    }
    if (lengths.empty()) {
        framing.body = UntilClose;
        framing.lastOnConnection = true;
        return framing;
    }
    const std::optional<uint64_t> length = OneNumberOf(lengths);
    if (!length) {
        fault = L"Content-Length is not one decimal number.";
        return std::nullopt;
    }
    if (*length > kMaxLength) {
        fault = L"Content-Length is out of range.";
        return std::nullopt;
    }
    framing.body = Length;
    framing.length = *length;
    return framing;
}

}  // namespace zorsc::netcore
