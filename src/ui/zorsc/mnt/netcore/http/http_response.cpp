#include "netcore/http/http_response.h"

#include "base/text.h"

namespace zorsc::netcore {

bool CHttpResponse::GetHeaderValue(const CWideString& name, CWideString& value) const {
    constexpr std::wstring_view kLineEnd = L"\r\n";

    for (std::wstring_view rest = GetHeaders().View(); !rest.empty();) {
        const std::wstring_view line = rest.substr(0, rest.find(kLineEnd));
        const size_t colon = line.find(L':');
        if (colon == line.npos) return false;
        if (EqualsNoCase(Trimmed(line.substr(0, colon)), name.View())) {
            value = Trimmed(line.substr(colon + 1));
            return true;
        }
        rest.remove_prefix(std::min(line.size() + kLineEnd.size(), rest.size()));
    }
    return true;
}

}  // namespace zorsc::netcore
