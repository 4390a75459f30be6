#pragma once

#include <cstdint>
#include <span>

#include "zorsc.h"

namespace zorsc::sc {

struct OdraWord {
    uint32_t id;
    const wchar_t* text;
};

// Null when the id is not in the table.
const OdraWord* FindServiceTypeRow(uint32_t id);
const OdraWord* FindElementRow(uint32_t id);
const uint32_t* FindCdataId(uint32_t id);

// Whether a command that holds this element at its top level needs the vendor form of its template.
bool IsVendorElement(uint32_t id);

inline std::span<const OdraParamEntry> EntriesOf(const OdraParamList& list) {
    return {list.entries, list.entries ? list.count : 0};
}

}  // namespace zorsc::sc
