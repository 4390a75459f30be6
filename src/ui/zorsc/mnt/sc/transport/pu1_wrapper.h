#pragma once

#include "sc/transport/transport.h"

namespace zorsc::sc {

// Locally installed printers, through zorzqu1.dll. That library leaves its reasons as the thread's last error.
class SCPu1Wrapper final : public ISCPuWrapper {
public:
    SCPu1Wrapper() : ISCPuWrapper(SC_TRANSPORT_LOCAL) {}
    ~SCPu1Wrapper() override { Close(); }

    SCResultCode MapError(int32_t error) const override;
    SCResultCode Initialize(const wchar_t* modulePath) override;
    SCResultCode Open(HANDLE printer) override;
    SCResultCode Close() override;
    SCResultCode SelectChannel(int32_t /*channel*/) override { return SC_OK; }
    SCResultCode Write(const char* bytes, uint32_t count) override;
    SCResultCode ReadRaw(bool append) override;
    uint32_t GetSpoolJobId() const override { return 0; }
    SCResultCode SoftReset() override;
    SCResultCode SetWriteTimeout(uint32_t milliseconds) override;

    bool LoadModule(const wchar_t* modulePath);

    // Into the receive buffer.
    SCResultCode ReadDeviceID();

private:
    static constexpr DWORD kDefaultWriteTimeoutMs = 500;

    SCResultCode LastFailure() const { return MapError(static_cast<int32_t>(GetLastError())); }

    struct {
        HANDLE (*puOpenW)(const wchar_t* printerName, DWORD flags);
        BOOL (*puClose)(HANDLE port);
        BOOL (*puDeviceID)(HANDLE port, void* buffer, DWORD size, DWORD* count);
        BOOL (*puWrite)(HANDLE port, const void* bytes, DWORD count, DWORD* written, DWORD timeoutMs);
        BOOL (*puRead)(HANDLE port, void* buffer, DWORD size, DWORD* count, DWORD timeoutMs);
        void (*puRefreshPort)();
        BOOL (*puInputPrime)(HANDLE port);
    } m_library = {};
    HANDLE m_port = nullptr;
    DWORD m_writeTimeoutMs = kDefaultWriteTimeoutMs;
};

}  // namespace zorsc::sc
