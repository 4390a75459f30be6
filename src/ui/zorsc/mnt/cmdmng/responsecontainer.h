#pragma once

#include "cmdmng/cmdmng.h"
#include "cmdmng/global_bytes.h"

namespace zorsc::cmdmng {

class CResponseContainer final : public IResponseContainer {
public:
    void GetResponseData(BYTE** data, DWORD* size) override;
    void GetResponseTime(SYSTEMTIME* time) override;
    void FreeMemory(BYTE* data) override;
    void Release() override { delete this; }

    // Both keep a copy.
    BOOL SetResponseData(const BYTE* data, DWORD size);
    BOOL SetResponseTime(const SYSTEMTIME* time);

private:
    GlobalBytes m_response;
    SYSTEMTIME m_time = {};
};

}  // namespace zorsc::cmdmng
