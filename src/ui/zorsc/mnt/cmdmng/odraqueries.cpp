// How CODRAController puts its questions to the CL_XML engine.

#include "base/global_memory.h"
#include "cmdmng/cmutillib/log.h"
#include "cmdmng/odracontroller.h"

namespace zorsc::cmdmng {
namespace {

using clxml::CL_XML;
using clxml::CL_XMLPARAM;

constexpr Log kAllocLog("CODRAController::AllocCL_XML");

struct TagElement {
    TagElementId id;
    std::string_view path;
};

constexpr TagElement TagElementTable[] = {
    {TagElementId::Operation, "cmd/odra:contents/odra:operation"},
    {TagElementId::ServiceType, "cmd/odra:contents/odra:param_set servicetype"},
};

void Free(const void* block) {
    const GlobalPtr<void> owner(const_cast<void*>(block));
}

BOOL Fill(CL_XML& xml, std::span<const BYTE> stream, std::span<const TagElementId> ids, const char* const* replaceData,
          const size_t* replaceLengths) {
    constexpr Log log = kAllocLog;
    auto* records = AllocGlobal<CL_XMLPARAM>(ids.size()).release();
    if (!records) return log.Fail("Failed to allocate ar_clparam x %d!", static_cast<int>(ids.size()));
    xml.params = records;
    xml.paramCount = static_cast<uint32_t>(ids.size());

    size_t replacing = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
        const size_t length = replaceData ? replaceLengths[i] : 0;
        if (!CODRAController::SetCL_XMLPARAM(&records[i], ids[i], replaceData ? replaceData[i] : nullptr, length)) {
            return FALSE;
        }
        replacing += length;
    }

    xml.stream = reinterpret_cast<char*>(CopyBytesToGlobal(stream).release());
    xml.streamLength = stream.size();
    xml.replacedLength = replacing != 0 ? stream.size() + replacing : 0;
    xml.replacedStream = AllocGlobal<char>(xml.replacedLength).release();
    if (xml.stream && (xml.replacedStream || replacing == 0)) return TRUE;
    return log.Fail("AllocCL_XML - Failed to copy stream data!");
}

}  // namespace

void ClXmlDeleter::operator()(CL_XML* xml) const noexcept {
    CODRAController::FreeCL_XML(xml);
    Free(xml);
}

CL_XML* CODRAController::AllocCL_XML(const BYTE* stream, size_t length, DWORD count, const TagElementId* ids,
                                     const char* const* replaceData, const size_t* replaceLengths) noexcept {
    constexpr Log log = kAllocLog;
    if (!stream || length == 0 || count == 0 || !ids || !replaceData != !replaceLengths) {
        log.Refuse(
            "Invalid parameter! (pbStream:0x%p, uStreamLen:%d, ar_TagEleId:0x%p, dwNumParam:%d, ar_pReplaceData:0x%p. "
            "ar_uReplaceLen:0x%p)",
            stream, static_cast<int>(length), ids, count, replaceData, replaceLengths);
        return nullptr;
    }

    UniqueClXml xml(AllocGlobal<CL_XML>().release());
    if (!xml) log("Failed to allocate pcl_xml! (Err:%d)", GetLastError());
    return xml && Fill(*xml, {stream, length}, {ids, count}, replaceData, replaceLengths) ? xml.release() : nullptr;
}

BOOL CODRAController::FreeCL_XML(CL_XML* xml) noexcept {
    constexpr Log log("CODRAController::FreeCL_XML");
    if (!xml) return log.Refuse("Invalid parameter! (pcl_xml:0x%p)", xml);

    for (CL_XMLPARAM& record : std::span(static_cast<CL_XMLPARAM*>(xml->params), xml->params ? xml->paramCount : 0)) {
        ClearCL_XMLPARAM(&record);
    }
    Free(xml->params);
    Free(xml->stream);
    Free(xml->replacedStream);
    *xml = {};
    return TRUE;
}

BOOL CODRAController::SetCL_XMLPARAM(CL_XMLPARAM* record, TagElementId id, const char* replaceData,
                                     size_t replaceLength) noexcept {
    constexpr Log log("CODRAController::SetCL_XMLPARAM");
    if (!record) return log.Refuse("Invalid parameter! (pclparam:0x%p)", record);
    const TagElement* element = std::ranges::find(TagElementTable, id, &TagElement::id);
    if (element == std::end(TagElementTable)) return log.Refuse("Nothing TagEleId(%d)!", id);

    GlobalPtr<char> path = CopyTextToGlobal(element->path);
    if (!path) return log.Fail("Failed to copy TagEleStr! (Err:%d)", GetLastError());
    *record = {};
    record->path = path.release();
    record->pathLength = element->path.size();
    record->replaceData = replaceData;
    record->replaceLength = replaceLength;
    return TRUE;
}

BOOL CODRAController::ClearCL_XMLPARAM(CL_XMLPARAM* record) noexcept {
    constexpr Log log("CODRAController::ClearCL_XMLPARAM");
    if (!record) return log.Refuse("Invalid parameter! (pclparam:0x%p)", record);
    Free(record->path);
    *record = {};
    return TRUE;
}

}  // namespace zorsc::cmdmng
