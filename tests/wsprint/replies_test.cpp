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
        return ReadResolveMatches(wsd::ResolveMatches("id", "e", list), L"id", urls);
    };
    EXPECT_EQ(resolve("file://c:/x soap.udp://h"), kNotFound);
    EXPECT_EQ(resolve("\n ftp://a http://b/x?y&amp;z\tHTTP://c:80 "), S_OK);
    EXPECT_THAT(urls, ElementsAre(L"http://b/x?y&z", L"HTTP://c:80"));

    EXPECT_EQ(ReadMetadata(wsd::Metadata("id", "http://scan", "http://h/ HTTP/1.1\nX: y"), L"id", urls), kNotFound);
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
