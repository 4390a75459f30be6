#pragma once

#include <memory>

#include "cmdmng/bidiproxy.h"
#include "cmdmng/portcontroller.h"

namespace zorsc::cmdmng {

// A printer on a print server's USB port: the request is set as one schema value, and another is polled for its reply.
class CBIDIController final : public IPortController {
public:
    BOOL Initialize(CPrinterInfoHolder* holder) override;
    BOOL SendRequest(CRequestContainer* request) override;
    BOOL RecvResponse(BYTE** data, DWORD* size, SYSTEMTIME* time) override;
    BOOL GetDeviceID(BYTE** data, DWORD* size) override;  // ANSI, with its NUL.
    void Uninitialize() override;

private:
    GlobalPtr<wchar_t> m_printerName;
    std::unique_ptr<CBidiProxy> m_proxy;  // Points at the name.
};

}  // namespace zorsc::cmdmng
