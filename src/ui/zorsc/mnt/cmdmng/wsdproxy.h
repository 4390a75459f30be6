#pragma once

#include <string>
#include <string_view>

#include "base/com.h"
#include "cmdmng/wsprint/printer_service.h"

namespace zorsc::cmdmng {

// The vendor element of the WS-Print service that holds the printer's ODRA status.
inline constexpr wchar_t kCommandElement[] = L"QVCommand";

// Fetches an ODRA response from a printer's WS-Print service.
class CWSDProxy {
public:
    // Contacts nothing yet. No request goes on beyond `timeoutMs` from now.
    BOOL Open(const wchar_t* endPoint, DWORD timeoutMs = INFINITE) noexcept;
    void Close() noexcept;

    BOOL SendGetPrinterElementsRequest(const wchar_t* elementName) noexcept;

    // A global copy of the response in UTF-8, without a NUL.
    BOOL GetResponse(BYTE** data, DWORD* size) const noexcept;

    static std::wstring_view StripCData(std::wstring_view text) noexcept;

    // Depth first, by the local name alone, through `first` and its siblings.
    static const WSDXML_ELEMENT* FindElement(const WSDXML_NODE* first, std::wstring_view name) noexcept;

private:
    BOOL Fetch(const wchar_t* elementName);

    std::string m_response;
    ComPtr<wsprint::IPrinterServiceTypeProxy> m_service;
};

}  // namespace zorsc::cmdmng
