#pragma once

#include <cstdint>
#include <span>

#include "sc/clxml/clxml.h"
#include "sc/clxml/query.h"

namespace zorsc::clxml {

// Writes the replaced stream of a document that has been queried; there is one query for each of its records.
int32_t Replace(CL_XML& xml, std::span<const Query> queries) noexcept;

}  // namespace zorsc::clxml
