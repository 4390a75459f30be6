#include "sc/clxml/clxml.h"

#include <algorithm>
#include <span>
#include <type_traits>

#include "sc/clxml/replacement.h"
#include "sc/clxml/scanner.h"

namespace zorsc::clxml {
namespace {

template <typename Record>
std::span<Record> RecordsOf(const CL_XML& xml) {
    return {static_cast<Record*>(xml.params), xml.params ? xml.paramCount : 0};
}

template <typename Record>
std::string_view PathOf(const Record& record) {
    return record.path ? std::string_view(record.path, record.pathLength) : std::string_view();
}

template <typename Record>
bool IsComplete(const CL_XML* xml) {
    if (!xml || !xml->stream || xml->streamLength == 0) return false;
    const std::span<Record> records = RecordsOf<Record>(*xml);
    return !records.empty() && !PathOf(records.front()).empty();
}

// Null when memory is exhausted.
template <typename Record>
UniqueState Prepare(const CL_XML& xml, Mode mode) noexcept {
    constexpr Keep kKeep = std::is_same_v<Record, CL_XMLPARAMEX> ? Keep::EveryMatch : Keep::FirstMatch;
    try {
        UniqueState state = CreateState({xml.stream, xml.streamLength}, mode);
        for (const Record& record : RecordsOf<Record>(xml)) state->AddQuery(PathOf(record), kKeep);
        return state;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Both give false when memory is exhausted.
bool CopyOut(const Query& query, CL_XMLPARAM& record) {
    record.valueOffset = query.First().span.offset;
    record.valueLength = query.First().span.length;
    record.status = query.First().status;
    return true;
}

bool CopyOut(const Query& query, CL_XMLPARAMEX& record) {
    const std::span<const CL_XMLSPAN> spans = query.Spans();
    record.spanCount = 0;
    record.status = query.HasPath() ? kNotFound : kNoPath;
    if (spans.empty()) return true;

    if (spans.size() <= UINT32_MAX) record.spans = static_cast<CL_XMLSPAN*>(MemAlloc(spans.size_bytes()));
    if (!record.spans) return false;
    std::ranges::copy(spans, record.spans);
    record.spanCount = static_cast<uint32_t>(spans.size());

    const bool hasValue = std::ranges::any_of(spans, [](const CL_XMLSPAN& span) { return span.length != 0; });
    record.status = hasValue ? kFound : query.First().status;
    return true;
}

struct Answer {
    int32_t result;
    UniqueState state;
};

template <typename Record>
Answer Run(CL_XML* xml, Mode mode) noexcept {
    if (!IsComplete<Record>(xml)) return {kBadArgument, nullptr};
    UniqueState state = Prepare<Record>(*xml, mode);
    if (!state) return {kOutOfMemory, nullptr};

    auto [result, parsedLength] = Scan(*state);
    xml->parsedLength = parsedLength;

    Record* record = RecordsOf<Record>(*xml).data();
    for (const Query& query : state->Queries()) {
        if (!CopyOut(query, *record++)) result = kOutOfMemory;
        if (result == kOk && !query.HasPath()) result = kNoPath;
    }
    return {result, std::move(state)};
}

int32_t RunEx(CL_XML* xml, Mode mode) noexcept {
    const auto hasSpans = [](const CL_XMLPARAMEX& record) { return record.spans != nullptr; };
    if (xml && std::ranges::any_of(RecordsOf<CL_XMLPARAMEX>(*xml), hasSpans)) return kBadArgument;
    return Run<CL_XMLPARAMEX>(xml, mode).result;
}

}  // namespace

int32_t ClXml_Query(CL_XML* xml) noexcept {
    return Run<CL_XMLPARAM>(xml, Mode::Strict).result;
}

int32_t ClXml_QueryLax(CL_XML* xml) noexcept {
    return Run<CL_XMLPARAM>(xml, Mode::Lax).result;
}

int32_t ClXml_QueryEx(CL_XML* xml) noexcept {
    return RunEx(xml, Mode::Strict);
}

int32_t ClXml_QueryExLax(CL_XML* xml) noexcept {
    return RunEx(xml, Mode::Lax);
}

int32_t ClXml_FreeResults(CL_XML* xml) noexcept {
    if (!xml) return kBadArgument;
    for (const CL_XMLPARAMEX& record : RecordsOf<CL_XMLPARAMEX>(*xml)) MemFree(record.spans);
    return kOk;
}

int32_t ClXml_FreeResultsLax(CL_XML* xml) noexcept {
    return ClXml_FreeResults(xml);
}

int32_t ClXml_QueryAndReplace(CL_XML* xml) noexcept {
    const Answer answer = Run<CL_XMLPARAM>(xml, Mode::Strict);
    return answer.result == kOk ? Replace(*xml, answer.state->Queries()) : answer.result;
}

}  // namespace zorsc::clxml
