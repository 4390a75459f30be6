#pragma once

#include <memory>

#include "base/device_list.h"
#include "cmdmng/bidiproxy.h"
#include "cmdmng/portcontroller.h"
#include "cmdmng/wsdproxy.h"

namespace zorsc::cmdmng {

// A WSD printer that does not speak KEMT. It takes no ODRA commands: only its print status can be had, through its
// WS-Print service, and every other request is refused.
class CWSDController final : public IPortController {
public:
    using Text = GlobalPtr<wchar_t>;

    BOOL Initialize(CPrinterInfoHolder* holder) override;
    BOOL SendRequest(CRequestContainer* request) override;
    BOOL RecvResponse(BYTE** data, DWORD* size, SYSTEMTIME* time) override;  // Leaves the time as it is.
    BOOL GetDeviceID(BYTE** data, DWORD* size) override;                     // UTF-16, as the spooler gives it.
    void Uninitialize() override;

    // `*host` must be null beforehand, and receives a global buffer.
    static BOOL CrackUrl(const wchar_t* url, DWORD length, wchar_t** host, WORD* port) noexcept;

    // Cuts the first <odra:cmd> element out of the bytes, and makes a document of it in a global buffer.
    static BOOL CreateODRAResponse(const BYTE* bytes, uint64_t length, BYTE** data, DWORD* size) noexcept;

    // wsddevices.cpp. Null on failure.
    static Text GetContainerIDForWin7(const wchar_t* portName) noexcept;
    static Text GetContainerIDForWin8(const wchar_t* printerName) noexcept;
    static Text GetStringPropertyData(HDEVINFO list, SP_DEVINFO_DATA* device, DWORD property) noexcept;
    static Text QueryPresentationUrl(const wchar_t* printerName, const wchar_t* portName) noexcept;

private:
    std::unique_ptr<CBidiProxy> m_bidi;
    std::unique_ptr<CWSDProxy> m_wsd;
    const wchar_t* m_endPoint = nullptr;  // The holder's.
};

}  // namespace zorsc::cmdmng
