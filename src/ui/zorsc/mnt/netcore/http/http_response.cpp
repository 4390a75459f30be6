#include "netcore/http/http_response.h"

#include "base/text.h"

namespace zorsc::netcore {
namespace {

// Gives `take` the value of each line with the name until it asks for no more. False when a line without a colon
// ends the walk, since what follows it cannot be told from a value.
template <typename Take>
bool TakeValues(std::wstring_view headers, std::wstring_view name, Take take) {
    constexpr std::wstring_view kLineEnd = L"\r\n";

    for (std::wstring_view rest = headers; !rest.empty();) {
        const std::wstring_view line = rest.substr(0, rest.find(kLineEnd));
        const size_t colon = line.find(L':');
        if (colon == line.npos) return false;
        if (EqualsNoCase(Trimmed(line.substr(0, colon)), name) && !take(Trimmed(line.substr(colon + 1)))) return true;
        rest.remove_prefix(std::min(line.size() + kLineEnd.size(), rest.size()));
    }
    return true;
}

}  // namespace

bool CHttpResponse::GetHeaderValue(const CWideString& name, CWideString& value) const {
    return TakeValues(GetHeaders().View(), name.View(), [&](std::wstring_view found) {
        value = found;
        return false;
    });
}

bool CHttpResponse::GetHeaderValues(const CWideString& name, std::vector<std::wstring_view>& values) const {
    values.clear();
    const bool whole = TakeValues(GetHeaders().View(), name.View(), [&](std::wstring_view found) {
        values.push_back(found);
        return true;
    });
    return whole || !values.empty();
}

}  // namespace zorsc::netcore
