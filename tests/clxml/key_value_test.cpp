/*
 * Tests the parser that splits text such as a device ID into linked records. The records hold
 * offsets and lengths, not text, so each lookup and description needs the same string that was
 * parsed. Describe writes a whole list as one line, which lets a case compare keys, value parts
 * and single values at once.
 */
#include "sc/clxml/key_value.h"

#include <gmock/gmock.h>

#include "sim/heap_watch.h"

namespace zorsc::clxml {
namespace {

UniqueKeyValList Parse(std::string_view text) {
    return UniqueKeyValList(KeyValListParse(text.data(), text.size(), ';', ':', ','));
}

// Each record as: key(value part)[value][value]
std::string Describe(const std::string& text, const KeyValRecord* record) {
    std::string description;
    for (; record; record = record->next) {
        description += text.substr(record->keyStart, record->keyLength);
        description += "(" + text.substr(record->valueStart, record->valueLength) + ")";
        for (const KeyValValue* value = record->values; value; value = value->next) {
            description += "[" + text.substr(value->start, value->length) + "]";
        }
    }
    return description;
}

TEST(KeyValList, SplitsADeviceId) {
    // A record counts only with a key, a colon and a closing semicolon, and its value part
    // includes that semicolon. In the last case "plain" has no colon, ":no:key" has no key and
    // "rest:" is not closed, so only " K " is left, with its spaces.
    const std::pair<std::string, std::string> cases[] = {
        {"MFG:X;CMD:A,B;", "MFG(X;)[X]CMD(A,B;)[A][B]"},
        {"MFG:X", ""},
        {"", ""},
        {";;CMD:;", "CMD(;)[]"},
        {"A:B:C;", "A(B:C;)[B:C]"},
        {"plain;:no:key; K :,v ;rest:", " K (,v ;)[][v ]"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Describe(text, Parse(text).get()), expected) << text;
    EXPECT_EQ(KeyValListParse(nullptr, 1, ';', ':', ','), nullptr);
}

TEST(KeyValList, FindsKeysAndValuesExactly) {
    const char* text = "CMDS:X;CMD:AB,C+D;CMD:E;";
    const UniqueKeyValList list = Parse(text);
    EXPECT_EQ(KeyValListFind(text, "cmd", 3, list.get()), nullptr);
    // The match must be the second record: "CMDS" comes first and starts with the same letters,
    // but is not the key.
    KeyValRecord* record = list->next;
    EXPECT_EQ(KeyValListFind(text, "CMD", 3, list.get()), record);

    EXPECT_TRUE(KeyValHasValue(text, "C+D", 3, record->values));
    EXPECT_FALSE(KeyValHasValue(text, "A", 1, record->values));
    // Splitting again replaces the values of this record alone: "AB,C+D" now breaks at the plus
    // and keeps its comma, while the next record keeps its value.
    EXPECT_TRUE(KeyValSplitValues(text, record, ';', '+'));
    EXPECT_EQ(Describe(text, record), "CMD(AB,C+D;)[AB,C][D]CMD(E;)[E]");
}

TEST(KeyValList, IsWholeOrAbsentWhenMemoryRunsOut) {
    // Each round lets one more allocation through before the failure, so every allocation of the
    // parse fails once. The loop ends with the first parse that needs no more than it is allowed.
    for (size_t skip = 0;; ++skip) {
        sim::HeapWatch heap;
        heap.FailAfter(skip);
        const bool parsed = Parse("MFG:X;CMD:A,B;") != nullptr;
        // The parsed list was a temporary and is gone by now, so this holds for the successful
        // round too.
        ASSERT_EQ(heap.LiveBlocks(), 0u);
        ASSERT_NE(parsed, heap.HasFailed());
        if (parsed) break;
    }
}

}  // namespace
}  // namespace zorsc::clxml
