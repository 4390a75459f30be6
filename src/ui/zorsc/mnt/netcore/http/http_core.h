#pragma once

#include "netcore/tcp/tcp_core.h"

#include "netcore/http/head_parser.h"
#include "netcore/http/http_request.h"
#include "netcore/http/http_response.h"

namespace zorsc::netcore {

// A connection that carries one request at a time:
//
//     SendRequest, SendData..., EndSend, RecvResponse, RecvData..., EndReceive
//
// Bodies pass through undecoded. A peer that closes the connection while bytes are awaited gives "DISCONNECTED".
class CHttpCore final : public CTcpCore {
public:
    static constexpr TcpState kRequesting{100};
    static constexpr TcpState kRequested{101};
    static constexpr TcpState kReceiving{102};

    ~CHttpCore() override { Finalize(); }

    void Finalize() noexcept { FinalizeAs(L"CHttpCore"); }

    bool CanRequest() const noexcept { return GetState() == TcpState::Connected; }
    bool IsRequesting() const noexcept { return GetState() == kRequesting; }
    bool IsRequested() const noexcept { return GetState() == kRequested; }
    bool IsReceiving() const noexcept { return GetState() == kReceiving; }

    SocketResult SendRequest(const CHttpRequest& request);
    SocketResult SendData(const CByteBuffer& bytes) noexcept;
    SocketResult EndSend() noexcept { return Advance(kRequested); }

    // May be called again after a time-out that came before the first byte of the response.
    SocketResult RecvResponse(CHttpResponse& response);
    // One receive of at most `size` bytes.
    SocketResult RecvData(CByteBuffer& bytes, uint32_t size) noexcept;
    SocketResult EndReceive() noexcept { return Advance(TcpState::Connected); }

    // Has the next RecvResponse discard what is left of a chunked body, of which `arrived` has come so far.
    void ExpectChunkTail(std::string_view arrived) { m_headParser.ExpectChunkTail(arrived); }

    bool ParseResponse(const CWideString& head, CHttpResponse& response) const;
    static bool ParseHeadLine(const CWideString& line, CHttpResponse& response);

private:
    bool GetStateNameHook(TcpState state, CWideString& name) const override;
    bool CanChangeStateHook(TcpState target, bool& allowed) const noexcept override;
    bool IsConnectedHook(bool& connected) const noexcept override;
    bool CanRecvDataHook(bool& allowed) const noexcept override;
    bool CanSendDataHook(bool& allowed) const noexcept override;

    SocketResult Advance(TcpState target) noexcept;
    SocketResult RecvSome(CByteBuffer& bytes) noexcept;
    SocketResult TakeHead(HeadParser::Progress progress, CHttpResponse& response);

    HeadParser m_headParser;
};

}  // namespace zorsc::netcore
