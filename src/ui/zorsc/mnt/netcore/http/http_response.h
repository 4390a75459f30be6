#pragma once

#include <string_view>
#include <vector>

#include "netcore/http/http_message.h"

namespace zorsc::netcore {

inline constexpr uint32_t kHttpOk = 200;
inline constexpr uint32_t kHttpNoContent = 204;
inline constexpr uint32_t kHttpConflict = 409;
inline constexpr uint32_t kHttpServiceUnavailable = 503;

// The head of a response, and as its body the bytes that came with the head. Its header text has CR LF between the
// lines and none behind the last.
class CHttpResponse : public HttpMessage {
public:
    static constexpr uint32_t kDefaultBodyCapacity = 1024;

    // The capacity is the most that one receive of the head may bring.
    explicit CHttpResponse(uint32_t bodyCapacity = kDefaultBodyCapacity) : HttpMessage(bodyCapacity) {}

    uint32_t GetStatusCode() const noexcept { return m_statusCode; }
    const CWideString& GetReasonPhrase() const noexcept { return m_reasonPhrase; }
    const CWideString& GetStatusLine() const noexcept { return m_statusLine; }
    void SetStatusCode(uint32_t code) noexcept { m_statusCode = code; }
    void SetReasonPhrase(const CWideString& phrase) { m_reasonPhrase = phrase; }
    void SetStatusLine(const CWideString& line) { m_statusLine = line; }

    // False only when a line without a colon comes first. A header that is absent leaves `value` as it was.
    bool GetHeaderValue(const CWideString& name, CWideString& value) const;
    // The value of every line with the name, in their order, up to a line without a colon: HTTP reads such lines as
    // one list. False only when a line without a colon comes before the first. The views are into the header text.
    bool GetHeaderValues(const CWideString& name, std::vector<std::wstring_view>& values) const;

private:
    uint32_t m_statusCode = 0;
    CWideString m_reasonPhrase;
    CWideString m_statusLine;
};

}  // namespace zorsc::netcore
