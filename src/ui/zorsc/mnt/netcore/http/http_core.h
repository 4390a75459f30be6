#pragma once

#include "netcore/tcp/tcp_core.h"

#include <optional>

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

    // Whether the tail of a chunked body is awaited as the rest of its reply, or taken as far as it has come.
    enum class TailWait { AsTheReply, None };

    // A chunked body's data have ended, with `arrived` behind its last size line: reads the rest of its tail (trailer
    // lines and an empty line), however it is split or paced, within the waits for the reply and by `body` too. A
    // tail that goes astray, or that has not come whole by the time those waits end, leaves the body whole, but the
    // connection then takes no further request.
    void ReadChunkTail(std::string_view arrived, TailWait wait, std::optional<Deadline> body);

    // What came behind a reply in its last receive, once nothing more of the reply is to come. Empty lines are passed
    // over; anything else answers no request, so that what follows it could not be told apart from a reply.
    void TakeBehindReply(std::string_view bytes);

    // Whether a request may go out on a connection that has carried one. It may not once the printer has closed it,
    // nor where the last reply did not come whole or anything but empty lines has come behind it. What has come since
    // the last reply is read to tell, without waiting.
    bool CanCarryNextRequest();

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
    SocketResult RecvTail(CByteBuffer& bytes, TailWait wait) noexcept;
    SocketResult TakeHead(HeadParser::Progress progress, CHttpResponse& response);

    HeadParser m_headParser;
    bool m_replyBegun = false;
    bool m_outOfStep = false;
};

}  // namespace zorsc::netcore
