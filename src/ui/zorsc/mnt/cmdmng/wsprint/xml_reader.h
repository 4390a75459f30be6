#pragma once

#include <string_view>

#include "cmdmng/wsprint/printer_service.h"

namespace zorsc::wsprint {

// A status reply is a few kilobytes, and the device profile lets an envelope be 32.
inline constexpr size_t kMaxMessageSize = size_t{1024} * 1024;

// Reads bytes of any origin into a document: a nameless element whose only child is the root. Gives kMalformed for
// what is not XML in UTF-8 or has a DTD, and kTooLarge beyond the limits of size, depth and nodes. Throws only
// std::bad_alloc.
HRESULT ReadXml(std::string_view bytes, LinkedPtr<WSDXML_ELEMENT>& document);

}  // namespace zorsc::wsprint
