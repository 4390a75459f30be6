#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "sc/clxml/clxml.h"
#include "sc/clxml/query.h"

namespace zorsc::clxml {

// What one call knows of its document: the open elements, the prefixes and the queries. The scanner feeds it the
// document's items, each as a view into the document. Exhausted memory leaves it as std::bad_alloc.
struct CL_XMLSTATE {
public:
    CL_XMLSTATE(std::string_view document, Mode mode) noexcept : m_document(document), m_mode(mode) {}

    void AddQuery(std::string_view path, Keep keep) { m_queries.emplace_back(path, keep); }
    std::span<const Query> Queries() const { return m_queries; }

    std::string_view Document() const { return m_document; }
    bool RootHasClosed() const { return m_elementCount != 0 && m_open.empty(); }

    // Each takes the whole tag, from "<" to ">".
    int32_t OnStartTag(std::string_view tag);
    int32_t OnEndTag(std::string_view tag);

    void OnText(std::string_view text);

private:
    int32_t ReadAttributes(const Tag& element);
    int32_t ReadAttribute(const Attribute& attribute);
    void Enter(size_t level, const Tag& element);
    void MatchAttributes(const Tag& element);
    int32_t EndElement(std::string_view startName, std::string_view endText, const Match& empty);
    Tag OpenTag(size_t level) const;
    size_t OffsetOf(std::string_view part) const { return static_cast<size_t>(part.data() - m_document.data()); }

    std::string_view m_document;
    Mode m_mode;
    uint64_t m_elementCount = 0;
    MemVector<std::string_view> m_open;  // Their names; at most one for every three bytes of the document.
    Namespaces m_namespaces;
    MemVector<Query> m_queries;
};

struct StateDeleter {
    void operator()(CL_XMLSTATE* state) const noexcept { ClXml_FreeState(state); }
};

using UniqueState = std::unique_ptr<CL_XMLSTATE, StateDeleter>;

UniqueState CreateState(std::string_view document, Mode mode);

}  // namespace zorsc::clxml
