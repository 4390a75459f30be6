#include "cmdmng/wsprint/printer_service.h"

#include <algorithm>
#include <memory>

#include "base/guard.h"
#include "base/text.h"
#include "cmdmng/wsprint/discovery.h"
#include "cmdmng/wsprint/http.h"
#include "cmdmng/wsprint/namespaces.h"
#include "cmdmng/wsprint/replies.h"
#include "cmdmng/wsprint/requests.h"
#include "cmdmng/wsprint/results.h"
#include "cmdmng/wsprint/xml_query.h"

namespace zorsc::wsprint {

constinit WSDXML_NAMESPACE g_printNamespace = {kPrint, L"wprt", nullptr, 0, 0};

namespace {

// A device lists an address for each of its networks, and not all of them need be reachable from here.
template <typename Attempt>
HRESULT TryEach(const Urls& urls, Attempt attempt) {
    HRESULT result = kNotFound;
    for (const std::wstring& url : urls) {
        result = attempt(url);
        if (SUCCEEDED(result) || result == E_OUTOFMEMORY) break;
    }
    return result;
}

class PrinterServiceProxy final : public IPrinterServiceTypeProxy {
public:
    PrinterServiceProxy(std::wstring_view endpoint, std::wstring_view localAddress, DWORD timeoutMs)
        : m_endpoint(endpoint), m_localAddress(localAddress), m_end(timeoutMs) {}

    HRESULT GetPrinterElements(const GetPrinterElementsRequest* request,
                               GetPrinterElementsResponse** response) noexcept override {
        if (!response) return Reported(E_POINTER);
        *response = nullptr;
        if (!request || !AreWritable(request->RequestedElements)) return Reported(E_INVALIDARG);

        LinkedPtr<GetPrinterElementsResponse> answer;
        const HRESULT result = Guarded(E_OUTOFMEMORY, [&] { return Ask(*request->RequestedElements, answer); });
        *response = answer.release();
        return Reported(result);
    }

    ULONG Release() noexcept override {
        delete this;
        return 0;
    }

private:
    HRESULT Ask(const WSDXML_NAME_LIST& names, LinkedPtr<GetPrinterElementsResponse>& response) const {
        const Deadline deadline(std::min(kCallTimeout, m_end.Remaining()));
        Urls service;
        if (const HRESULT found = FindService(deadline, service); FAILED(found)) return found;

        return TryEach(service, [&](const std::wstring& url) {
            const Request request = MakeGetPrinterElements(url, m_localAddress, names);
            std::string reply;
            const HRESULT posted = PostSoap(url, request.bytes, deadline, reply);
            return FAILED(posted) ? posted : ReadPrinterElements(reply, request.id, response);
        });
    }

    HRESULT FindService(const Deadline& deadline, Urls& service) const {
        Urls device;
        if (IsHttpUrl(m_endpoint)) {
            device = {m_endpoint};
        } else if (const HRESULT resolved = Resolve(m_endpoint, deadline, device); FAILED(resolved)) {
            return resolved;
        }

        return TryEach(device, [&](const std::wstring& url) {
            const Request request = MakeGetMetadata(m_endpoint, m_localAddress);
            std::string reply;
            const HRESULT posted = PostSoap(url, request.bytes, deadline, reply);
            return FAILED(posted) ? posted : ReadMetadata(reply, request.id, service);
        });
    }

    const std::wstring m_endpoint;
    const std::wstring m_localAddress;
    const Deadline m_end;
};

}  // namespace

HRESULT CreateCPrinterServiceTypeProxy(const wchar_t* endpoint, const wchar_t* localAddress,
                                       IPrinterServiceTypeProxy** proxy, void* /*context*/, DWORD timeoutMs) noexcept {
    if (!proxy) return Reported(E_POINTER);
    *proxy = nullptr;
    const std::wstring_view device = Trimmed(ViewOf(endpoint));
    const std::wstring_view local = Trimmed(ViewOf(localAddress));
    if (device.empty() || local.empty()) return Reported(E_INVALIDARG);

    return Reported(Guarded(E_OUTOFMEMORY, [&] {
        *proxy = std::make_unique<PrinterServiceProxy>(device, local, timeoutMs).release();
        return S_OK;
    }));
}

}  // namespace zorsc::wsprint
