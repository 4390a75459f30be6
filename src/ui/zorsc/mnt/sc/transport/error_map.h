#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "zorsc.h"

namespace zorsc::sc {

struct ErrorRow {
    int32_t error;
    SCResultCode result;
};

inline SCResultCode LookUpError(std::span<const ErrorRow> map, int32_t error, SCResultCode otherwise) {
    const auto row = std::ranges::find(map, error, &ErrorRow::error);
    return row != map.end() ? row->result : otherwise;
}

}  // namespace zorsc::sc
