#include "cmdmng/wsprint/requests.h"

#include "base/text.h"
#include "cmdmng/wsprint/namespaces.h"
#include "cmdmng/wsprint/uuid_urn.h"

namespace zorsc::wsprint {
namespace {

constexpr wchar_t kEnvelope[] =
    LR"(<?xml version="1.0" encoding="utf-8"?>)"
    LR"(<soap:Envelope xmlns:soap="%s" xmlns:wsa="%s"><soap:Header>)"
    L"<wsa:To>%s</wsa:To><wsa:Action>%s/%s</wsa:Action><wsa:MessageID>%s</wsa:MessageID>%s"
    L"</soap:Header><soap:Body>%s</soap:Body></soap:Envelope>";
constexpr wchar_t kSenderHeaders[] =
    L"<wsa:ReplyTo><wsa:Address>%s/role/anonymous</wsa:Address></wsa:ReplyTo>"
    L"<wsa:From><wsa:Address>%s</wsa:Address></wsa:From>";
constexpr wchar_t kResolve[] =
    LR"(<wsd:Resolve xmlns:wsd="%s">)"
    L"<wsa:EndpointReference><wsa:Address>%s</wsa:Address></wsa:EndpointReference>"
    L"</wsd:Resolve>";
constexpr wchar_t kGetPrinterElements[] =
    LR"(<wprt:GetPrinterElementsRequest xmlns:wprt="%s">)"
    L"<wprt:RequestedElements>%s</wprt:RequestedElements>"
    L"</wprt:GetPrinterElementsRequest>";
constexpr wchar_t kPrintName[] = L"<wprt:Name>wprt:%s</wprt:Name>";
constexpr wchar_t kOtherName[] = LR"(<wprt:Name xmlns:other="%s">other:%s</wprt:Name>)";
constexpr wchar_t kEveryDevice[] = L"urn:schemas-xmlsoap-org:ws:2005:04:discovery";

struct Action {
    const wchar_t* space;
    const wchar_t* name;
};

std::wstring Escaped(std::wstring_view text) {
    std::wstring escaped;
    for (const wchar_t c : text) {
        switch (c) {
            case L'&': escaped += L"&amp;"; break;
            case L'<': escaped += L"&lt;"; break;
            case L'>': escaped += L"&gt;"; break;
            case L'"': escaped += L"&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::wstring SenderHeaders(std::wstring_view from) {
    return FormatText(kSenderHeaders, kAddressing, Escaped(from).c_str());
}

Request MakeRequest(Action action, std::wstring_view to, const std::wstring& headers, const std::wstring& body) {
    std::wstring id = NewUuidUrn();
    const std::wstring envelope = FormatText(kEnvelope, kSoap, kAddressing, Escaped(to).c_str(), action.space,
                                             action.name, id.c_str(), headers.c_str(), body.c_str());
    return {std::move(id), Narrow(envelope, CP_UTF8).value_or("")};
}

}  // namespace

bool AreWritable(const WSDXML_NAME_LIST* names) noexcept {
    for (const auto* entry = names; entry; entry = entry->Next) {
        const WSDXML_NAME* name = entry->Element;
        if (!name || !name->Space || ViewOf(name->Space->Uri).empty() || ViewOf(name->LocalName).empty()) return false;
    }
    return names != nullptr;
}

Request MakeResolve(std::wstring_view endpoint) {
    const std::wstring body = FormatText(kResolve, kDiscovery, Escaped(endpoint).c_str());
    return MakeRequest({kDiscovery, L"Resolve"}, kEveryDevice, L"", body);
}

Request MakeGetMetadata(std::wstring_view to, std::wstring_view from) {
    return MakeRequest({kTransfer, L"Get"}, to, SenderHeaders(from), L"");
}

Request MakeGetPrinterElements(std::wstring_view to, std::wstring_view from, const WSDXML_NAME_LIST& names) {
    std::wstring list;
    for (const auto* entry = &names; entry; entry = entry->Next) {
        const std::wstring uri = Escaped(entry->Element->Space->Uri);
        const std::wstring local = Escaped(entry->Element->LocalName);
        list +=
            uri == kPrint ? FormatText(kPrintName, local.c_str()) : FormatText(kOtherName, uri.c_str(), local.c_str());
    }
    const std::wstring body = FormatText(kGetPrinterElements, kPrint, list.c_str());
    return MakeRequest({kPrint, L"GetPrinterElements"}, to, SenderHeaders(from), body);
}

}  // namespace zorsc::wsprint
