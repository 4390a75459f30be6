#include <gmock/gmock.h>

#include <span>

#include "sim/heap_watch.h"
#include "tests/clxml/documents.h"

namespace zorsc::clxml {
namespace {

CL_XML Into(std::string& output, std::string_view document, std::vector<CL_XMLPARAM>& records) {
    CL_XML xml = Over(document, records);
    xml.replacedStream = output.data();
    xml.replacedLength = output.size();
    return xml;
}

TEST(Replacement, FillsEveryKindOfValueInAnyOrderOfRecords) {
    const std::string document = InRoot(R"(<a> old </a><b></b><p:c k="1" /><d/><e>kept</e>)") + "tail";
    const std::string expected = InRoot(R"(<a> A </a><b>BB</b><p:c k="22" >C</p:c><d>D</d><e>kept</e>)") + "tail";
    std::vector records{First("cmd/d", "D"),          First("cmd/p:c k=\"1\"", "C"), First("cmd/a", "A"),
                        First("cmd/p:c k", "\"22\""), First("cmd/b", "BB"),          First("cmd/e", ""),
                        First("cmd/missing", "M")};

    std::string output(expected.size() - 1, '.');
    CL_XML xml = Into(output, document, records);
    EXPECT_EQ(ClXml_QueryAndReplace(&xml), -12);
    EXPECT_EQ(output, std::string(expected.size() - 1, '.'));

    output.resize(xml.replacedLength);
    xml = Into(output, document, records);
    ASSERT_EQ(ClXml_QueryAndReplace(&xml), 0);
    EXPECT_EQ(output, expected);
    for (const CL_XMLPARAM& record : std::span(records).first(5)) {
        EXPECT_EQ(record.replacedOffset, expected.find(record.replaceData)) << record.path;
        EXPECT_EQ(record.status, 1) << record.path;
    }
    EXPECT_EQ(records[5].replacedOffset, expected.find("kept"));
    EXPECT_EQ(records[6].status, -101);
}

TEST(Replacement, StaysWithinAnOutputThatIsShorterThanTheDocument) {
    const std::string document = InRoot("<a>1</a><b>a long value</b>");
    const std::string expected = InRoot("<a>111</a><b>2</b>");
    std::vector records{First("cmd/a", "111"), First("cmd/b", "2")};
    std::string output(document.size() * 2, '.');
    CL_XML xml = Into(output, document, records);
    xml.replacedLength = expected.size();

    ASSERT_EQ(ClXml_QueryAndReplace(&xml), 0);
    EXPECT_EQ(output, expected + std::string(output.size() - expected.size(), '.'));
}

TEST(Replacement, RefusesWhatCannotBeWritten) {
    const auto replace = [](const std::string& content, std::vector<CL_XMLPARAM> records, size_t capacity = 100) {
        const std::string document = InRoot(content);
        std::string output(capacity, '.');
        CL_XML xml = Into(output, document, records);
        return ClXml_QueryAndReplace(&xml);
    };
    CL_XMLPARAM endless = First("cmd", "y");
    endless.replaceLength = UINT64_MAX;

    EXPECT_EQ(replace("<a>", {First("cmd", "y")}), -10);
    EXPECT_EQ(replace("x", {First("cmd", "y")}, 0), -2);
    EXPECT_EQ(replace("x", {First("cmd", "y"), First("cmd", "z")}), -2);
    EXPECT_EQ(replace("x", {endless}), -2);
}

TEST(Replacement, ReportsExhaustedMemory) {
    const std::string document = InRoot("x");
    std::vector records{First("cmd", "y")};
    std::string output(document.size(), '.');
    for (size_t skip = 0;; ++skip) {
        CL_XML xml = Into(output, document, records);
        sim::HeapWatch heap;
        heap.FailAfter(skip);
        const int32_t result = ClXml_QueryAndReplace(&xml);
        ASSERT_EQ(result, heap.HasFailed() ? -11 : 0);
        ASSERT_EQ(heap.LiveBlocks(), 0u);
        if (!heap.HasFailed()) break;
    }
}

}  // namespace
}  // namespace zorsc::clxml
