#pragma once

#include <windows.h>

#include "cmdmng/pu2_session.h"

namespace zorsc::cmdmng {

// A client of a network printer's resource channel, for callers that drive the exchanges themselves.
class IPuProxy {
public:
    virtual BOOL Open(ZORPU2_HANDLE* handle) = 0;
    virtual BOOL Write(ZORPU2_HANDLE handle, const BYTE* data, DWORD size) = 0;

    // The whole reply, to be given back to FreeMemory; null and 0 for an empty one.
    virtual BOOL Read(ZORPU2_HANDLE handle, BYTE** data, DWORD* size) = 0;
    virtual BOOL Close(ZORPU2_HANDLE handle) = 0;
    virtual void FreeMemory(BYTE* data) = 0;
    virtual void Release() = 0;

protected:
    ~IPuProxy() = default;
};

class CPuHTTPProxy final : public IPuProxy {
public:
    // Throws std::bad_alloc, also for a null name.
    explicit CPuHTTPProxy(const wchar_t* hostName);

    BOOL Open(ZORPU2_HANDLE* handle) override;
    BOOL Write(ZORPU2_HANDLE handle, const BYTE* data, DWORD size) override;
    BOOL Read(ZORPU2_HANDLE handle, BYTE** data, DWORD* size) override;
    BOOL Close(ZORPU2_HANDLE handle) override;
    void FreeMemory(BYTE* data) override;
    void Release() override { delete this; }

private:
    GlobalPtr<wchar_t> m_hostName;
};

// `*proxy` must be null beforehand. Fails for a printer that has no host name.
BOOL PuProxy_CreateInstance(IPuProxy** proxy, const wchar_t* printerName) noexcept;

}  // namespace zorsc::cmdmng
