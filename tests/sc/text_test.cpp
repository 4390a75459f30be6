/*
 * Checks the helpers that make heap strings, GUIDs, command fragments and library paths, without
 * opening a printer. Calls that allocate mostly write through `put()` of a HeapPtr, whose `get()`
 * then shows the text, so one pointer serves a run of calls. The parser is fed a simulated
 * response instead of a real exchange, and the path cases hook GetModuleFileNameW for one pass of
 * their loop.
 */
#include <gmock/gmock.h>

#include "base/text.h"
#include "sc/odra/odra_gen.h"
#include "sc/odra/odra_parse.h"
#include "sc/sc_main.h"
#include "sc/text/guid_string.h"
#include "sc/text/heap_string.h"
#include "sim/hook.h"
#include "sim/odra.h"

namespace zorsc::sc {
namespace {

constexpr GUID kGuid = {0x0123ABCD, 0x4567, 0x89EF, {0xFE, 0xDC, 1, 2, 3, 4, 5, 0xF6}};

TEST(HeapStrings, GiveALengthOrNothing) {
    HeapPtr<wchar_t> wide;
    const auto gives = [&](int length) { return std::pair(length, std::wstring(ViewOf(wide.get()))); };
    const auto failure = testing::Pair(kFailed, L"");

    // An empty result of the formatting counts as a failure, not as a string of length 0.
    EXPECT_THAT(gives(AllocPrintfW(wide.put(), L"%s", L"")), failure);
    EXPECT_THAT(gives(DupStringNW(wide.put(), L"a", 2)), testing::Pair(2, L"a"));
    EXPECT_THAT(gives(DupStringNW(wide.put(), L"abc", 2)), testing::Pair(2, L"ab"));
    EXPECT_THAT(gives(ConcatStringsW(wide.put(), L"a", nullptr)), failure);
    EXPECT_THAT(gives(ConcatStrings3W(wide.put(), L"a", L"b", L"c")), testing::Pair(3, L"abc"));
    // With kTerminated the 3 counts the two characters and the terminator; with a byte count, the
    // three bytes of 猫 give 1.
    EXPECT_THAT(gives(Utf8ToWide(wide.put(), "猫!", kTerminated)), testing::Pair(3, L"猫!"));
    EXPECT_THAT(gives(Utf8ToWide(wide.put(), "猫!", 3)), testing::Pair(1, L"猫"));

    // Taken once, since the appends build on the string already held: nothing, then ab, then abc.
    wchar_t** held = wide.put();
    EXPECT_THAT(gives(AppendStringW(held, nullptr)), testing::Pair(0, L""));
    EXPECT_THAT(gives(AppendStringW(held, L"ab")), testing::Pair(2, L"ab"));
    EXPECT_THAT(gives(AppendStringW(held, L"c")), testing::Pair(3, L"abc"));

    HeapPtr<char> narrow;
    // The length stops at the NUL, yet the byte behind it is copied too.
    EXPECT_EQ(DupStringNA(narrow.put(), "a\0b", 3), 1);
    EXPECT_EQ(narrow.get()[2], 'b');
    EXPECT_STREQ(HeapPtr<char>(StripQuotesA("\"\"pr\"int\"")).get(), "pr");
    EXPECT_EQ(StripQuotesA("\"\""), nullptr);
    EXPECT_LE(wcslen(Utf8ToWideStatic(std::string(300, 'x').c_str())), 255u);
    EXPECT_STREQ(Utf8ToWideStatic("ü"), L"ü");
}

TEST(GuidTexts, AreReadByTheirGroups) {
    HeapPtr<wchar_t> text;
    FormatGuidString(text.put(), kGuid);
    EXPECT_STREQ(text.get(), L"0123ABCD-4567-89EF-FEDC-0102030405F6");

    GUID guid = {};
    EXPECT_TRUE(ParseGuidStringW(&guid, L"-0123abcd--4567-89ef-fedc-0102030405f6-more"));
    EXPECT_EQ(guid, kGuid);
    for (const char* bad : {"{0123ABCD-4567-89EF-FEDC-0102030405F6}", "0123ABCD-4567-89EF-FEDC", ""}) {
        EXPECT_FALSE(ParseGuidStringA(&guid, bad)) << bad;
    }

    const std::string response = sim::Response(
        "StartJob", "print", "OK", sim::Element("odra:job_description", "0123ABCD-4567-89EF-FEDC-0102030405F6"));
    SCOdraParse checker("StartJobResponse", SC_SERVICE_PRINT);
    bool flag = true;
    ASSERT_EQ(checker.Parse(response.data(), response.size(), false, &flag), SC_OK);
    // Cleared within the argument, so that the value parsed earlier cannot pass for the one in the
    // response.
    EXPECT_TRUE(checker.GetJobDescription(&(guid = {})) && guid == kGuid);
    EXPECT_TRUE(checker.IsDocumentComplete(&flag) == SC_OK && flag);
}

TEST(Builder, MakesFragmentsOnTheirOwn) {
    const SCOdraGen builder;
    const OdraParamEntry mode = {ODRA_MODE, nullptr, L"ON", 0, nullptr};
    HeapPtr<wchar_t> text;

    EXPECT_TRUE(builder.BuildJobIDElement(text.put(), 0xFFFFFFFF));
    // The number is written as signed, and the sign takes one of the eight places.
    EXPECT_STREQ(text.get(), L"<odra:jobID>-0000001</odra:jobID>");
    EXPECT_TRUE(builder.BuildBidiElement(text.put(), false));
    EXPECT_STREQ(text.get(), L"<odra:bidi>0</odra:bidi>");
    EXPECT_EQ(builder.BuildParamsWithBidi(text.put(), true, {1, &mode}), SC_OK);
    EXPECT_STREQ(text.get(), L"<odra:bidi>1</odra:bidi><odra:mode>ON</odra:mode>");
    EXPECT_EQ(builder.BuildElement(text.put(), ODRA_SKIP, mode), SC_OK);
    EXPECT_STREQ(text.get(), L"<odra:mode>ON</odra:mode>");
    // The template fills its own first place, and the %s in that copy are not expanded again.
    EXPECT_EQ(builder.FormatTemplate(text.put(), L"(%s|%s)", L"x"), SC_OK);
    EXPECT_STREQ(text.get(), L"((%s|%s)|x)");
}

TEST(ModulePaths, FollowTheLibrarysOwnFileName) {
    // In the file name, what stands before sc is kept in lower case, with up to two characters
    // after it: ZorXsc12x gives zorx, u1 and 12. A name without sc, without a directory or too
    // long fails.
    const std::pair<std::wstring, const wchar_t*> cases[] = {
        {L"C:\\a\\ZORSCab.DLL", L"C:\\a\\zoru1ab.dll C:\\a\\zoru2ab.dll C:\\a\\zorpu3ab.dll"},
        {L"C:\\ZorXsc12x.dll", L"C:\\zorxu112.dll C:\\zorxu212.dll C:\\zorxpu312.dll"},
        {L"C:\\vqdfsc7", L"C:\\vqdfu17.dll C:\\vqdfu27.dll C:\\vqdfpu37.dll"},
        {L"C:\\other.dll", nullptr},
        {L"zorsc.dll", nullptr},
        {L"C:\\zorsc" + std::wstring(MAX_PATH, L'x'), nullptr},
    };
    for (const auto& [own, expected] : cases) {
        // copy() adds no terminator and returns at most `size`, which is also what the real
        // function returns for a name it has to cut.
        const sim::Hook named = SIM_HOOK(GetModuleFileNameW, [&](HMODULE, wchar_t* buffer, DWORD size) {
            return static_cast<DWORD>(own.copy(buffer, size));
        });
        SCMain object;
        ASSERT_EQ(object.BuildSiblingModulePaths(), expected ? SC_OK : SC_ERR_FAILED);
        if (!expected) continue;
        const SCMain::ModulePaths& paths = object.Paths();
        EXPECT_EQ(FormatText(L"%s %s %s", paths.pu1.get(), paths.pu2.get(), paths.pu3.get()), expected);
    }
}

}  // namespace
}  // namespace zorsc::sc
