#include <gmock/gmock.h>

#include <filesystem>

#include "base/text.h"
#include "netcore/util/byte_buffer.h"
#include "netcore/util/utility.h"
#include "sim/heap_watch.h"

namespace zorsc::netcore {
namespace {

TEST(WideString, KeepsItsCapacityByItsRules) {
    CWideString text, converted("");
    EXPECT_EQ(converted.GetCapacity(), 0);
    converted.Append(L"ab");
    EXPECT_EQ(converted.GetCapacity(), 514);
    text.Append(std::wstring(600, L' ').c_str());
    text.Append(L"\tab ");
    EXPECT_EQ(text.GetCapacity(), 1112);

    CWideString part = L"stale";
    EXPECT_TRUE(text.Mid(601, 500, part) && part.View() == L"ab ");
    text.Trim();
    EXPECT_EQ(text.View(), L"ab");
    EXPECT_FALSE(text.Mid(1, 3, part));
    EXPECT_EQ(text.Tokenize(4, L"b", part), -1);
    EXPECT_EQ(part.View(), L"ab ");
}

TEST(WideString, WritesNumbersAndFormats) {
    EXPECT_EQ(CWideString(int64_t{-1}, 16).View(), std::wstring(16, L'F'));
    EXPECT_EQ(CWideString(uint64_t{5}, 2).View(), std::wstring(61, L'0') + L"101");
    EXPECT_EQ(CWideString(uint64_t{8}, 8).View(), L"10");
    EXPECT_EQ(CWideString(int64_t{-5}, 7).View(), L"-5");
    EXPECT_EQ(CWideString(UINT64_MAX, 10).View(), L"18446744073709551615");

    CWideString text;
    EXPECT_TRUE(text.Format(L"%s", std::wstring(65'534, L'x').c_str()) && text.GetLength() == 65'534);
    EXPECT_TRUE(!text.Format(L"%sx", text.GetString()) && text.GetLength() == 0);
}

TEST(WideString, SplitsSearchesAndReplaces) {
    CWideString text = L"x\r\r\nAndy", token;
    EXPECT_TRUE(text.Tokenize(0, L"\r\n", token) == 4 && token.View() == L"x\r");
    EXPECT_TRUE(text.TokenizeNoCase(4, L"DY", token) == 8 && token.View() == L"An");
    EXPECT_TRUE(text.Tokenize(4, L"", token) == -1 && token.View() == L"Andy");
    EXPECT_TRUE(text.Tokenize(9, L"x", token) == -1 && token.View().empty());
    EXPECT_EQ(std::tuple(text.FindChar(2, L'\r'), text.FindChar(9, L'x')), std::tuple(2, -1));

    text = L"aaa";
    EXPECT_FALSE(text.Replace(L"", L"b"));
    EXPECT_TRUE(text.Replace(L"aa", L"b\u00E9"));
    EXPECT_EQ(std::tuple(text.Compare(L"z"), text.CompareNoCase(L"B\u00E9A")), std::tuple(-1, 0));

    char narrow[] = "#####";
    wchar_t wide[] = L"#####";
    EXPECT_TRUE(text.ToUTF8(narrow, 3) == 4 && text.CopyTo(wide, 3) == 4 && narrow[0] == '#' && wide[0] == L'#');
    text.ToUTF8(narrow, 5);
    text.CopyTo(wide, 5);
    EXPECT_STREQ(narrow,
                 "b\xC3\xA9"
                 "a#");
    EXPECT_STREQ(wide, L"b\u00E9a");
}

TEST(ByteBuffer, ChangesOnlyWithinItsBounds) {
    CByteBuffer bytes("bc", 2);
    EXPECT_TRUE(bytes.Prepend("a", 1) && bytes.Append(bytes.GetData(), 3));
    bytes.Remove(5, 2);
    bytes.Remove(1, UINT32_MAX);
    bytes.Remove(1, 1);
    EXPECT_EQ(AsText(bytes.Used()), "acabc");
    EXPECT_EQ(bytes.GetCapacity(), 6u);

    uint32_t position = 0;
    bool differs = false;
    EXPECT_TRUE(bytes.Find(1, "a", 1, position) && position == 2);
    EXPECT_TRUE(!bytes.Find(0, "cc", 2, position) && position == UINT32_MAX);
    EXPECT_TRUE(bytes.Compare(1, 2, "cb", differs) && differs);
    EXPECT_FALSE(bytes.Compare(1, UINT32_MAX, "", differs));

    EXPECT_TRUE(bytes.Allocate(8) && bytes.WriteAt(2, "wxyz", 4) && !bytes.WriteAt(6, "wxyz", 4));
    sim::HeapWatch heap;
    heap.FailAfter(0);
    EXPECT_FALSE(bytes.Append("more", 4));
    EXPECT_EQ(AsText(bytes.Used()), std::string_view("\0\0wxyz", 6));
    bytes.Free();
    EXPECT_TRUE(!bytes.GetData() && CByteBuffer().GetData());
}

TEST(ByteBuffer, DumpsRowsOfSixteen) {
    CWideString dump;
    CByteBuffer("ABCDEFGHIJKLMNO\x7FQ", 17).HexDump(dump);
    EXPECT_EQ(dump.View(),
              L"         | 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F  0123456789ABCDEF\r\n"
              L"---------|------------------------------------------------  ----------------\r\n"
              L"00000000 | 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 7F  ABCDEFGHIJKLMNO.\r\n"
              L"00000010 | 51                                               Q\r\n");
}

TEST(Utility, SplitsTheZoneOffAnAddress) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"fe80::1%12", L"fe80::1 1 12"},
        {L"[fe80::1%3]:80", L"fe80::1 1 3"},
        {L" 2001:db8::1\t", L"2001:db8::1 0 0"},
        {L"::1%12abc", L"::1 1 12"},
        {L"fe80::1%", L"failed"},
        {L"::1%2147483648", L"failed"},
        {L"[fe80::1", L"failed"},
        {L" ", L"failed"},
    };
    for (const auto& [text, expected] : cases) {
        CWideString bare;
        bool hasZone = true;
        uint32_t zone = 99;
        const bool parsed = CUtility::ParseIPV6Address(text, bare, hasZone, zone);
        EXPECT_EQ(parsed ? FormatText(L"%s %d %d", bare.GetString(), hasZone, zone) : L"failed", expected) << text;
    }
}

TEST(Utility, ConvertsUtf8WithItsMark) {
    uint8_t bytes[4] = {};
    ASSERT_EQ(CUtility::WideToUTF8(L"a", nullptr, true), 4);
    EXPECT_EQ(CUtility::WideToUTF8(L"a", bytes, true), 0);
    CWideString text;
    CUtility::UTF8ToWide(bytes, 4, text);
    EXPECT_EQ(text.View(), L"a");
    CUtility::UTF8ToWide(bytes, 3, text);
    EXPECT_EQ(text.View(), L"\uFEFF");
}

TEST(Utility, CreatesTheFoldersOfAPath) {
    CWideString root;
    ASSERT_TRUE(CUtility::GetTempPath(root));
    CUtility::CombinePath(root, FormatText(L"\\netcore%lu", GetCurrentProcessId()).c_str());
    CWideString file = root;
    CUtility::CombinePath(file, L"a\\b");

    EXPECT_TRUE(CUtility::CreateDirectories(file));
    EXPECT_TRUE(CUtility::DirectoryExists(root) && !CUtility::FileExists(root) && !CUtility::DirectoryExists(file));
    file.Append(L"\\");
    EXPECT_TRUE(CUtility::CreateDirectories(file) && CUtility::DirectoryExists(file));
    EXPECT_FALSE(CUtility::CreateDirectories(L"no\\drive\\"));
    EXPECT_EQ(std::filesystem::remove_all(root.GetString()), 3u);
}

}  // namespace
}  // namespace zorsc::netcore
