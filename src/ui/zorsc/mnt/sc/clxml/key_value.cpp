#include "sc/clxml/key_value.h"

#include <string_view>
#include <utility>

#include "sc/clxml/memory.h"

namespace zorsc::clxml {
namespace {

// Null when memory is exhausted.
template <typename Node>
Node* NewNode(const Node& content) {
    auto* node = static_cast<Node*>(MemAlloc(sizeof(Node)));
    if (node) *node = content;
    return node;
}

void FreeValues(KeyValRecord& record) {
    while (record.values) MemFree(std::exchange(record.values, record.values->next));
}

}  // namespace

KeyValRecord* KeyValListParse(const char* text, uint32_t length, char recordSeparator, char keySeparator,
                              char valueSeparator) noexcept {
    if (!text) return nullptr;

    UniqueKeyValList list;
    KeyValRecord* last = nullptr;
    uint32_t next = 0;
    for (uint32_t end = 0; end < length; ++end) {
        if (text[end] != recordSeparator) continue;
        const uint32_t start = std::exchange(next, end + 1);
        const size_t separator = std::string_view(text + start, end - start).find(keySeparator);
        if (separator == 0 || separator == std::string_view::npos) continue;

        const auto keyLength = static_cast<uint32_t>(separator);
        const uint32_t valueStart = start + keyLength + 1;
        KeyValRecord* record = NewNode(KeyValRecord{start, keyLength, valueStart, next - valueStart, nullptr, nullptr});
        if (last) {
            last->next = record;
        } else {
            list.reset(record);
        }
        last = record;

        // A list with a record or a value missing would pass for the whole text.
        if (!KeyValSplitValues(text, record, recordSeparator, valueSeparator)) return nullptr;
    }
    return list.release();
}

bool KeyValSplitValues(const char* text, KeyValRecord* record, char recordSeparator, char valueSeparator) noexcept {
    if (!text || !record) return false;
    FreeValues(*record);

    KeyValValue** link = &record->values;
    uint32_t start = record->valueStart;
    for (uint32_t end = start; end - record->valueStart < record->valueLength; ++end) {
        if (text[end] != valueSeparator && text[end] != recordSeparator) continue;
        *link = NewNode(KeyValValue{start, end - start, nullptr});
        if (!*link) {
            FreeValues(*record);
            return false;
        }
        link = &(*link)->next;
        start = end + 1;
    }
    return record->values != nullptr;
}

const KeyValRecord* KeyValListFind(const char* text, const char* key, uint32_t keyLength,
                                   const KeyValRecord* list) noexcept {
    if (!text || !key || keyLength == 0) return nullptr;
    for (; list; list = list->next) {
        if (std::string_view(text + list->keyStart, list->keyLength) == std::string_view(key, keyLength)) return list;
    }
    return nullptr;
}

bool KeyValHasValue(const char* text, const char* value, uint32_t valueLength, const KeyValValue* values) noexcept {
    if (!text || !value) return false;
    for (; values; values = values->next) {
        if (std::string_view(text + values->start, values->length) == std::string_view(value, valueLength)) return true;
    }
    return false;
}

int32_t KeyValListFree(KeyValRecord* list) noexcept {
    while (list) {
        FreeValues(*list);
        MemFree(std::exchange(list, list->next));
    }
    return 1;
}

}  // namespace zorsc::clxml
