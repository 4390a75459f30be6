#include "sim/wsd/messages.h"

#include "sim/odra.h"

namespace sim::wsd {
namespace {

std::string Reference(std::string_view address) {
    return Element("a:EndpointReference", Element("a:Address", std::string("\n  ").append(address).append("\n")));
}

std::string Hosted(std::string_view url, std::string_view types) {
    return Element("dp:Hosted", Reference(url) + Element("dp:Types", types));
}

}  // namespace

std::string TextOf(std::string_view message, std::string_view localName) {
    return Between(message, std::string(":").append(localName).append(">"), "<");
}

std::string Escaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::string InCData(std::string_view text) {
    // A section cannot hold its own end.
    std::string section = "<![CDATA[";
    for (const char c : text) {
        if (c == '>' && section.ends_with("]]")) section += "]]><![CDATA[";
        section += c;
    }
    return section + "]]>";
}

std::string Envelope(std::string_view action, std::string_view relatesTo, std::string_view body) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<s:Envelope xmlns:s="http://www.w3.org/2003/05/soap-envelope"
  xmlns:a="http://schemas.xmlsoap.org/ws/2004/08/addressing"
  xmlns:d="http://schemas.xmlsoap.org/ws/2005/04/discovery"
  xmlns:m="http://schemas.xmlsoap.org/ws/2004/09/mex"
  xmlns:dp="http://schemas.xmlsoap.org/ws/2006/02/devprof"
  xmlns:p="http://schemas.microsoft.com/windows/2006/08/wdp/print"
  xmlns:scan="http://schemas.microsoft.com/windows/2006/08/wdp/scan">
)" +
           Element("s:Header", Element("a:To", "http://schemas.xmlsoap.org/ws/2004/08/addressing/role/anonymous") +
                                   Element("a:Action", action) + Element("a:RelatesTo", relatesTo)) +
           Element("s:Body", body) + "\n</s:Envelope>";
}

std::string ResolveMatch(std::string_view endpoint, std::string_view url) {
    return Element("d:ResolveMatch", Reference(endpoint) + Element("d:Types", "dp:Device p:PrintDeviceType") +
                                         Element("d:XAddrs", url) + Element("d:MetadataVersion", "1"));
}

std::string ResolveMatches(std::string_view relatesTo, std::string_view endpoint, std::string_view url) {
    return Envelope(std::string(kResolveAction) + "Matches", relatesTo,
                    Element("d:ResolveMatches", ResolveMatch(endpoint, url)));
}

std::string Metadata(std::string_view relatesTo, std::string_view scanUrl, std::string_view printUrl) {
    const std::string model = Element("dp:ThisModel", Element("dp:Manufacturer", "Orvia"));
    const std::string services = Hosted(scanUrl, "scan:ScannerServiceType") + Hosted(printUrl, "p:PrinterServiceType");
    const std::string sections =
        Element("m:MetadataSection", model) + Element("m:MetadataSection", Element("dp:Relationship", services));
    return Envelope(std::string(kGetAction) + "Response", relatesTo, Element("m:Metadata", sections));
}

std::string PrinterElements(std::string_view relatesTo, std::string_view entries) {
    return Envelope(std::string(kGetPrinterElementsAction) + "Response", relatesTo,
                    Element("p:GetPrinterElementsResponse", Element("p:PrinterElements", entries)));
}

std::string Fault(std::string_view relatesTo) {
    const std::string fault = Element("s:Code", Element("s:Value", "s:Sender")) +
                              Element("s:Reason", R"(<s:Text xml:lang="en">Not supported</s:Text>)");
    return Envelope("http://schemas.xmlsoap.org/ws/2004/08/addressing/fault", relatesTo, Element("s:Fault", fault));
}

std::string ElementData(std::string_view localName, std::string_view content) {
    const std::string name = std::string("p:").append(localName);
    const std::string start = "<p:ElementData Name=\"" + name + "\" Valid=";
    if (content.empty()) return start + "\"false\"/>";
    return start + "\"true\">\n" + Element(name, content) + "\n</p:ElementData>";
}

}  // namespace sim::wsd
