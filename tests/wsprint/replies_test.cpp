#include "cmdmng/wsprint/replies.h"

#include <gmock/gmock.h>

#include "base/guard.h"
#include "cmdmng/wsprint/results.h"
#include "sim/hook.h"
#include "sim/wsd/messages.h"

namespace zorsc::wsprint {
namespace {

namespace wsd = sim::wsd;
using testing::ElementsAre;

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    return text.replace(text.find(from), from.size(), to);
}

TEST(Replies, GiveOnlyHttpAddresses) {
    Urls urls;
    const auto resolve = [&](const char* list) {
        return ReadResolveMatches(wsd::ResolveMatches("id", "e", list), L"id", L"e", urls);
    };
    EXPECT_EQ(resolve("file://c:/x soap.udp://h"), kNotFound);
    EXPECT_EQ(resolve("\n ftp://a http://b/x?y&amp;z\tHTTP://c:80 "), S_OK);
    EXPECT_THAT(urls, ElementsAre(L"http://b/x?y&z", L"HTTP://c:80"));

    EXPECT_EQ(ReadMetadata(wsd::Metadata("id", "http://scan", "http://h/ HTTP/1.1\nX: y"), L"id", urls), kNotFound);
}

TEST(Replies, TakeOnlyTheMatchForTheResolvedEndpoint) {
    constexpr char kOurs[] = "urn:uuid:6f727669-6100-4000-8000-00000000a1fe";
    constexpr char kCapitals[] = "urn:uuid:6F727669-6100-4000-8000-00000000A1FE";
    constexpr char kOther[] = "urn:uuid:6f727669-6100-4000-8000-00000000b200";
    const struct {
        const char* asked;
        std::vector<std::string> named;  // By the matches, in their order.
        int taken;                       // The index of the match taken, or -1 for none.
    } cases[] = {
        {kOurs, {kOther}, -1},
        {kOurs, {kOther, kOurs}, 1},
        {kOurs, {kOther, kCapitals}, 1},
        {kCapitals, {kOurs}, 0},
        {kOurs, {"URN:UUID:6f727669-6100-4000-8000-00000000a1fe"}, 0},
        {kOurs, {"uuid:6f727669-6100-4000-8000-00000000a1fe", ""}, -1},
        {"urn:printer:Ab", {"urn:printer:ab", "urn:printer:Ab"}, 1},
        {"urn:printer:Ab", {"URN:PRINTER:Ab"}, -1},
    };
    for (const auto& [asked, named, taken] : cases) {
        SCOPED_TRACE(testing::Message() << asked << " named by " << testing::PrintToString(named));
        const auto urlOf = [](size_t index) { return "http://match/" + std::to_string(index); };
        std::string reply = wsd::ResolveMatches("id", named[0], urlOf(0));
        for (size_t index = 1; index < named.size(); ++index) {
            reply = Replaced(reply, "</d:ResolveMatches>",
                             wsd::ResolveMatch(named[index], urlOf(index)) + "</d:ResolveMatches>");
        }

        Urls urls;
        const std::wstring endpoint(asked, asked + strlen(asked));
        EXPECT_EQ(ReadResolveMatches(reply, L"id", endpoint, urls), taken < 0 ? kNotFound : S_OK);
        const std::string url = taken < 0 ? "" : urlOf(taken);
        EXPECT_EQ(urls, taken < 0 ? Urls{} : Urls{std::wstring(url.begin(), url.end())});
    }
}

TEST(Replies, FindThePrintServiceByTheNamespaceOfItsType) {
    const std::pair<std::string, HRESULT> cases[] = {
        {"<dp:Types>scan:Other\n p:PrinterServiceType ", S_OK},
        {"<dp:Types xmlns='http://schemas.microsoft.com/windows/2006/08/wdp/print'>PrinterServiceType", S_OK},
        {"<dp:Types xmlns:o='urn:other'>o:PrinterServiceType", kNotFound},
        {"<dp:Types>unknown:PrinterServiceType p:NoPrinterServiceType", kNotFound},
    };
    for (const auto& [types, result] : cases) {
        const std::string honest = wsd::Metadata("id", "http://scan", "http://print");
        Urls urls;
        EXPECT_EQ(ReadMetadata(Replaced(honest, "<dp:Types>p:PrinterServiceType", types), L"id", urls), result)
            << types;
        EXPECT_EQ(urls, result == S_OK ? Urls{L"http://print"} : Urls{});
    }
}

TEST(Replies, MustAnswerTheRequest) {
    const std::string honest = wsd::PrinterElements("urn:id", wsd::ElementData("QVCommand", "x"));
    const struct {
        const char* from;
        const char* to;
        HRESULT result;
    } cases[] = {
        {"urn:id", " URN:ID\n", S_OK},
        {"urn:id", "urn:id2", kMalformed},
        {"<a:RelatesTo>urn:id</a:RelatesTo>", "", kMalformed},
        {"<a:RelatesTo>urn:id</a:RelatesTo>", "<d:RelatesTo>urn:id</d:RelatesTo>", kMalformed},
        {"wdp/print\"", "wdp/other\"", kMalformed},
        {"</s:Body>", "<s:Fault/></s:Body>", kRefused},
        {"Valid=\"true\"", "p:Valid=' 1 '", S_OK},
        {"Valid=\"true\"", "Valid='false'", kNotFound},
        {"Valid=\"true\"", "", kNotFound},
        {"Name=\"p:", "Name=\"unknown:", kMalformed},
    };
    for (const auto& [from, to, result] : cases) {
        LinkedPtr<GetPrinterElementsResponse> response;
        EXPECT_EQ(ReadPrinterElements(Replaced(honest, from, to), L"urn:id", response), result) << from << " -> " << to;
        EXPECT_EQ(bool(response), result == S_OK);
    }
}

TEST(Replies, WithholdTheElementOfAnInvalidEntry) {
    const std::string entries =
        Replaced(wsd::ElementData("QVCommand", "stale"), "true", "false") + wsd::ElementData("PrinterStatus", "idle");
    LinkedPtr<GetPrinterElementsResponse> response;
    ASSERT_EQ(ReadPrinterElements(wsd::PrinterElements("id", entries), L"id", response), S_OK);

    const ElementData& first = *response->PrinterElements;
    EXPECT_STREQ(first.Name->LocalName, L"QVCommand");
    EXPECT_FALSE(first.Valid || first.Element);
    ASSERT_TRUE(first.Next && first.Next->Valid && first.Next->Element);
    EXPECT_STREQ(first.Next->Element->Name->LocalName, L"PrinterStatus");
    EXPECT_FALSE(first.Next->Next);
}

TEST(Replies, LeaveNoLinkedMemoryWhicheverAllocationFails) {
    const std::string reply = wsd::PrinterElements("id", wsd::ElementData("QVCommand", "x"));
    int untilFailure = 0;
    int roots = 0;
    const sim::Hooks hooks = {
        SIM_WRAP(WSDAllocateLinkedMemory,
                 [&](auto next, void* parent, size_t size) -> void* {
                     if (untilFailure-- == 0) return nullptr;
                     roots += !parent;
                     return next(parent, size);
                 }),
        SIM_WRAP(WSDAttachLinkedMemory, [&](auto next, void* parent, void* child) { --roots, next(parent, child); }),
        SIM_WRAP(WSDFreeLinkedMemory, [&](auto next, void* block) { --roots, next(block); }),
    };

    for (int skip = 0; untilFailure <= 0; ++skip) {
        untilFailure = skip;
        const HRESULT result = Guarded(E_OUTOFMEMORY, [&] {
            LinkedPtr<GetPrinterElementsResponse> response;
            return ReadPrinterElements(reply, L"id", response);
        });
        ASSERT_EQ(result, untilFailure < 0 ? E_OUTOFMEMORY : S_OK) << skip;
        ASSERT_EQ(roots, 0) << skip;
    }
}

}  // namespace
}  // namespace zorsc::wsprint
