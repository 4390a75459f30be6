#include <gmock/gmock.h>

#include "base/limits.h"
#include "base/text.h"
#include "cmdmng/odracontroller.h"
#include "cmdmng/reply_buffer.h"
#include "sim/heap_watch.h"
#include "sim/odra.h"

namespace zorsc::cmdmng {
namespace {

// The same characters in UTF-16, little-endian, behind their byte order mark.
std::string InUtf16(std::string_view ascii) {
    std::string wide = "\xFF\xFE";
    for (const char c : ascii) wide.append({c, '\0'});
    return wide;
}

TEST(Classifier, GivesTheTypeAndHowFarItRead) {
    const std::string status = sim::Document("GetStatus", "print", "");
    const std::string second = "</odra:param_set><odra:param_set servicetype=\"print\">";
    const struct {
        std::string bytes;
        DWORD type;
        size_t unread = 0;
    } cases[] = {
        {status, 7},
        {"junk" + status + "payload", 7, 7},
        {"\xEF\xBB\xBF" + status, 7},
        {InUtf16(status), 0},
        {sim::Response("GetStatus", "maintenance"), 34},
        {sim::Document("ApplicationData_End", "print", ""), 103},
        {sim::Document("getstatus", "print", ""), 0},
        {sim::Document("GetStatus", "media", second), 0},
        {"no XML at all", 0},
        {"<?xml version=\"1.0\"?><other/>", 0, 1},
    };
    for (const auto& [bytes, type, unread] : cases) {
        size_t parsed = 0;
        PacketType found{99};
        EXPECT_TRUE(CODRAController::ParsePacketType(AsBytes(bytes).data(), bytes.size(), &parsed, &found));
        EXPECT_EQ(found, PacketType{type}) << bytes;
        EXPECT_EQ(parsed, bytes.size() - unread) << bytes;
    }
    EXPECT_EQ(Classify({}), std::nullopt);
}

TEST(Classifier, PairsEachRequestWithTheResponseOfItsName) {
    for (const PacketTypeRow& row : PacketTypeTable) {
        const std::string service = sim::Between(row.serviceType, "\"", "\"");
        EXPECT_EQ(Classify(AsBytes(sim::Document(row.operation, service, ""))), row.type) << row.operation;
        EXPECT_EQ(Classify(AsBytes(sim::Response(row.operation, service))),
                  CODRAController::GetResponsePacketType(row.type))
            << row.operation;
    }
}

TEST(Classifier, BuildsQueriesThatCanReplace) {
    const std::string document = sim::Document("GetStatus", "print", "");
    const TagElementId ids[] = {TagElementId::Operation, TagElementId::End};
    const char* const data[] = {"GetCapability", nullptr};
    const size_t lengths[] = {13, 0};
    const auto alloc = [&](DWORD count, const size_t* replaceLengths) {
        return UniqueClXml(
            CODRAController::AllocCL_XML(AsBytes(document).data(), document.size(), count, ids, data, replaceLengths));
    };

    const UniqueClXml xml = alloc(1, lengths);
    ASSERT_EQ(clxml::ClXml_QueryAndReplace(xml.get()), clxml::kOk);
    EXPECT_EQ(std::string(xml->replacedStream, xml->replacedLength), sim::Document("GetCapability", "print", ""));

    const sim::HeapWatch heap;
    EXPECT_FALSE(alloc(1, nullptr));
    EXPECT_FALSE(alloc(2, lengths));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(heap.LiveBlocks(), 0u);
}

TEST(ReplyBuffer, GrowsInFewStepsUpToItsLimit) {
    const BYTE piece[4096] = {};
    const sim::HeapWatch heap;
    ReplyBuffer reply;
    while (reply.Bytes().size() <= kMaxResponseSize && reply.Append(piece)) continue;
    EXPECT_EQ(reply.Bytes().size(), size_t{64} * 1024 * 1024);
    EXPECT_LE(heap.Allocations(), 14u);
}

}  // namespace
}  // namespace zorsc::cmdmng
