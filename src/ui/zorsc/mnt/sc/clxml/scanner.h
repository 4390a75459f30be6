#pragma once

#include <cstddef>
#include <cstdint>

#include "sc/clxml/state.h"

namespace zorsc::clxml {

struct ScanResult {
    int32_t result;
    size_t parsedLength;
};

// Cuts the state's document into tags and texts and feeds them to it, until the root closes, the document ends or an
// item fails. This is no general parser: a comment, like any tag, ends at the next ">".
ScanResult Scan(CL_XMLSTATE& state) noexcept;

}  // namespace zorsc::clxml
