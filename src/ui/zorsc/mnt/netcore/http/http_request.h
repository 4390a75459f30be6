#pragma once

#include "netcore/http/http_message.h"

namespace zorsc::netcore {

// Its header text is whole lines, each with its CR LF.
class CHttpRequest : public HttpMessage {
public:
    CHttpRequest() : HttpMessage(CByteBuffer::kResetCapacity) { SetVersion(1, 1); }

    const CWideString& GetMethod() const noexcept { return m_method; }
    const CWideString& GetPath() const noexcept { return m_path; }
    void SetMethod(const CWideString& method) { m_method = method; }
    void SetPath(const CWideString& path) { m_path = path; }

    // The request as it goes on the wire.
    bool GetRequestData(CByteBuffer& data) const;

private:
    CWideString m_method = L"GET";
    CWideString m_path = L"/";
};

}  // namespace zorsc::netcore
