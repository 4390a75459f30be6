#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <span>

#include "cmdmng/packet_types.h"
#include "sc/clxml/clxml.h"

namespace zorsc::cmdmng {

// What can be asked of a packet.
enum class TagElementId : DWORD { Operation = 0, ServiceType = 68, End = 72 };

// Tells what kind of ODRA packet a buffer holds. One that is no XML is no failure: its type is Unknown.
class CODRAController {
public:
    BOOL ParsePacket(const BYTE* buffer, size_t length) noexcept;
    PacketType GetPacketType() const noexcept { return m_type; }

    // Unknown and null for a type that has none.
    static PacketType GetResponsePacketType(PacketType request) noexcept;
    static const char* GetPacketName(PacketType type) noexcept;

    // Bytes before the XML declaration are skipped, and count as parsed.
    static BOOL ParsePacketType(const BYTE* buffer, size_t length, size_t* parsed, PacketType* type) noexcept;

    // For a CL_XML that has been asked for the operation and the service type, in that order.
    static PacketType GetTagStr_PacketType(const clxml::CL_XML* xml) noexcept;
    static BOOL IsSameTagElementString(const char* data, size_t length, const char* text) noexcept;

    // odraqueries.cpp. A CL_XML, its copy of the stream, its records and their paths are all global buffers.
    // FreeCL_XML frees all but the first. The two replace arrays are given together or not at all.
    static clxml::CL_XML* AllocCL_XML(const BYTE* stream, size_t length, DWORD count, const TagElementId* ids,
                                      const char* const* replaceData, const size_t* replaceLengths) noexcept;
    static BOOL FreeCL_XML(clxml::CL_XML* xml) noexcept;
    static BOOL SetCL_XMLPARAM(clxml::CL_XMLPARAM* record, TagElementId id, const char* replaceData,
                               size_t replaceLength) noexcept;
    static BOOL ClearCL_XMLPARAM(clxml::CL_XMLPARAM* record) noexcept;

private:
    PacketType m_type = PacketType::Unknown;
};

struct ClXmlDeleter {
    void operator()(clxml::CL_XML* xml) const noexcept;
};
using UniqueClXml = std::unique_ptr<clxml::CL_XML, ClXmlDeleter>;

inline std::optional<PacketType> Classify(std::span<const BYTE> packet) noexcept {
    CODRAController classifier;
    if (!classifier.ParsePacket(packet.data(), packet.size())) return std::nullopt;
    return classifier.GetPacketType();
}

}  // namespace zorsc::cmdmng
