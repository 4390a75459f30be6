#pragma once

// The three messages that lead to a printer's elements, as SOAP 1.2 envelopes.

#include <string>
#include <string_view>

#include "cmdmng/wsprint/printer_service.h"

namespace zorsc::wsprint {

struct Request {
    std::wstring id;    // New for each message; the reply must relate to it.
    std::string bytes;  // UTF-8.
};

// Whether the list has a name, and every name a namespace and a local part.
bool AreWritable(const WSDXML_NAME_LIST* names) noexcept;

Request MakeResolve(std::wstring_view endpoint);
Request MakeGetMetadata(std::wstring_view to, std::wstring_view from);
Request MakeGetPrinterElements(std::wstring_view to, std::wstring_view from, const WSDXML_NAME_LIST& names);

}  // namespace zorsc::wsprint
