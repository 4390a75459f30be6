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
    void ExpectChunkTail(std::string_view arrived) { m_outOfStep |= !m_headParser.ExpectChunkTail(arrived); }

    // Bytes have come that no request asked for, so what follows them cannot be told apart from a reply.
    void NoteStrayBytes() noexcept { m_outOfStep = true; }

    // Before a request on a connection that has carried one, without waiting: whether the connection is still in step
    // with the printer. It is not once the printer has closed it, or has sent bytes that no request asked for; what is
    // left of the last chunked body is no such bytes, and is taken here.
    bool IsInStep();

    // Whether any byte of the reply to the request under way has come.
    bool HasReplyBegun() const noexcept { return m_replyBegun; }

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
    bool m_replyBegun = false;
    bool m_outOfStep = false;
};

}  // namespace zorsc::netcore
