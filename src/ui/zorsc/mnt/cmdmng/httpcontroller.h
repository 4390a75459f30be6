#pragma once

#include <optional>

#include "cmdmng/httpproxy.h"
#include "cmdmng/portcontroller.h"

namespace zorsc::cmdmng {

// A printer that speaks KEMT on the network. HTTP pairs each reply with its request, so no packet is looked into.
class CHTTPController final : public IPortController {
public:
    BOOL Initialize(CPrinterInfoHolder* holder) override;
    BOOL SendRequest(CRequestContainer* request) override;
    BOOL RecvResponse(BYTE** data, DWORD* size, SYSTEMTIME* time) override;
    BOOL GetDeviceID(BYTE** data, DWORD* size) override;
    void Uninitialize() override { m_proxy.reset(); }

private:
    std::optional<CHTTPProxy> m_proxy;
};

}  // namespace zorsc::cmdmng
