#include <gmock/gmock.h>

#include "base/text.h"
#include "cmdmng/wsprint/results.h"
#include "cmdmng/wsprint/xml_query.h"
#include "cmdmng/wsprint/xml_reader.h"
#include "cmdmng/wsprint/xml_tree.h"
#include "sim/wsd/messages.h"

namespace zorsc::wsprint {
namespace {

std::string Repeated(std::string_view text, size_t times) {
    std::string repeated;
    while (times--) repeated += text;
    return repeated;
}

HRESULT ResultOf(std::string_view bytes) {
    LinkedPtr<WSDXML_ELEMENT> document;
    const HRESULT result = ReadXml(bytes, document);
    EXPECT_EQ(SUCCEEDED(result), bool(document));
    return result;
}

// The root's only child, which is to be a text, as UTF-8.
std::string TextIn(const std::string& content) {
    LinkedPtr<WSDXML_ELEMENT> document;
    if (FAILED(ReadXml("<a>" + content + "</a>", document))) return "(refused)";
    const WSDXML_NODE* child = FirstChildElement(document.get())->FirstChild;
    if (!child) return "(none)";
    if (child->Type != WSDXML_NODE::TextType || child->Next) return "(not one text)";
    return *Narrow(reinterpret_cast<const WSDXML_TEXT*>(child)->Text, CP_UTF8);
}

TEST(ReadXml, JoinsThePiecesOfATextAndDropsOnlyLayout) {
    const std::pair<std::string, std::string> cases[] = {
        {" &lt;b&gt; &amp;amp; \r\n&#xE9;ü残🖨 ", " <b> &amp; \néü残🖨 "},
        {"\n  <![CDATA[ <b>&amp;ü残🖨 ]]>\n", " <b>&amp;ü残🖨 "},
        {"<![CDATA[a]]]]><![CDATA[>]]> <![CDATA[b]]>", "a]]> b"},
        {" a <![CDATA[b]]> c ", " a b c "},
        {" <!-- x -->a<?pi x?> ", " a "},
        {" \n ", "(none)"},
        {"<![CDATA[]]>", "(none)"},
    };
    for (const auto& [content, text] : cases) EXPECT_EQ(TextIn(content), text) << content;
}

// The reader takes its input in blocks, whose ends may fall within a character, a reference or a marker.
TEST(ReadXml, KeepsALongTextExact) {
    const std::string line = "<é>残&🖨]]>\n";
    for (size_t shift = 0; shift < 48; ++shift) {
        const std::string text = std::string(shift, 'x') + Repeated(line, 2000);
        EXPECT_TRUE(TextIn(sim::wsd::Escaped(text)) == text) << shift << TextIn(sim::wsd::Escaped(text)).size();
        EXPECT_TRUE(TextIn(sim::wsd::InCData(text)) == text) << shift << TextIn(sim::wsd::InCData(text)).size();
    }
}

// No prefix is declared anew within its own scope here: Wine's XmlLite would report the outer value.
TEST(ReadXml, ResolvesPrefixesInTheirScope) {
    LinkedPtr<WSDXML_ELEMENT> document;
    ASSERT_EQ(ReadXml(R"(<a xmlns="one" xmlns:p="two"><q:b q:x="1" y="2" xmlns:q="three"/><p:c/><d xmlns=""/></a>)",
                      document),
              S_OK);
    const WSDXML_ELEMENT* root = Child(document.get(), {L"one", L"a"});
    const WSDXML_ELEMENT* inner = Child(root, {L"three", L"b"});
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->Node.Parent, root);
    EXPECT_EQ(AttributeOf(*inner, {L"three", L"x"}), L"1");
    EXPECT_EQ(AttributeOf(*inner, {L"two", L"x"}), L"");
    EXPECT_EQ(AttributeOf(*inner, {L"", L"y"}), L"2");
    EXPECT_TRUE(Child(root, {L"two", L"c"}));
    EXPECT_TRUE(Child(root, {L"", L"d"}));
}

TEST(ReadXml, RefusesWhatIsNoDocument) {
    for (const char* bytes :
         {"", " ", "text", "<a></b>", "<a/><b/>", "<p:a/>", "<a><b xmlns:p='u'/><p:c/></a>", "<a>x>", "<a p:x='1'/>",
          "</a>", "<a>\xE9</a>", "<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>", "<!DOCTYPE a SYSTEM 'a.dtd'><a/>"}) {
        EXPECT_EQ(ResultOf(bytes), kMalformed) << bytes;
    }

    const std::string whole =
        R"(<?xml version="1.0"?><a x="&lt;"><!-- c --><b>&#233;ü&amp;<![CDATA[x]]></b><?p i?></a>)";
    EXPECT_EQ(ResultOf(whole), S_OK);
    for (size_t size = 0; size < whole.size(); ++size) EXPECT_TRUE(FAILED(ResultOf(whole.substr(0, size)))) << size;
}

TEST(ReadXml, BoundsSizeDepthAndNodes) {
    const auto sized = [](size_t size) { return "<a>" + std::string(size - 7, 'x') + "</a>"; };
    const auto nested = [](size_t depth) { return Repeated("<a>", depth) + Repeated("</a>", depth); };
    const auto wide = [](size_t nodes) { return "<a>" + Repeated("<b/>", nodes - 1) + "</a>"; };

    EXPECT_EQ(ResultOf(sized(kMaxMessageSize)), S_OK);
    EXPECT_EQ(ResultOf(sized(kMaxMessageSize + 1)), kTooLarge);
    EXPECT_EQ(ResultOf(nested(kMaxXmlDepth)), S_OK);
    EXPECT_EQ(ResultOf(nested(kMaxXmlDepth + 1)), kTooLarge);
    EXPECT_EQ(ResultOf(wide(kMaxXmlNodes)), S_OK);
    EXPECT_EQ(ResultOf(wide(kMaxXmlNodes + 1)), kTooLarge);
}

}  // namespace
}  // namespace zorsc::wsprint
