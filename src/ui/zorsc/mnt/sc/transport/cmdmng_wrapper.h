#pragma once

#include "base/com.h"
#include "cmdmng/cmdmng.h"
#include "sc/transport/document_wrapper.h"

namespace zorsc::sc {

// Printers with version-4 drivers: exchanges go through the command manager, which finds its own road.
class SCCmdMngWrapper final : public SCDocumentWrapper {
public:
    SCCmdMngWrapper() : SCDocumentWrapper(SC_TRANSPORT_MANAGER) {}

    // Fails while it is open.
    SCResultCode Open(HANDLE printer) override;
    SCResultCode Close() override;
    SCResultCode Read(const wchar_t* command, bool append) override;
    SCResultCode SetRequestAction(const wchar_t* action) override;

private:
    ComPtr<cmdmng::ICommandManager> m_manager;
    ComPtr<cmdmng::IRequestContainer> m_request;
    ComPtr<cmdmng::IResponseContainer> m_response;
};

}  // namespace zorsc::sc
