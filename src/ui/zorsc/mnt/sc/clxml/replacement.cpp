#include "sc/clxml/replacement.h"

#include <algorithm>
#include <optional>

namespace zorsc::clxml {
namespace {

constexpr std::string_view kSelfClose = "/>";
constexpr std::string_view kEndTagOpen = "</";
constexpr std::string_view kTagClose = ">";

// The bytes of the document that give way to one record's data.
struct Edit {
    size_t begin;
    size_t end;
    CL_XMLPARAM* record;
    std::string_view selfClosingName;  // Set when those bytes are the "/>" of an element that now needs an end tag.

    size_t MarkupLength() const {
        if (selfClosingName.empty()) return 0;
        return kTagClose.size() + kEndTagOpen.size() + selfClosingName.size() + kTagClose.size();
    }
};

bool TakesPart(const CL_XMLPARAM& record) {
    if (!record.replaceData || record.replaceLength == 0 || record.valueOffset == 0) return false;
    return record.valueLength != 0 || record.status == kEmptyElement || record.status == kEmptySelfClosing;
}

// In document order.
MemVector<Edit> PlanEdits(std::string_view document, std::span<CL_XMLPARAM> records, std::span<const Query> queries) {
    MemVector<Edit> edits;
    edits.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        CL_XMLPARAM& record = records[i];
        if (!TakesPart(record)) continue;
        if (record.status == kEmptySelfClosing) {
            const size_t slash = document.find(kSelfClose, record.valueOffset - 1);
            edits.push_back({slash, slash + kSelfClose.size(), &record, queries[i].First().selfClosingName});
        } else {
            edits.push_back({record.valueOffset, record.valueOffset + record.valueLength, &record, {}});
        }
    }
    std::ranges::sort(edits, {}, &Edit::begin);
    return edits;
}

// None when two edits overlap, or the length is beyond counting.
std::optional<uint64_t> NeededLength(std::string_view document, std::span<const Edit> edits) {
    uint64_t length = document.size();
    size_t previousEnd = 0;
    for (const Edit& edit : edits) {
        if (edit.begin < previousEnd) return std::nullopt;
        previousEnd = edit.end;
        length -= edit.end - edit.begin;
        for (const uint64_t added : {edit.MarkupLength(), edit.record->replaceLength}) {
            if (added > UINT64_MAX - length) return std::nullopt;
            length += added;
        }
    }
    return length;
}

// The output is written once, from front to back, so it is never longer than it will be in the end.
void Write(std::string_view document, std::span<const Edit> edits, char* output) {
    size_t written = 0;
    const auto append = [&](std::string_view bytes) { written += bytes.copy(output + written, bytes.size()); };

    size_t copied = 0;
    for (const auto& [begin, end, record, selfClosingName] : edits) {
        append(document.substr(copied, begin - copied));
        copied = end;
        if (!selfClosingName.empty()) append(kTagClose);
        record->replacedOffset = written;
        record->status = kFound;
        append({record->replaceData, record->replaceLength});
        if (selfClosingName.empty()) continue;
        for (const std::string_view piece : {kEndTagOpen, selfClosingName, kTagClose}) append(piece);
    }
    append(document.substr(copied));
}

// Where a place in the document that no edit touches lies in the output.
uint64_t Moved(uint64_t offset, std::span<const Edit> edits) {
    uint64_t moved = offset;
    for (const Edit& edit : edits) {
        if (edit.end <= offset) moved += edit.MarkupLength() + edit.record->replaceLength - (edit.end - edit.begin);
    }
    return moved;
}

}  // namespace

int32_t Replace(CL_XML& xml, std::span<const Query> queries) noexcept {
    if (!xml.replacedStream || xml.replacedLength == 0) return kBadArgument;
    const std::string_view document(xml.stream, xml.streamLength);
    const std::span records(static_cast<CL_XMLPARAM*>(xml.params), xml.paramCount);

    MemVector<Edit> edits;
    try {
        edits = PlanEdits(document, records, queries);
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }

    const std::optional<uint64_t> needed = NeededLength(document, edits);
    if (!needed) return kBadArgument;
    const bool fits = *needed <= xml.replacedLength;
    xml.replacedLength = *needed;
    if (!fits) return kOutputTooSmall;

    for (CL_XMLPARAM& record : records) {
        if (record.replaceData && !TakesPart(record)) record.replacedOffset = Moved(record.valueOffset, edits);
    }
    Write(document, edits, xml.replacedStream);
    return kOk;
}

}  // namespace zorsc::clxml
