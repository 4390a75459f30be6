/*
 * Tests the XML query functions on documents held in memory. A query takes an array of paths and
 * scans the document; it returns one result for the scan and sets a status and the values'
 * positions in each record. Values are offsets into the document, so the tests cut them out of the
 * same string. The Ex form gives a list of spans that must be freed, the plain form a single
 * value. The cases also pin down where a scan stops, what strict mode adds, and how the code
 * behaves under failing allocations and very large input.
 */
#include <gmock/gmock.h>

#include <span>

#include "base/limits.h"
#include "sim/heap_watch.h"
#include "tests/clxml/documents.h"

namespace zorsc::clxml {
namespace {

using Texts = std::vector<std::string>;
using testing::AnyOf;
using testing::FieldsAre;

// The result speaks for the whole scan and the status for the one path, and they can differ: a
// scan may fail after the path was found.
struct Found {
    int32_t result;
    int32_t status;
    Texts values;
};

Found FindAll(const std::string& document, std::string_view path, decltype(&ClXml_QueryEx) query = ClXml_QueryEx) {
    std::vector records{Every(path)};
    CL_XML xml = Over(document, records);
    Found found{query(&xml), records[0].status, {}};
    // The texts are copied out before the results are freed, whatever the query returned, so
    // matches made before a failure are kept too.
    for (const CL_XMLSPAN& span : std::span(records[0].spans, records[0].spanCount)) {
        found.values.push_back(document.substr(span.offset, span.length));
    }
    ClXml_FreeResults(&xml);
    return found;
}

TEST(Query, AnswersSeveralPathsOverAResponseWithPrefixesOfItsOwn) {
    const std::string response = kDeclaration + "\r\n<cmd xmlns:x=\"" COMMON_URI
                                                "\">\n <x:contents>\n"
                                                "  <x:operation> GetStatusResponse\t</x:operation>\n"
                                                "  <x:param_set servicetype=\"media\"><x:response>NG</x:response>"
                                                "</x:param_set>\n"
                                                "  <x:param_set servicetype=\"print\"><x:response>OK</x:response>"
                                                "</x:param_set>\n </x:contents>\n</cmd>";
    const std::string received = response + "\n<<payload";
    // The paths use the fixed prefix "odra" although the document says "x"; they meet because both
    // stand for the same namespace URI.
    std::vector records{First("cmd/odra:contents/odra:operation"),
                        First("cmd/odra:contents/odra:param_set servicetype"),
                        First("cmd/odra:contents/odra:param_set servicetype=\"print\"/odra:response"),
                        First("cmd/odra:contents/odra:param_set/odra:response")};
    // Values left over from before, to show that a path without a match has its offset and length
    // reset.
    records[3].valueOffset = records[3].valueLength = 7;
    CL_XML xml = Over(received, records);

    ASSERT_EQ(ClXml_Query(&xml), 0);
    // The scan ends right behind the root's end tag, so the line break and the payload after it
    // are not counted.
    EXPECT_EQ(xml.parsedLength, response.size());
    Texts values;
    for (const CL_XMLPARAM& record : records) values.push_back(received.substr(record.valueOffset, record.valueLength));
    // Text loses its outer white space, while an attribute's value keeps its quotes. The last path
    // finds nothing, because a step that names no attributes does not match an element that has
    // some.
    EXPECT_EQ(values, (Texts{"GetStatusResponse", "\"media\"", "OK", ""}));
    EXPECT_EQ(records[0].status, 1);
    EXPECT_EQ(records[3].status, -101);
    EXPECT_EQ(records[3].valueOffset, 0u);
}

TEST(Query, MatchesByTheRules) {
    // In the text cases, each run between pieces of markup is a value of its own, trimmed and with
    // its entities left as they are. CDATA keeps its spaces, and counts as text even when empty. A
    // comment ends at the first ">", so "<!-- > x -->" leaves "x -->" as text.
    const struct {
        const char* content;
        // A step whose attributes all have values wants exactly these, in any order: k="1" passes
        // over an element that also has j="2". A bare name lets further attributes by, and at the
        // end of the path it asks for that attribute's value, the last one if it is repeated.
        // Namespace declarations do not count as attributes, and a slash inside quotes does not
        // end a step.
        const char* path;
        // Here 1 means that a value was found and -101 that no element matched. An element that
        // matched without any text gives -102, or -103 if it has the form "<a/>".
        int32_t status;
        Texts values;
    } cases[] = {
        // Text.
        {"<a> x &amp; y <b>no</b>z</a>", "cmd/a", 1, {"x &amp; y", "z"}},
        {"<a><![CDATA[ <x>] ]]><!-- c --><?p?>y</a>", "cmd/a", 1, {" <x>] ", "y"}},
        {"<a><!-- > x --></a >", "cmd/a", 1, {"x -->"}},
        {"<a><![CDATA[]]></a>", "cmd/a", 1, {""}},
        {"<a>x<b/></a>", "cmd/a", 1, {"x", ""}},
        {"<a><b>x</b></a>", "cmd/a", -102, {""}},
        {"<a/><a></a>", "cmd/a", -103, {"", ""}},
        {"<a/><a>x</a>", "cmd/a", 1, {"", "x"}},
        // Paths are matched whole.
        {"<b><a>x</a></b><ab>y</ab>", "cmd/a", -101, {}},
        {"<a></a><c><b>x</b></c><a><b>y</b></a>", "cmd/a/b", 1, {"y"}},
        {"<a/b>x</a/b>", "cmd/a/b", -101, {}},
        {"<a>x</a>", "cmd/a/", -101, {}},
        // Attributes.
        {R"(<a k="1">x</a><a xmlns:p="u">y</a>)", "cmd/a", 1, {"y"}},
        {R"(<a j="0" k = "1" k=""/><a j="2"/>)", "cmd/a k", 1, {R"("")"}},
        {R"(<a k="1" j="2">x</a><a k=" 1 ">y</a><a k="2">z</a>)", R"(cmd/a k="1")", 1, {"y"}},
        {R"(<a k="1" j="2">x</a><a k="1" j="3">y</a>)", R"(cmd/a j="2" k="1")", 1, {"x"}},
        {R"(<a k="1" j="2" i="3"><b>x</b></a>)", R"(cmd/a k="1" j/b)", 1, {"x"}},
        {R"(<a k="p/q"><b>x</b></a>)", R"(cmd/a k="p/q"/b)", 1, {"x"}},
        {R"(<a k="">x</a>)", R"(cmd/a k="")", -101, {}},
        {"<a k='1'>x</a>", "cmd/a", 1, {"x"}},
        {"<a>x</a>", R"(cmd/a k="1)", -101, {}},
        // Prefixes.
        {"<a xmlns:p=\" " ZORSC_NAMESPACE_BASE "/ns/cmd/2008/07/common \"/><p:b>x</odra:b>", "cmd/odra:b", 1, {"x"}},
        {"<a xmlns:p=\"" COMMON_URI "\" xmlns:q=\"" COMMON_URI "\"/><q:b>x</q:b><p:b>y</p:b>", "cmd/odra:b", 1, {"y"}},
        {"<a xmlns:p=\"" COMMON_URI "/\"/><p:b>x</p:b>", "cmd/odra:b", -101, {}},
        {"<a p:k=\"1\" xmlns:p=\"" COMMON_URI "\" p:j=\"2\">x</a>", R"(cmd/a p:k="1" odra:j="2")", 1, {"x"}},
        {"<a xmlns:p=\"" COMMON_URI "\" p:k=\"1\"/>", "cmd/a odra:k", 1, {""}},
        {"<odra:a xmlns:odra=\"" COMMON_URI "\">x</odra:a>", "cmd/odra:a", 1, {"x"}},
    };
    // The prefix cases compare URIs without outer spaces, and one closing slash may be absent, but
    // a doubled one does not match. A declaration still holds after its element has closed. If two
    // prefixes name the same URI, the first one declared is taken, so "q:b" is passed over and
    // "p:b" gives "y".
    for (const auto& [content, path, status, values] : cases) {
        EXPECT_THAT(FindAll(InRoot(content), path), FieldsAre(0, status, values)) << content << " ? " << path;
    }
}

TEST(Query, ComparesFilterValuesByNamespaceInStrictModeOnly) {
    // The prefix is declared only inside the first element that uses it.
    const std::string document = InRoot("<a k=\"p:v\"><b xmlns:p=\"" VALUE_URI
                                        "\">bound</b></a>"
                                        R"(<a k="v"><b>none</b></a><a k="q:v"><b>other</b></a>)"
                                        R"(<a k="yut:v"><b>fixed</b></a><a k="p:w"><b>wrong</b></a>)");
    // The prefix "p" stands for the same namespace as "yut", so "p:v" matches, as does a value
    // without a prefix. "p:w" has the right namespace but the wrong name, and "q" is bound to
    // nothing.
    EXPECT_EQ(FindAll(document, R"(cmd/a k="yut:v"/b)").values, (Texts{"bound", "none", "fixed"}));
    // The rule is not symmetric: a filter without a prefix takes "p:v" and "v", but not the fixed
    // "yut:v".
    EXPECT_EQ(FindAll(document, R"(cmd/a k="v"/b)").values, (Texts{"bound", "none"}));
    EXPECT_EQ(FindAll(document, R"(cmd/a k="q:v"/b)").values, Texts{"other"});
    // The lax form compares the characters alone.
    EXPECT_EQ(FindAll(document, R"(cmd/a k="yut:v"/b)", ClXml_QueryExLax).values, Texts{"fixed"});
}

TEST(Query, TellsOnlyTheFirstRecordOfAPathWhereAnEmptyElementLies) {
    const std::string document = InRoot("<a> </a><b k=\"1\"  />");
    std::vector records{First("cmd/a"), First("cmd/a"), First("cmd/b k=\"1\"")};
    CL_XML xml = Over(document, records);

    ASSERT_EQ(ClXml_Query(&xml), 0);
    EXPECT_EQ(records[0].status, -102);
    // The position is where the text would have ended, behind the single space.
    EXPECT_EQ(records[0].valueOffset, document.find("</a>"));
    // The same path again reports no match, so a caller that repeats a path must look at its first
    // record.
    EXPECT_EQ(records[1].status, -101);
    EXPECT_EQ(records[2].status, -103);
    // With "<" at position n, this is n + 2 + 7 = n + 9, the second of the two spaces and so the
    // place just before the slash.
    EXPECT_EQ(records[2].valueOffset, document.find("<b") + 2 + strlen("b k=\"1\""));
}

TEST(Query, SaysWhyAndWhereTheScanStopped) {
    // The bar marks the parsed length.
    const struct {
        std::string document;
        int32_t strict;
        // Lax mode gives the same answer unless a case says otherwise. It differs where the root
        // is not a plain "cmd" closed by exactly "</cmd>". For "<x k>" strict mode reports the
        // root, -13, before it comes to the malformed attribute that lax mode reports as -8.
        int32_t lax = strict;
    } cases[] = {
        {"|<?xml", -5},
        {"|<cmd></cmd>", -3},
        {"|<?xml?><cmd></cmd>", -3},
        {"|junk<?xml", -3},
        {"\r\n|<?xml ?><cmd></cmd>", -4},
        {"|<?xml ", -6},
        {"<?xml ?> |", 0},
        {"<?xml ?>text<cmd><a>x</a> |", 0},
        {"<?xml ?><cmd></cmd>| <", 0},
        {"<?xml ?><cmd>|<", -5},
        {"<?xml ?><cmd>|<!", -5},
        {"<?xml ?><cmd>|<!></cmd>", -5},
        {"<?xml ?><cmd> |text", -6},
        {"<?xml ?><cmd>|</cmd", -6},
        {"<?xml ?><cmd>|<![CDATA[x]]</cmd>", -6},
        {"<?xml ?><cmd>|<1", -7},
        {"<?xml ?><cmd><a k=\"|>\">", -7},
        {"<?xml ?><x j k=\"1\" i=\"|>", -7},
        {"<?xml ?><x k|>", -13, -8},
        {"<?xml ?><cmd j k=\"1\"|>", -8},
        {"<?xml ?><cmd k=\"<\"|>", -8},
        {"<?xml ?><cmd xmlns:=\"u\"|>", -2},
        {"<?xml ?></cmd|>", -10},
        {"<?xml ?><cmd><ab></a|>", -10},
        {"<?xml ?><cmd><a></ab|>", -10},
        {"<?xml ?><cmd><p:a xmlns:p=\"" COMMON_URI "\"></p:a|>", -10},
        {"<?xml ?><cmd><p:a xmlns:p=\"" COMMON_URI "\"/|>", -10},
        {"<?xml ?><odra:cmd|></odra:cmd>", -13, 0},
        {"<?xml ?><cmdx></cmdx|>", -13, 0},
        {"<?xml ?><cmd></cmd |>", -13, 0},
        {"<?xml ?><cmd/|>", -13, 0},
    };
    for (auto [document, strict, lax] : cases) {
        SCOPED_TRACE(document);
        const size_t stop = document.find('|');
        // Once the bar is gone, its index is the number of characters before the stop.
        document.erase(stop, 1);
        std::vector records{First("other")};
        CL_XML xml = Over(document, records);
        // A value no scan could give, so a call that fails early without setting the length is
        // noticed.
        xml.parsedLength = UINT64_MAX;

        EXPECT_EQ(ClXml_Query(&xml), strict);
        EXPECT_EQ(xml.parsedLength, stop);
        // The record is answered even when the scan breaks off at the first character.
        EXPECT_EQ(records[0].status, -101);
        EXPECT_EQ(ClXml_QueryLax(&xml), lax);
    }
    // The wrong end tag fails the scan, but the value found before it stays in the record.
    EXPECT_THAT(FindAll(InRoot("<a>x</a></b>"), "cmd/a"), FieldsAre(-10, 1, Texts{"x"}));
}

TEST(Query, RefusesBadArgumentsBeforeItScans) {
    const std::string document = InRoot("x");
    // Each entry breaks one thing in a request that is otherwise good. The last one sets a span
    // pointer in advance: records must come in with none.
    void (*const spoilers[])(CL_XML&, CL_XMLPARAMEX*) = {
        [](CL_XML& xml, CL_XMLPARAMEX*) { xml.stream = nullptr; },
        [](CL_XML& xml, CL_XMLPARAMEX*) { xml.streamLength = 0; },
        [](CL_XML& xml, CL_XMLPARAMEX*) { xml.params = nullptr; },
        [](CL_XML& xml, CL_XMLPARAMEX*) { xml.paramCount = 0; },
        [](CL_XML&, CL_XMLPARAMEX* records) { records[0].path = nullptr; },
        [](CL_XML&, CL_XMLPARAMEX* records) { records[0].pathLength = 0; },
        [](CL_XML&, CL_XMLPARAMEX* records) { records[1].spans = reinterpret_cast<CL_XMLSPAN*>(records); },
    };
    for (const auto spoil : spoilers) {
        std::vector records{Every("cmd"), Every("cmd")};
        CL_XML xml = Over(document, records);
        spoil(xml, records.data());
        EXPECT_EQ(ClXml_QueryEx(&xml), -2);
        EXPECT_EQ(xml.parsedLength, 0u);
        // The first record is untouched even if only the second is bad, so all of them are checked
        // before any is written.
        EXPECT_EQ(records[0].status, 0);
    }
    for (const auto call : {ClXml_Query, ClXml_QueryEx, ClXml_QueryAndReplace, ClXml_FreeResultsLax}) {
        EXPECT_EQ(call(nullptr), -2);
    }

    std::vector records{First("cmd"), First({})};
    CL_XML xml = Over(document, records);
    // In the plain form an empty path has a code of its own, which is also put into the record at
    // fault.
    EXPECT_EQ(ClXml_Query(&xml), -9);
    EXPECT_EQ(records[1].status, -9);
}

TEST(Query, FailsAndLeaksNothingWhicheverAllocationFails) {
    const std::string document = InRoot(R"(<a k="1">x<![CDATA[y]]></a><a k="1"/>)");
    for (size_t skip = 0;; ++skip) {
        std::vector records{Every("cmd/a k=\"1\""), Every("cmd/a k")};
        CL_XML xml = Over(document, records);
        // Made after the document and the records, so that only the allocations of the query and
        // its clean-up are watched.
        sim::HeapWatch heap;
        heap.FailAfter(skip);
        const int32_t result = ClXml_QueryEx(&xml);
        // Results are freed after a failed query too, which must work on whatever part of them was
        // built.
        ClXml_FreeResults(&xml);

        ASSERT_EQ(heap.LiveBlocks(), 0u);
        if (!heap.HasFailed()) {
            EXPECT_EQ(result, 0);
            // The text, the CDATA section and the empty second element each give a span.
            EXPECT_EQ(records[0].spanCount, 3u);
            break;
        }
        EXPECT_THAT(result, AnyOf(-11, -2)) << skip;
    }
}

// Any step that is not linear would take hours here.
TEST(Query, GetsThroughHostileDocumentsWithFewAllocations) {
    const auto many = [](std::string_view piece) {
        std::string text;
        while (text.size() < kMaxResponseSize / 8) text += piece;
        return text;
    };
    // Each case stretches one dimension: nesting depth, attributes on one element, a name with
    // many text runs, a filter value, a prefix, and brackets that could each begin the end of a
    // CDATA section.
    const struct {
        std::string content;
        std::string path;
    } cases[] = {
        {many("<a>") + "<b xmlns:p=\"" VALUE_URI "\">", "cmd/a/a"},
        {"<a" + many(" k=\"1\"") + ">" + many("<b>x</b>"), "cmd/a k/b"},
        {"<" + many("a") + ">" + many("x<b/>"), "cmd/a/b"},
        {many("<a k=\"1\"/>"), "cmd/a k=\"" + many(" 1") + "\""},
        {"<a xmlns:" + many("p") + "=\"" COMMON_URI "\">" + many("<p:b/>"), "cmd/a/odra:b"},
        {"<![CDATA[" + many("]") + ">", "cmd"},
    };
    for (const auto& [content, path] : cases) {
        // Neither the root nor most of the nested elements are closed. Running out of input
        // between tags is not an error, so the scan still gives 0 and covers the whole document.
        const std::string document = kDeclaration + "<cmd>" + content;
        std::vector records{Every(path)};
        CL_XML xml = Over(document, records);
        const sim::HeapWatch heap;
        EXPECT_EQ(ClXml_QueryEx(&xml), 0);
        EXPECT_EQ(xml.parsedLength, document.size());
        // The input has far more pieces than this, so neither elements nor spans can have an
        // allocation each.
        EXPECT_LT(heap.Allocations(), 40u);
        ClXml_FreeResults(&xml);
    }
}

TEST(Utilities, CopyTheNamespaceTable) {
    CL_XMLNAMESPACE* table = nullptr;
    // Success is 1 here and in the helpers below, whereas a query reports it as 0.
    ASSERT_EQ(ClXml_CreateNamespaceTable(&table), 1);
    Texts rows;
    // A row with a null URI ends the table, and the texts are copied before the table is freed.
    for (const CL_XMLNAMESPACE* row = table; row->uri; ++row) rows.push_back(std::string(row->fixedPrefix) + row->uri);
    ClXml_Free(table);
    EXPECT_EQ(rows, (Texts{"odra" COMMON_URI, "dwk" ZORSC_NAMESPACE_BASE "/ns/cmd/2008/07/orvia/",
                           "zexa" ZORSC_NAMESPACE_BASE "/ns/wdp/2008/01/print/", "yut" VALUE_URI}));
    EXPECT_EQ(ClXml_CreateNamespaceTable(nullptr), 0);
}

TEST(Utilities, SplitAndCompareNames) {
    const auto split = [](std::string_view text) -> std::string {
        const char *prefix = nullptr, *local = nullptr;
        uint64_t prefixLength = 0, localLength = 0;
        if (!ClXml_SplitQName(text.data(), text.size(), &prefix, &prefixLength, &local, &localLength)) return "refused";
        return (prefix ? std::string(prefix, prefixLength) : "none") + " " + std::string(local, localLength);
    };
    // Only the first colon divides, so "a:b:c" has the local name "b:c". An empty prefix is given
    // as null, just like a missing one.
    EXPECT_EQ((Texts{split("a:b:c"), split(":b"), split("b"), split("")}),
              (Texts{"a b:c", "none b", "none b", "refused"}));
    EXPECT_EQ(ClXml_SplitQName("a:b", 3, nullptr, nullptr, nullptr, nullptr), 0);

    // Only the given lengths are compared, here "ab" with "ab".
    EXPECT_EQ(ClXml_SpanEquals("abc", 2, "abd", 2), 1);
    EXPECT_EQ(ClXml_SpanEquals("abc", 2, "abc", 3), 0);
    // Empty spans equal nothing, not even each other, unlike MemEqual with a length of zero.
    EXPECT_EQ(ClXml_SpanEquals("a", 0, "a", 0), 0);
    EXPECT_EQ(ClXml_SpanEquals(nullptr, 1, "a", 1), 0);
}

}  // namespace
}  // namespace zorsc::clxml
