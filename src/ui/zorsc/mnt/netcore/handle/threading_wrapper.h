#pragma once

#include "netcore/session/zorpu2_object.h"

#include <memory>

#include "netcore/handle/task_execution_thread.h"

namespace zorsc::netcore {

// A pu2 handle: a session and the thread on which all its work is done, while the caller waits.
class CZorpu2ObjectThreadingWrapper {
public:
    // Owns the session from a successful Initialize until Finalize hands it back.
    bool Initialize(CZorpu2Object* object);
    bool Finalize(CZorpu2Object** object) noexcept;

    int32_t Read(uint8_t* buffer, uint32_t* size, uint32_t* needContinue);
    int32_t Write(const uint8_t* data, uint32_t size, uint32_t needContinue);
    int32_t SetIF(int32_t interfaceType);
    int32_t SetIP(const CWideString& address);
    int32_t SetPortName(const CWideString& portName);
    int32_t SetPrinterName(const CWideString& printerName);
    int32_t SetUrl(const CWideString& path);
    int32_t SetMasterPortOption(uint32_t option);
    int32_t SetHeaderTimeout(uint32_t seconds);
    int32_t SetConnectionTimeout(uint32_t seconds);
    int32_t SetCommandType(uint32_t type);
    int32_t SetEventType(uint32_t type);
    int32_t SetEventBufferSize(uint32_t size);
    int32_t SetReadDeadline(uint32_t milliseconds);
    int32_t RequireNewConnection();

    // These two run on the calling thread.
    void GetIP(CWideString& address) const;
    void GetUrl(CWideString& path) const;

private:
    template <typename Body, typename... Arguments>
    int32_t Call(const Arguments&... arguments);

    std::unique_ptr<CZorpu2Object> m_object;
    CTaskExecutionThread m_thread;  // Last, so that it has stopped before the session goes.
};

}  // namespace zorsc::netcore
