#include "cmdmng/odracontroller.h"

#include <algorithm>
#include <string_view>

#include "cmdmng/cmutillib/log.h"

namespace zorsc::cmdmng {
namespace {

constexpr Log kParseTypeLog("CODRAController::ParsePacketType");
constexpr TagElementId kClassifyingIds[] = {TagElementId::Operation, TagElementId::ServiceType};

// The results that blame the bytes; the others blame the call, or the lack of memory.
constexpr int32_t kNotXmlResults[] = {clxml::kNoDeclaration, clxml::kCutShort,         clxml::kUnterminated,
                                      clxml::kBadName,       clxml::kMismatchedEndTag, clxml::kBadAttribute,
                                      clxml::kWrongRoot};

const PacketTypeRow* FindRow(PacketType type) {
    const PacketTypeRow* row = std::ranges::find(PacketTypeTable, type, &PacketTypeRow::type);
    return row != std::end(PacketTypeTable) ? row : nullptr;
}

BOOL Scan(clxml::CL_XML& xml, size_t& parsed, PacketType& type) {
    constexpr Log log = kParseTypeLog;
    const int32_t result = clxml::ClXml_Query(&xml);
    log("XML parser returned %d.", result);

    const auto scanned = static_cast<int>(xml.parsedLength);
    const auto whole = static_cast<int>(xml.streamLength);
    if (result == clxml::kLateDeclaration) {
        log("The start of data is not XML.(Not XML size:%dbyte, uBufLen:%dbyte).", scanned, whole);
        log("Retry parsing!");
        const auto* declaration = reinterpret_cast<const BYTE*>(xml.stream) + xml.parsedLength;
        if (!CODRAController::ParsePacketType(declaration, xml.streamLength - xml.parsedLength, &parsed, &type)) {
            return FALSE;
        }
        parsed += xml.parsedLength;
        return TRUE;
    }

    if (result == clxml::kOk) {
        log("XML parser detected XML. (XML size:%dbyte, uBufLen:%dbyte).", scanned, whole);
        type = CODRAController::GetTagStr_PacketType(&xml);
    } else if (std::ranges::count(kNotXmlResults, result) != 0) {
        log("Data is not XML.(Not XML size:%dbyte, uBufLen:%dbyte).", scanned, whole);
    } else {
        return log.Fail("XML parser occurred error!");
    }
    parsed = xml.parsedLength != 0 ? xml.parsedLength : xml.streamLength;
    return TRUE;
}

}  // namespace

BOOL CODRAController::ParsePacket(const BYTE* buffer, size_t length) noexcept {
    constexpr Log log("CODRAController::ParsePacket");
    log("start.");
    if (!buffer || length == 0) return log.Fail("Invalid parameter!)");

    size_t parsed = 0;
    const BOOL result = ParsePacketType(buffer, length, &parsed, &m_type) && parsed != 0;
    if (result) {
        const char* name = GetPacketName(m_type);
        log("Detect [%s] packet(type:%d, size:%dbyte).", name ? name : "Unknown", m_type, static_cast<int>(parsed));
    } else {
        log("Failed to ParsePacketType!");
    }
    log("end. (%s)", BoolText(result));
    return result;
}

BOOL CODRAController::ParsePacketType(const BYTE* buffer, size_t length, size_t* parsed, PacketType* type) noexcept {
    constexpr Log log = kParseTypeLog;
    log("start.");
    if (parsed) *parsed = 0;
    if (type) *type = PacketType::Unknown;
    if (!buffer || length == 0 || !parsed || !type) {
        return log.Refuse("Invalid parameter! (pBuf:0x%p, uBufLen:%d, pparsed:0x%p, ptype:0x%p)", buffer,
                          static_cast<int>(length), parsed, type);
    }

    const UniqueClXml xml(AllocCL_XML(buffer, length, std::size(kClassifyingIds), kClassifyingIds, nullptr, nullptr));
    if (!xml) return log.Fail("Failed AllocCL_XML()!");
    const BOOL result = Scan(*xml, *parsed, *type);
    log("end. (%s)[type:%d, parsed:%d]", BoolText(result), *type, static_cast<int>(*parsed));
    return result;
}

PacketType CODRAController::GetTagStr_PacketType(const clxml::CL_XML* xml) noexcept {
    constexpr Log log("CODRAController::GetTagStr_PacketType");
    if (!xml || !xml->params || xml->paramCount < std::size(kClassifyingIds)) {
        log.Refuse("Invalid parameter! (pClXml:0x%p)", xml);
        return PacketType::Unknown;
    }

    const auto* records = static_cast<const clxml::CL_XMLPARAM*>(xml->params);
    const auto holds = [&](const clxml::CL_XMLPARAM& record, const char* text) {
        return IsSameTagElementString(xml->stream + record.valueOffset, record.valueLength, text);
    };
    const PacketTypeRow* found = std::ranges::find_if(PacketTypeTable, [&](const PacketTypeRow& row) {
        return holds(records[0], row.operation) && holds(records[1], row.serviceType);
    });
    const PacketType type = found != std::end(PacketTypeTable) ? found->type : PacketType::Unknown;
    log("type:%d", type);
    return type;
}

BOOL CODRAController::IsSameTagElementString(const char* data, size_t length, const char* text) noexcept {
    constexpr Log log("CODRAController::IsSameTagElementString");
    if (data && length != 0 && text) return std::string_view(data, length) == text;
    return log.Refuse("Invalid parameter! (xmldata:0x%p, cbxmldata:%d, pStr:0x%p)", data, static_cast<int>(length),
                      text);
}

PacketType CODRAController::GetResponsePacketType(PacketType request) noexcept {
    const PacketTypeRow* row = FindRow(request);
    return row ? row->responseType : PacketType::Unknown;
}

const char* CODRAController::GetPacketName(PacketType type) noexcept {
    const PacketTypeRow* row = FindRow(type);
    return row ? row->operation : nullptr;
}

}  // namespace zorsc::cmdmng
