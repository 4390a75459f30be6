#pragma once

#include "cmdmng/cmutillib/log.h"
#include "cmdmng/global_bytes.h"
#include "cmdmng/printerinfoholder.h"
#include "cmdmng/pu2_session.h"

namespace zorsc::cmdmng {

// One KEMT exchange at a time, each between an Open and a Close and on a pu2 handle of its own.
class CHTTPProxy {
public:
    // Throws std::invalid_argument without a holder.
    explicit CHTTPProxy(CPrinterInfoHolder* holder);

    BOOL Open() noexcept;
    void Close() noexcept;

    // `result` receives that of pu2Write.
    BOOL SendHTTPRequest(const wchar_t* path, const BYTE* data, DWORD size, int32_t* result) noexcept;

    // The reply to that request becomes the caller's. An empty one is a failure.
    BOOL RecvHTTPResponse(BYTE** data, DWORD* size, SYSTEMTIME* time) noexcept;

    // A device ID, on a handle that has sent nothing. The data is only lent, until FreeResponse or Close.
    BOOL RecvPortInfo(DWORD option, BYTE** data, DWORD* size, SYSTEMTIME* time) noexcept;
    void FreeResponse() noexcept { m_pending = {}; }

    BOOL ReadAll(BYTE** data, DWORD* size) noexcept;

    // Bounds the reception of the exchange that has begun, until Close.
    void SetDeadline(const ExchangeDeadline& deadline) noexcept { m_deadline = deadline; }

private:
    bool BeginReception(const Log& log, BYTE** data, DWORD* size, const SYSTEMTIME* time) const noexcept;

    CPrinterInfoHolder* m_holder;
    UniquePu2 m_handle;
    bool m_sent = false;
    ExchangeDeadline m_deadline;
    GlobalBytes m_pending;
};

}  // namespace zorsc::cmdmng
