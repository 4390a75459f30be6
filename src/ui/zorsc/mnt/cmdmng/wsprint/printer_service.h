#pragma once

// The client of a printer's WS-Print service, as far as the command manager needs it.

#include <windows.h>

#include <wsdxmldom.h>

#include "base/unique.h"

// MinGW's wsdapi.h does not compile, so the little that is needed of it is declared here.
extern "C" {
void* WINAPI WSDAllocateLinkedMemory(void* parent, size_t size);
void WINAPI WSDAttachLinkedMemory(void* parent, void* child);
void WINAPI WSDFreeLinkedMemory(void* block);
}

struct WSDXML_NAME_LIST {
    WSDXML_NAME_LIST* Next;
    WSDXML_NAME* Element;
};

namespace zorsc::wsprint {

template <typename T>
struct LinkedTraits : NullIsNone<T*> {
    static void Close(T* block) noexcept { WSDFreeLinkedMemory(block); }
};

// A block of linked memory, with all that is attached to it.
template <typename T>
using LinkedPtr = Unique<LinkedTraits<T>>;

// Never written to; it is not const only because a WSDXML_NAME cannot point to a constant.
extern WSDXML_NAMESPACE g_printNamespace;

struct GetPrinterElementsRequest {
    const WSDXML_NAME_LIST* RequestedElements;
};

// Every name in a response has a namespace, whose URI may be empty. No text node is empty or follows another, and no
// tree is deeper than kMaxXmlDepth elements.
struct ElementData {
    ElementData* Next;
    WSDXML_NAME* Name;
    BOOL Valid;
    WSDXML_ELEMENT* Element;  // Has no sibling. Null when the entry is not valid or wraps no element.
};

struct GetPrinterElementsResponse {
    ElementData* PrinterElements;
};

inline constexpr size_t kMaxXmlDepth = 32;

// The milliseconds that one call may take, from finding the device to the last byte of its reply.
inline constexpr DWORD kCallTimeout = 15'000;

class IPrinterServiceTypeProxy {
public:
    // Finds the printer's service and asks it. The response is one block of linked memory, the caller's to free. A
    // reply without a valid entry is a failure. A failure gives a null response and sets the thread's last error.
    virtual HRESULT GetPrinterElements(const GetPrinterElementsRequest* request,
                                       GetPrinterElementsResponse** response) noexcept = 0;

    // Deletes the proxy. Responses outlive it.
    virtual ULONG Release() noexcept = 0;

protected:
    ~IPrinterServiceTypeProxy() = default;
};

// Contacts nothing. `endpoint` is the device's http URL, or else an address to be resolved, such as "urn:uuid:...";
// `localAddress` names the sender in the messages. No XML context is used: pass null. No call of the proxy goes on
// beyond `timeoutMs` from now; with INFINITE each call has its kCallTimeout.
HRESULT CreateCPrinterServiceTypeProxy(const wchar_t* endpoint, const wchar_t* localAddress,
                                       IPrinterServiceTypeProxy** proxy, void* context,
                                       DWORD timeoutMs = INFINITE) noexcept;

}  // namespace zorsc::wsprint
