#pragma once

// Splits a text such as the device ID "MFG:X;CMD:A,B;" into records. They hold offsets into the caller's text, which
// is compared as it stands: no case is folded and no blank is trimmed.

#include <cstdint>
#include <memory>

namespace zorsc::clxml {

struct KeyValValue {
    uint32_t start;
    uint32_t length;
    KeyValValue* next;
};

struct KeyValRecord {
    uint32_t keyStart;
    uint32_t keyLength;
    uint32_t valueStart;
    uint32_t valueLength;  // Counts the record separator that ends the values.
    KeyValValue* values;
    KeyValRecord* next;
};

// A record needs a key, the key separator and the record separator. Null when there is none, or memory is exhausted.
KeyValRecord* KeyValListParse(const char* text, uint32_t length, char recordSeparator, char keySeparator,
                              char valueSeparator) noexcept;

// Replaces the record's values; false when it is left with none, as it is when memory is exhausted.
bool KeyValSplitValues(const char* text, KeyValRecord* record, char recordSeparator, char valueSeparator) noexcept;

// The first record with that key, or null.
const KeyValRecord* KeyValListFind(const char* text, const char* key, uint32_t keyLength,
                                   const KeyValRecord* list) noexcept;

bool KeyValHasValue(const char* text, const char* value, uint32_t valueLength, const KeyValValue* values) noexcept;

// Always gives 1.
int32_t KeyValListFree(KeyValRecord* list) noexcept;

struct KeyValListDeleter {
    void operator()(KeyValRecord* list) const noexcept { KeyValListFree(list); }
};

using UniqueKeyValList = std::unique_ptr<KeyValRecord, KeyValListDeleter>;

}  // namespace zorsc::clxml
