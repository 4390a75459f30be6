#pragma once

#include "sc/text/heap_string.h"
#include "sc/transport/transport.h"

namespace zorsc::sc {

// What the spooler and the command-manager transport have in common: they write into a spooler document, and can read
// only by exchanging a whole command.
class SCDocumentWrapper : public ISCPuWrapper {
public:
    SCResultCode MapError(int32_t succeeded) const final { return succeeded ? SC_OK : SC_ERR_EXCHANGE; }
    SCResultCode Initialize(const wchar_t* documentName) final;
    SCResultCode SelectChannel(int32_t /*channel*/) final { return SC_OK; }
    SCResultCode StartDoc() final;
    SCResultCode EndDoc() final;
    SCResultCode Write(const char* bytes, uint32_t count) final;
    SCResultCode ReadRaw(bool /*append*/) final { return SC_ERR_TRANSPORT; }
    uint32_t GetSpoolJobId() const final { return m_spoolJobId; }
    bool SupportsRead() const final { return false; }

protected:
    using ISCPuWrapper::ISCPuWrapper;

    HANDLE m_printer = nullptr;  // The client's, while the transport is open.
    bool m_xpsPassthrough = false;

private:
    HeapPtr<wchar_t> m_documentName;
    uint32_t m_spoolJobId = 0;
};

}  // namespace zorsc::sc
