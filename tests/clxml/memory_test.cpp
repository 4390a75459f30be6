/*
 * Tests the byte and string helpers, which take their source first and their target second. Null
 * arguments are passed on purpose: copies and fills ignore them, searches find nothing, and the
 * comparing and string functions answer with a code of their own.
 */
#include "sc/clxml/memory.h"

#include <gmock/gmock.h>
#include <windows.h>

namespace zorsc::clxml {
namespace {

TEST(Memory, IsZeroedGlobalMemory) {
    void* block = MemAlloc(3);
    // The literal has three zero bytes, counting its NUL.
    EXPECT_EQ(MemEqual(block, "\0\0", 3), 1);
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(MemAlloc(0), nullptr);
}

TEST(Memory, CopiesFromTheFirstArgumentToTheSecond) {
    char text[16] = "abcdef";
    // Source and target overlap. The right result is "ababcd"; copying byte by byte from the front
    // would give "ababab".
    MemCopy(text, text + 2, 4);
    MemFill(text, '-', 1);
    MemCopy(nullptr, text, 1);
    MemFill(nullptr, '-', 1);
    // The result is the length of the whole text, 6 + 2, not of the part added.
    EXPECT_EQ(MemStrCat("xy", text), 8);
    EXPECT_STREQ(text, "-babcdxy");
    EXPECT_EQ(MemStrCpy("z", text), 1);
    EXPECT_STREQ(text, "z");
}

TEST(Memory, SearchesWithinTheLength) {
    // The seven characters go one past the length of 6 used below, so the "b" at index 6 and the
    // "ab" at 5 must not be found, while the NUL at 2 must not stop a search.
    const char* text = "ab\0abab";
    EXPECT_EQ(MemFindByte(text, 6, 'b'), text + 1);
    EXPECT_EQ(MemFindByteReverse(text, 6, 'b'), text + 4);
    EXPECT_EQ(MemFind(text, 6, "ba", 2), text + 4);
    EXPECT_EQ(MemFindReverse(text, 6, "ab", 2), text + 3);
    for (const auto find : {MemFind, MemFindReverse}) {
        EXPECT_EQ(find(text, 1, "ab", 2), nullptr);
        EXPECT_EQ(find(text, 6, "", 0), nullptr);
        EXPECT_EQ(find(text, 6, nullptr, 1), nullptr);
        EXPECT_EQ(find(nullptr, 6, "a", 1), nullptr);
    }
}

TEST(Memory, ComparesUnsignedBytesAndReportsNull) {
    EXPECT_EQ(MemEqual("a", "b", 0), 1);
    EXPECT_EQ(MemEqual("a", "b", 1), 0);
    // As a signed char the first byte would be negative and sort before "a".
    EXPECT_EQ(MemStrCmp("\xE9", "a"), 1);
    EXPECT_EQ(MemStrCmp("a", "az"), -1);
    EXPECT_EQ(MemStrCmp("a", "a"), 0);
    // Null is reported even for a length of zero, where two valid pointers compare equal.
    const int64_t refused[] = {MemEqual(nullptr, "", 0), MemStrLen(nullptr), MemStrCmp("", nullptr),
                               MemStrCpy("", nullptr), MemStrCat("", nullptr)};
    EXPECT_THAT(refused, testing::Each(-128));
}

}  // namespace
}  // namespace zorsc::clxml
