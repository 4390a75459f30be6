/*
 * Builds small documents and query records for the clxml tests. The records and the request hold
 * bare pointers into the caller's strings and vector. Those must outlive the query, so a path must
 * not be a temporary string, and the vector must not be resized after the request is made.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sc/clxml/clxml.h"

#define COMMON_URI ZORSC_NAMESPACE_BASE "/ns/cmd/2008/07/common/"
#define VALUE_URI ZORSC_NAMESPACE_BASE "/ns/cmd/2010/05/orvia/"

namespace zorsc::clxml {

inline const std::string kDeclaration = "<?xml version=\"1.0\"?>";

inline std::string InRoot(const std::string& content) {
    return kDeclaration + "<cmd>" + content + "</cmd>";
}

inline CL_XMLPARAM First(std::string_view path, std::string_view data = {}) {
    return {path.data(), path.size(), 0, 0, data.data(), 0, data.size(), 0};
}

inline CL_XMLPARAMEX Every(std::string_view path) {
    return {path.data(), path.size(), nullptr, 0, 0};
}

template <typename Record>
CL_XML Over(std::string_view document, std::vector<Record>& records) {
    return {document.data(), document.size(), nullptr, 0, records.data(), static_cast<uint32_t>(records.size()), 0};
}

}  // namespace zorsc::clxml
