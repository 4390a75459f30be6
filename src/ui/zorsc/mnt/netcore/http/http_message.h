#pragma once

#include <cstdint>

#include "netcore/util/byte_buffer.h"
#include "netcore/util/wide_string.h"

namespace zorsc::netcore {

// What a request and a response both have.
class HttpMessage {
public:
    uint32_t GetMajorVersion() const noexcept { return m_majorVersion; }
    uint32_t GetMinorVersion() const noexcept { return m_minorVersion; }
    const CWideString& GetHeaders() const noexcept { return m_headers; }
    const CByteBuffer& GetBody() const noexcept { return m_body; }

    void SetVersion(uint32_t major, uint32_t minor) noexcept {
        m_majorVersion = major;
        m_minorVersion = minor;
    }
    void SetHeaders(const CWideString& headers) { m_headers = headers; }

    // False when memory is exhausted.
    bool SetBody(const CByteBuffer& body) noexcept {
        return m_body.Reset() && m_body.Append(body.Used().data(), body.GetSize());
    }

protected:
    explicit HttpMessage(uint32_t bodyCapacity) : m_body(bodyCapacity) {}

private:
    uint32_t m_majorVersion = 0;
    uint32_t m_minorVersion = 0;
    CWideString m_headers;
    CByteBuffer m_body;
};

}  // namespace zorsc::netcore
