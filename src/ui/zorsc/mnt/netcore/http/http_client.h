#pragma once

#include "netcore/http/http_core.h"

#include <memory>
#include <optional>
#include <span>

#include "base/guard.h"
#include "netcore/http/chunk_decoder.h"
#include "netcore/log/logger.h"

namespace zorsc::netcore {

// An HTTP/1.1 client on one kept-alive connection. After Initialize and Connect, each request is
//
//     Get, Head or Post; SendData... for a Post that is not complete; RecvResponse; RecvData... until the end.
//
// Header texts are whole lines, each with its CR LF. Time-outs are in milliseconds.
class CHttpClient {
public:
    CHttpClient() noexcept = default;
    ~CHttpClient();

    SocketResult Initialize(uint32_t sendTimeout, uint32_t receiveTimeout, int family) noexcept;
    SocketResult Connect(const CWideString& host, uint16_t port, uint32_t timeout);
    SocketResult Disconnect() noexcept;
    void Finalize() noexcept;

    // Every wait for the response from now on ends by the deadline, as CTcpCore::SetReceiveDeadline says, and those
    // for the tail of a chunked body by `body` too.
    void SetReceiveDeadline(Deadline deadline, std::optional<Deadline> body = std::nullopt) noexcept {
        if (m_core) m_core->SetReceiveDeadline(deadline);
        m_bodyDeadline = body;
    }

    SocketResult Get(const CWideString& path, const CWideString& headers);
    SocketResult Post(const CWideString& path, const CWideString& headers, const CByteBuffer& body, bool complete);

    // Sends a fixed set of headers, with "Host: localhost" unless another host has been set.
    SocketResult Head(const CWideString& path);
    void SetHeadHost(const CWideString& host) { m_headHost = host; }

    // One chunk of the body; the last one ends the request.
    SocketResult SendData(const CByteBuffer& data, bool last);

    // Each makes one receive's part of the body, decoded, available in the buffer. That may be no bytes at all. The
    // receive that ends the data of a chunked body is followed, in the same call, by those of its tail.
    SocketResult RecvResponse(uint8_t* buffer, uint32_t size, uint32_t& written, bool& isEnd);
    SocketResult RecvData(uint8_t* buffer, uint32_t size, uint32_t& written, bool& isEnd);

    // Whether the next request can go out on the connection: the printer has not said that it closes it, the last
    // reply came whole, and as far as can be told now without waiting, the printer has neither closed it nor sent what
    // no request asked for. A client that has no connection gives false.
    bool CanCarryNextRequest();

    // Whether a request that failed with `failure` was lost in the way that HTTP lets a kept connection be lost: the
    // connection had carried an earlier exchange, and the printer closed or reset it before any byte of the reply came.
    bool WasDroppedUnanswered(SocketResult failure) const noexcept;

    // Of the latest response; false when there is none.
    bool GetResponseStatus(uint32_t& code, CWideString& reason) const;
    bool GetResponseVersion(uint32_t& major, uint32_t& minor) const noexcept;
    bool GetResponseHeader(const CWideString& name, CWideString& value) const;

    static bool IsStatusOK(const CHttpResponse& response) noexcept { return response.GetStatusCode() == kHttpOk; }

    // No data makes the chunk that ends a body.
    static bool MakeChunk(const CByteBuffer& data, CByteBuffer& chunk) noexcept;

private:
    // How far the body of the current response has come.
    struct ReceivingInformation {
        std::optional<ChunkDecoder> chunks;
        bool untilClose = false;  // These three are for a body that is not chunked.
        uint64_t length = 0;
        uint64_t copied = 0;
        bool ended = false;
    };

    // Null when memory is exhausted.
    template <typename T>
    static std::unique_ptr<T> TryMake(auto... arguments) noexcept {
        return Guarded(nullptr, [&] { return std::make_unique<T>(arguments...); });
    }

    SocketResult SendRequest(const wchar_t* operation, const CWideString& method, const CWideString& path,
                             const CWideString& headers, const CByteBuffer& body, bool complete);
    SocketResult SendLastChunk();

    bool IsHeadRequest() const noexcept { return m_lastRequest->GetMethod().CompareNoCase(L"HEAD") == 0; }
    bool CreateReceivingInformation(std::span<uint8_t> buffer, uint32_t& written, const CHttpResponse& response);
    bool CopyResponseBody(std::span<uint8_t> buffer, uint32_t& written, const CByteBuffer& bytes);
    static bool CopyChunkBuffer(std::span<uint8_t> buffer, uint32_t& written, ChunkDecoder& chunks,
                                std::string_view& bytes);
    static bool CopyBuffer(std::span<uint8_t> buffer, uint32_t& written, std::string_view data) noexcept;
    SocketResult FinishReceive(const wchar_t* operation, bool copied, uint32_t& written, bool& isEnd) noexcept;

    static CWideString OnOneLine(const CWideString& headers);

    // Each logs why an operation ends, and gives the result: a call out of turn as a warning, a failure as an error.
    SocketResult Refuse(const wchar_t* operation, const wchar_t* reason) const noexcept;
    SocketResult Fail(const wchar_t* operation, const wchar_t* reason, SocketResult result) const noexcept;
    SocketResult Fail(const wchar_t* operation, SocketResult result) const noexcept;

    std::unique_ptr<CHttpCore> m_core;  // Null while the client is not initialised.
    std::unique_ptr<CHttpRequest> m_lastRequest;
    std::unique_ptr<CHttpResponse> m_lastResponse;
    std::optional<ReceivingInformation> m_body;
    CByteBuffer m_received;
    CWideString m_headHost;
    std::optional<Deadline> m_bodyDeadline;
    bool m_connectionEnds = false;  // The printer has said that it closes it, or ended a body by closing it.
    bool m_carried = false;         // The connection has carried a whole exchange.
};

}  // namespace zorsc::netcore
