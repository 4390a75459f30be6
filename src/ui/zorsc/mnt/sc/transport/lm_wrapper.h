#pragma once

#include "sc/transport/document_wrapper.h"

namespace zorsc::sc {

// The spooler alone: exchanges go through its bidi interface to the maker's extension.
class SCLmWrapper final : public SCDocumentWrapper {
public:
    SCLmWrapper() : SCDocumentWrapper(SC_TRANSPORT_SPOOLER) {}

    SCResultCode Open(HANDLE printer) override;
    SCResultCode Close() override;
    SCResultCode Read(const wchar_t* command, bool append) override;

private:
    // As they were at Open.
    bool m_offline = false;
    bool m_paused = false;
};

}  // namespace zorsc::sc
