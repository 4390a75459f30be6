#include "cmdmng/wsprint/replies.h"

#include <algorithm>

#include "base/text.h"
#include "cmdmng/wsprint/http.h"
#include "cmdmng/wsprint/linked_memory.h"
#include "cmdmng/wsprint/namespaces.h"
#include "cmdmng/wsprint/results.h"
#include "cmdmng/wsprint/xml_query.h"
#include "cmdmng/wsprint/xml_reader.h"

namespace zorsc::wsprint {
namespace {

constexpr size_t kMaxUrls = 8;

struct Reply {
    LinkedPtr<WSDXML_ELEMENT> document;
    const WSDXML_ELEMENT* content = nullptr;
};

HRESULT OpenReply(std::string_view bytes, std::wstring_view requestId, const Name& content, Reply& reply) {
    if (const HRESULT read = ReadXml(bytes, reply.document); FAILED(read)) return read;

    const WSDXML_ELEMENT* envelope = Child(reply.document.get(), {kSoap, L"Envelope"});
    const WSDXML_ELEMENT* body = Child(envelope, {kSoap, L"Body"});
    if (Child(body, {kSoap, L"Fault"})) return kRefused;

    // The ID is a UUID, which a device may write in capitals.
    const WSDXML_ELEMENT* relatesTo = Child(Child(envelope, {kSoap, L"Header"}), {kAddressing, L"RelatesTo"});
    if (!relatesTo || !EqualsNoCase(TextOf(relatesTo), requestId)) return kMalformed;

    reply.content = Child(body, content);
    return reply.content ? S_OK : kMalformed;
}

void Collect(std::wstring_view address, Urls& urls) {
    if (urls.size() < kMaxUrls && IsHttpUrl(address)) urls.emplace_back(address);
}

HRESULT Deliver(Urls found, Urls& urls) noexcept {
    if (found.empty()) return kNotFound;
    urls = std::move(found);
    return S_OK;
}

// A UUID's hex digits may be written in either case; any other address counts only as it stands.
bool IsSameAddress(std::wstring_view one, std::wstring_view other) noexcept {
    constexpr std::wstring_view kUuidScheme = L"urn:uuid:";

    one = Trimmed(one);
    other = Trimmed(other);
    if (StartsWithNoCase(one, kUuidScheme) && StartsWithNoCase(other, kUuidScheme)) return EqualsNoCase(one, other);
    return one == other;
}

bool NamesEndpoint(const WSDXML_ELEMENT* match, std::wstring_view endpoint) noexcept {
    const WSDXML_ELEMENT* reference = Child(match, {kAddressing, L"EndpointReference"});
    return IsSameAddress(TextOf(Child(reference, {kAddressing, L"Address"})), endpoint);
}

void CollectPrintService(const WSDXML_ELEMENT* hosted, Urls& urls) {
    const WSDXML_ELEMENT* types = Child(hosted, {kDeviceProfile, L"Types"});
    const auto isPrintService = [&](std::wstring_view type) {
        return type.ends_with(L"PrinterServiceType") &&
               ResolveName(*types, type) == Name{kPrint, L"PrinterServiceType"};
    };
    if (std::ranges::none_of(Words(TextOf(types)), isPrintService)) return;

    for (const auto* reference : Children(hosted, {kAddressing, L"EndpointReference"})) {
        Collect(TextOf(Child(reference, {kAddressing, L"Address"})), urls);
    }
}

// Null when the entry has no name that can be resolved.
ElementData* ReadEntry(const WSDXML_ELEMENT& data, void* owner) {
    const auto name = ResolveName(data, AttributeOf(data, {kPrint, L"Name"}));
    if (!name) return nullptr;

    auto* entry = NewLinked<ElementData>(owner);
    entry->Name = NewLinkedName(owner, name->space, name->local);
    const std::wstring_view valid = AttributeOf(data, {kPrint, L"Valid"});
    entry->Valid = valid == L"true" || valid == L"1";
    if (entry->Valid) entry->Element = FirstChildElement(&data);
    if (entry->Element) entry->Element->Node.Next = nullptr;
    return entry;
}

}  // namespace

HRESULT ReadResolveMatches(std::string_view bytes, std::wstring_view requestId, std::wstring_view endpoint,
                           Urls& device) {
    Reply reply;
    const HRESULT opened = OpenReply(bytes, requestId, {kDiscovery, L"ResolveMatches"}, reply);
    if (FAILED(opened)) return opened;

    const auto matches = Children(reply.content, {kDiscovery, L"ResolveMatch"});
    const auto match = std::ranges::find_if(matches, [&](const auto* one) { return NamesEndpoint(one, endpoint); });
    if (match == matches.end()) return kNotFound;

    Urls found;
    for (const std::wstring_view address : Words(TextOf(Child(*match, {kDiscovery, L"XAddrs"})))) {
        Collect(address, found);
    }
    return Deliver(std::move(found), device);
}

HRESULT ReadMetadata(std::string_view bytes, std::wstring_view requestId, Urls& service) {
    Reply reply;
    const HRESULT opened = OpenReply(bytes, requestId, {kMetadataExchange, L"Metadata"}, reply);
    if (FAILED(opened)) return opened;

    Urls found;
    for (const auto* section : Children(reply.content, {kMetadataExchange, L"MetadataSection"})) {
        const WSDXML_ELEMENT* relationship = Child(section, {kDeviceProfile, L"Relationship"});
        for (const auto* hosted : Children(relationship, {kDeviceProfile, L"Hosted"})) {
            CollectPrintService(hosted, found);
        }
    }
    return Deliver(std::move(found), service);
}

HRESULT ReadPrinterElements(std::string_view bytes, std::wstring_view requestId,
                            LinkedPtr<GetPrinterElementsResponse>& response) {
    Reply reply;
    const HRESULT opened = OpenReply(bytes, requestId, {kPrint, L"GetPrinterElementsResponse"}, reply);
    if (FAILED(opened)) return opened;

    LinkedPtr<GetPrinterElementsResponse> made(NewLinked<GetPrinterElementsResponse>(nullptr));
    ElementData** end = &made->PrinterElements;
    bool anyValid = false;
    for (const auto* data : Children(Child(reply.content, {kPrint, L"PrinterElements"}), {kPrint, L"ElementData"})) {
        ElementData* entry = ReadEntry(*data, made.get());
        if (!entry) return kMalformed;
        anyValid = anyValid || entry->Valid;
        *std::exchange(end, &entry->Next) = entry;
    }
    if (!anyValid) return kNotFound;

    WSDAttachLinkedMemory(made.get(), reply.document.release());
    response = std::move(made);
    return S_OK;
}

}  // namespace zorsc::wsprint
