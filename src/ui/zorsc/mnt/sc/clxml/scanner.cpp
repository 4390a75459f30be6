#include "sc/clxml/scanner.h"

namespace zorsc::clxml {
namespace {

constexpr std::string_view kDeclarationStart = "<?xml";
constexpr std::string_view kCdataStart = "<![CDATA[";
constexpr std::string_view kCdataEnd = "]]>";

constexpr bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

ScanResult CheckDeclaration(std::string_view document) {
    if (document.size() <= kDeclarationStart.size()) return {kCutShort, 0};
    const size_t start = document.find(kDeclarationStart);
    if (start == kNowhere) return {kNoDeclaration, 0};
    const size_t end = start + kDeclarationStart.size();
    if (end == document.size() || !IsSpace(document[end])) return {kNoDeclaration, 0};
    return {start == 0 ? kOk : kLateDeclaration, start};
}

// Each of these reads the item at the start of `rest` and takes it off. An item that fails leaves `rest` at the place
// to report: the ">" of a tag that has one, or else its own start.

int32_t ReadText(std::string_view& rest, CL_XMLSTATE& state) {
    const size_t end = rest.find('<');
    if (end == kNowhere) return kUnterminated;
    state.OnText(TrimEnd(rest.substr(0, end)));
    rest.remove_prefix(end);
    return kOk;
}

int32_t ReadCdata(std::string_view& rest, CL_XMLSTATE& state) {
    const size_t end = rest.find(kCdataEnd, kCdataStart.size());
    if (end == kNowhere) return kUnterminated;
    state.OnText(rest.substr(kCdataStart.size(), end - kCdataStart.size()));
    rest.remove_prefix(end + kCdataEnd.size());
    return kOk;
}

int32_t ReadMarkup(std::string_view& rest, CL_XMLSTATE& state) {
    if (rest == "<") return kCutShort;
    const char kind = rest[1];
    if (kind == '!') {
        if (rest == "<!" || rest.starts_with("<!>")) return kCutShort;
        if (rest.starts_with(kCdataStart)) return ReadCdata(rest, state);
    } else if (!IsLetter(kind) && kind != '/' && kind != '?') {
        return kBadName;
    }

    const size_t end = rest.find('>');
    if (end == kNowhere) return kUnterminated;
    const std::string_view tag = rest.substr(0, end + 1);
    rest.remove_prefix(end);
    const int32_t result = IsLetter(kind) ? state.OnStartTag(tag) : kind == '/' ? state.OnEndTag(tag) : kOk;
    if (result == kOk) rest.remove_prefix(1);
    return result;
}

int32_t ReadItems(std::string_view& rest, CL_XMLSTATE& state) noexcept {
    try {
        while (!state.RootHasClosed()) {
            rest = TrimStart(rest);
            if (rest.empty()) break;
            const int32_t result = rest.front() == '<' ? ReadMarkup(rest, state) : ReadText(rest, state);
            if (result != kOk) return result;
        }
        return kOk;
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
}

}  // namespace

ScanResult Scan(CL_XMLSTATE& state) noexcept {
    std::string_view rest = state.Document();
    if (const ScanResult declaration = CheckDeclaration(rest); declaration.result != kOk) return declaration;
    const int32_t result = ReadItems(rest, state);
    return {result, state.Document().size() - rest.size()};
}

}  // namespace zorsc::clxml
