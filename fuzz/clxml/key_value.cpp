#include "sc/clxml/key_value.h"

#include "fuzz/require.h"

using namespace zorsc::clxml;

// An input is the record, key and value separators and then the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kSeparatorCount = 3;
    if (size < kSeparatorCount) return 0;
    const auto* separators = reinterpret_cast<const char*>(data);
    const char* text = separators + kSeparatorCount;
    const auto length = static_cast<uint32_t>(size - kSeparatorCount);

    const UniqueKeyValList list(KeyValListParse(text, length, separators[0], separators[1], separators[2]));
    for (const KeyValRecord* record = list.get(); record; record = record->next) {
        fuzz::RequireInside(record->keyStart, record->keyLength, length);
        fuzz::RequireInside(record->valueStart, record->valueLength, length);
        fuzz::Require(KeyValListFind(text, text + record->keyStart, record->keyLength, list.get()), "a key is found");

        uint32_t covered = 0;
        for (const KeyValValue* value = record->values; value; value = value->next) {
            fuzz::RequireInside(value->start, value->length, length);
            fuzz::Require(KeyValHasValue(text, text + value->start, value->length, record->values), "a value is found");
            covered += value->length + 1;
        }
        fuzz::Require(covered == record->valueLength, "the values and their separators make up the value part");
    }
    return 0;
}
