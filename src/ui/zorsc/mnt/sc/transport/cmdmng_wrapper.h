#pragma once

#include "sc/transport/document_wrapper.h"

namespace zorsc::sc {

// Printers with version-4 drivers. Without a command manager it cannot be opened.
class SCCmdMngWrapper final : public SCDocumentWrapper {
public:
    SCCmdMngWrapper() : SCDocumentWrapper(SC_TRANSPORT_MANAGER) {}

    SCResultCode Open(HANDLE /*printer*/) override { return SC_ERR_FAILED; }
    SCResultCode Close() override { return SC_OK; }
};

}  // namespace zorsc::sc
