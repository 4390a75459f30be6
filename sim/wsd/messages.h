#pragma once

// The device's side of the WSD messages. Its prefixes differ from the library's on purpose.

#include <string>
#include <string_view>

namespace sim::wsd {

inline constexpr char kResolveAction[] = "http://schemas.xmlsoap.org/ws/2005/04/discovery/Resolve";
inline constexpr char kGetAction[] = "http://schemas.xmlsoap.org/ws/2004/09/transfer/Get";
inline constexpr char kGetPrinterElementsAction[] =
    "http://schemas.microsoft.com/windows/2006/08/wdp/print/GetPrinterElements";

// The text of the first element of this local name, whatever its prefix.
std::string TextOf(std::string_view message, std::string_view localName);

// Both leave line ends as they are, so CR LF reaches the reader as LF. Wine's XmlLite would read "&#13;" as a blank.
std::string Escaped(std::string_view text);
std::string InCData(std::string_view text);

// The prefixes s (SOAP), a (addressing), d (discovery), m (metadata), dp (device profile) and p (print) are declared.
std::string Envelope(std::string_view action, std::string_view relatesTo, std::string_view body);

// ResolveMatches holds the one ResolveMatch.
std::string ResolveMatch(std::string_view endpoint, std::string_view url);
std::string ResolveMatches(std::string_view relatesTo, std::string_view endpoint, std::string_view url);
std::string Metadata(std::string_view relatesTo, std::string_view scanUrl, std::string_view printUrl);
std::string PrinterElements(std::string_view relatesTo, std::string_view entries);
std::string Fault(std::string_view relatesTo);

// The entry for an element of the print namespace; it is valid when it has content.
std::string ElementData(std::string_view localName, std::string_view content);

}  // namespace sim::wsd
