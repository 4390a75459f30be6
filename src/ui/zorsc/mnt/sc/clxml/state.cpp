#include "sc/clxml/state.h"

namespace zorsc::clxml {
namespace {

constexpr std::string_view kRootName = "cmd";
constexpr std::string_view kRootEndTag = "</cmd>";
constexpr size_t kUsualDepth = 16;

std::string_view Inside(std::string_view tag, std::string_view open, std::string_view close) {
    return tag.substr(open.size(), tag.size() - open.size() - close.size());
}

}  // namespace

UniqueState CreateState(std::string_view document, Mode mode) {
    return UniqueState(std::construct_at(MemAllocator<CL_XMLSTATE>().allocate(1), document, mode));
}

void ClXml_FreeState(CL_XMLSTATE* state) noexcept {
    if (state) std::destroy_at(state);
    MemFree(state);
}

int32_t CL_XMLSTATE::OnStartTag(std::string_view tag) {
    const bool selfClosing = tag.ends_with("/>");
    const std::string_view text = TrimEnd(Inside(tag, "<", selfClosing ? "/>" : ">"));
    const Tag element(text);
    const size_t level = m_open.size();
    const bool strictRoot = level == 0 && m_mode == Mode::Strict;

    const int32_t attributes = element.attributes.empty() ? kOk : ReadAttributes(element);
    if (attributes == kBadName) return kBadName;
    if (strictRoot && !element.name.starts_with(kRootName)) return kWrongRoot;
    if (attributes != kOk) return attributes;

    if (level == 0) m_open.reserve(kUsualDepth);
    m_open.push_back(element.name);
    ++m_elementCount;
    Enter(level, element);
    if (!element.attributes.empty()) MatchAttributes(element);
    if (!selfClosing) return kOk;

    const Match empty{{OffsetOf(text) + text.size() + 1, 0}, kEmptySelfClosing, element.name};
    if (const int32_t result = EndElement(element.name, element.name, empty); result != kOk) return result;
    return strictRoot ? kWrongRoot : kOk;
}

int32_t CL_XMLSTATE::OnEndTag(std::string_view tag) {
    if (m_open.empty()) return kMismatchedEndTag;
    const Match empty{{OffsetOf(tag), 0}, kEmptyElement, {}};
    const int32_t result = EndElement(m_open.back(), Inside(tag, "</", ">"), empty);
    if (result != kOk) return result;
    return m_open.empty() && m_mode == Mode::Strict && tag != kRootEndTag ? kWrongRoot : kOk;
}

void CL_XMLSTATE::OnText(std::string_view text) {
    for (Query& query : m_queries) {
        if (!query.IsAt(m_open.size()) || !query.WantedAttribute().empty()) continue;
        query.Add({{OffsetOf(text), text.size()}, kFound, {}}, m_elementCount);
    }
}

// A value without its closing quote outranks every other fault of the tag.
int32_t CL_XMLSTATE::ReadAttributes(const Tag& element) {
    const bool hadValuePrefix = !m_namespaces.ValuePrefix().empty();
    int32_t result = kOk;
    AttributeReader reader(element.attributes);
    while (const auto attribute = reader.Next()) {
        if (result == kOk) result = ReadAttribute(*attribute);
    }
    if (reader.Unterminated()) return kBadName;

    // Once in a document: a filter may now accept a value on an open element that it has refused before.
    if (!hadValuePrefix && !m_namespaces.ValuePrefix().empty()) {
        for (size_t level = 0; level < m_open.size(); ++level) Enter(level, OpenTag(level));
    }
    return result;
}

int32_t CL_XMLSTATE::ReadAttribute(const Attribute& attribute) {
    const auto& [name, value] = attribute;
    if (value.empty() || FirstWord(name).size() != name.size() || value.find('<') != kNowhere) return kBadAttribute;
    if (!attribute.DeclaresNamespace()) return kOk;

    const std::string_view prefix = SplitQName(name).local;
    if (prefix.empty()) return kBadArgument;
    m_namespaces.Bind(prefix, Unquote(value));
    return kOk;
}

void CL_XMLSTATE::Enter(size_t level, const Tag& element) {
    for (Query& query : m_queries) query.Enter(level, element, m_namespaces, m_mode);
}

void CL_XMLSTATE::MatchAttributes(const Tag& element) {
    for (Query& query : m_queries) {
        if (!query.IsAt(m_open.size()) || query.WantedAttribute().empty()) continue;

        // The value is looked up under the name as the document writes it, and the last of that name counts.
        CL_XMLSPAN value{};
        AttributeReader reader(element.attributes);
        while (const auto found = reader.Next()) {
            if (found->name == query.WantedAttribute()) value = {OffsetOf(found->value), found->value.size()};
        }
        query.Add({value, kFound, {}}, m_elementCount);
    }
}

int32_t CL_XMLSTATE::EndElement(std::string_view startName, std::string_view endText, const Match& empty) {
    // Only the first query that has found no text since the last start tag learns that the element is empty.
    for (Query& query : m_queries) {
        if (!query.IsAt(m_open.size()) || !query.WantedAttribute().empty() || query.HasMatchAt(m_elementCount))
            continue;
        try {
            query.Add(empty, m_elementCount);
        } catch (const std::bad_alloc&) {
            return kBadArgument;
        }
        break;
    }

    if (!m_namespaces.Closes(endText, startName)) return kMismatchedEndTag;
    m_open.pop_back();
    for (Query& query : m_queries) query.Leave(m_open.size());
    return kOk;
}

Tag CL_XMLSTATE::OpenTag(size_t level) const {
    const std::string_view rest = m_document.substr(OffsetOf(m_open[level]));
    return Tag(rest.substr(0, rest.find('>')));
}

}  // namespace zorsc::clxml
