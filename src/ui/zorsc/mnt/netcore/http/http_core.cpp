/*
 * Carries one HTTP exchange at a time over a TCP connection, by adding the states requesting,
 * requested and receiving to those of the connection. SendRequest, EndSend, RecvResponse and
 * EndReceive move through them in that order and back to Connected, and a table of transitions
 * refuses a step out of turn. Received bytes go through m_headParser, which parts the head from
 * what follows it and also judges bytes that come behind a finished reply. When the stream can no
 * longer be matched to requests, m_outOfStep is set and stays set, and CanCarryNextRequest then
 * gives false.
 */
#include "netcore/http/http_core.h"

#include <cwchar>

#include "base/scope_exit.h"
#include "base/text.h"
#include "netcore/http/response_framing.h"
#include "netcore/http/tail_reader.h"
#include "netcore/log/logger.h"
#include "netcore/util/utility.h"

namespace zorsc::netcore {
namespace {

using enum TcpState;

constexpr TcpState kRequesting = CHttpCore::kRequesting;
constexpr TcpState kRequested = CHttpCore::kRequested;
constexpr TcpState kReceiving = CHttpCore::kReceiving;

// clang-format off
constexpr TcpTransition kTransitions[] = {
    {Connected, Disconnecting}, {Connected, kRequesting}, {Connected, Error},
    {kRequesting, kRequested},  {kRequesting, Error},
    {kRequested, kReceiving},   {kRequested, Error},
    {kReceiving, Connected},    {kReceiving, kRequested}, {kReceiving, Error},
};
// clang-format on

// 0 when the text begins with none.
uint32_t LeadingNumber(std::wstring_view text) {
    // The copy is needed because wcstol reads up to a NUL, which a view need not have. Reading
    // stops at the first character that is no digit, so "1.1" gives 1.
    return static_cast<uint32_t>(std::wcstol(std::wstring(text).c_str(), nullptr, CUtility::kDecimal));
}

}  // namespace

// The range test relies on the three states having consecutive values, 100 to 102. For any other
// state it gives false and leaves `name` alone.
bool CHttpCore::GetStateNameHook(TcpState state, CWideString& name) const {
    if (state < kRequesting || state > kReceiving) return false;
    name = state == kRequesting ? L"REQUESTING" : state == kRequested ? L"REQUESTED" : L"RECEIVING";
    return true;
}

bool CHttpCore::CanChangeStateHook(TcpState target, bool& allowed) const noexcept {
    // The table holds each permitted pair. From requesting, for instance, there is no way to
    // receiving, so RecvResponse is refused until EndSend has been called.
    allowed = TcpTransition{GetState(), target}.IsIn(kTransitions);
    return IsConnected();
}

bool CHttpCore::IsConnectedHook(bool& connected) const noexcept {
    // The assignment is also the result, so the hook gives true exactly when it sets `connected`
    // to true. The two hooks below work in the same way.
    return connected = CanRequest() || IsRequesting() || IsRequested() || IsReceiving();
}

bool CHttpCore::CanRecvDataHook(bool& allowed) const noexcept {
    // Connected is included although no reply is due then: CanCarryNextRequest reads in that
    // state.
    return allowed = CanRequest() || IsRequested() || IsReceiving();
}

bool CHttpCore::CanSendDataHook(bool& allowed) const noexcept {
    return allowed = CanRequest() || IsRequesting();
}

// A refused step puts the connection into its error state, unlike an out-of-turn SendRequest or
// RecvResponse, which is only reported.
SocketResult CHttpCore::Advance(TcpState target) noexcept {
    if (ChangeState(target)) return &kOk;
    GotoError();
    return &kInvalidOperation;
}

// Leaves the core in the requesting state even when the request is complete, so that SendData can
// add to the body. EndSend has to follow before the response can be received.
SocketResult CHttpCore::SendRequest(const CHttpRequest& request) {
    constexpr wchar_t kRefused[] = L"CHttpCore[ %ld ]::SendRequest() end. error=[ %s ]";

    CLogger::WriteInfo(L"CHttpCore[ %ld ]::SendRequest() started. Method=[ %s ] Path=[ %s ] Version=[ HTTP/%d.%d ]",
                       this, request.GetMethod(), request.GetPath(), request.GetMajorVersion(),
                       request.GetMinorVersion());
    if (!IsInitialized()) return Report(kRefused, &kNotInitialized);
    if (!ChangeState(kRequesting)) return Report(kRefused, &kInvalidOperation);
    // Cleared after the state change, so that a refused call does not wipe what is known of the
    // exchange under way.
    m_replyBegun = false;

    CByteBuffer bytes;
    if (!request.GetRequestData(bytes)) {
        return Abort(L"CHttpCore[ %ld ]::SendRequest() end. GetRequestData() Failed. error=[ %s ]", &kInvalidParameter);
    }
    const SocketResult sent = Send(bytes);
    if (sent->IsError()) Report(L"CHttpCore[ %ld ]::SendRequest() failed. Send() failed. error=[ %s ]", sent);
    return sent;
}

SocketResult CHttpCore::SendData(const CByteBuffer& bytes) noexcept {
    constexpr wchar_t kRefused[] = L"CHttpCore[ %ld ]::SendData() end. error=[ %s ]";

    CLogger::WriteInfo(L"CHttpCore[ %ld ]::SendData() started. ", this);
    if (!IsInitialized()) return Report(kRefused, &kNotInitialized);
    if (!IsRequesting()) return Report(kRefused, &kInvalidOperation);

    const SocketResult sent = Send(bytes);
    if (sent->IsError()) Report(L"CHttpCore[ %ld ]::SendData() failed. Send() failed. error=[ %s ]", sent);
    return sent;
}

// Receives until a head is complete, and starts again behind each interim reply. On success the
// response holds the final head and the body bytes that came with it, and the core stays in the
// receiving state for RecvData.
SocketResult CHttpCore::RecvResponse(CHttpResponse& response) {
    constexpr wchar_t kRefused[] = L"CHttpCore[ %ld ]::RecvResponse() end. error=[ %s ]";

    CLogger::WriteInfo(L"CHttpCore[ %ld ]::RecvResponse() started.", this);
    if (!IsInitialized()) return Report(kRefused, &kNotInitialized);
    if (!ChangeState(kReceiving)) return Report(kRefused, &kInvalidOperation);

    // The caller sets the size of each receive through the capacity of the response's body.
    CByteBuffer received(response.GetBody().GetCapacity());
    auto progress = HeadParser::Progress::Incomplete;
    for (;;) {
        // A head that is too long leaves this loop as well; TakeHead then turns it into an error.
        while (progress == HeadParser::Progress::Incomplete) {
            if (const SocketResult result = RecvSome(received); result->IsError()) {
                // Going back to requested is what lets the caller try again. Once part of a head
                // has come, the state stays at receiving, from which the table does not allow a
                // new call.
                if (result->Is(kTimeout) && !m_headParser.HasBegun()) ChangeState(kRequested);
                CLogger::WriteError(L"CHttpCore::RecvResponse() failed. Recv() failed. Error=[ %s ]", result);
                return result;
            }
            progress = m_headParser.Feed(AsText(received.Used()));
            // Kept true once set: TakeHead starts a fresh parser after an interim reply, whose
            // HasBegun is false again although the printer has already answered something.
            m_replyBegun = m_replyBegun || m_headParser.HasBegun();
        }
        const SocketResult taken = TakeHead(progress, response);
        if (taken->IsError() || !IsInterim(response.GetStatusCode())) return taken;

        // The answer follows an interim reply, within the same waits.
        CLogger::WriteInfo(L"CHttpCore[ %ld ]::RecvResponse() passed over. statusLine=[ %s ]", this,
                           response.GetStatusLine());
        // Taken before SetBody empties the body. An interim reply and the final head may share one
        // receive; Feed then completes the head from these bytes, and the loop above goes on
        // without waiting for more.
        const CByteBuffer rest = response.GetBody();
        if (!response.SetBody({})) return &kNotEnoughMemory;
        progress = m_headParser.Feed(AsText(rest.Used()));
    }
}

SocketResult CHttpCore::TakeHead(HeadParser::Progress progress, CHttpResponse& response) {
    // The member starts afresh on every path, also when the head is refused. The old parser lives
    // on here because the head and the rest are still read from it.
    const HeadParser parser = std::exchange(m_headParser, {});

    // A NUL would end the text, and hide the headers that say how long the body is.
    if (progress != HeadParser::Progress::Complete || parser.Head().find('\0') != std::string_view::npos ||
        !ParseResponse(CWideString(parser.Head().data(), parser.Head().size()), response)) {
        return Abort(L"CHttpCore[ %ld ]::RecvResponse() ParseResponse() error. error=[ %s ]", &kInvalidResponseFormat);
    }
    if (parser.Rest().empty()) return &kOk;
    // What follows the head in the same receive is the start of the body, still undecoded.
    const CByteBuffer rest(parser.Rest().data(), static_cast<uint32_t>(parser.Rest().size()));
    return response.SetBody(rest) ? &kOk : &kNotEnoughMemory;
}

void CHttpCore::ReadChunkTail(std::string_view arrived, TailWait wait, std::optional<Deadline> body) {
    // The size of a receive decides nothing; the tail has its own ceiling.
    constexpr uint32_t kTailReceiveSize = 4096;

    const std::optional<Deadline> reply = GetReceiveDeadline();
    const ScopeExit restore([&] { SetReceiveDeadline(reply); });
    // The earlier deadline wins: with 5 seconds left for the reply and 300 ms for the body, the
    // tail gets 300 ms. The reply's own deadline was read before this, and is put back on each way
    // out.
    if (body && (!reply || body->Remaining() < reply->Remaining())) SetReceiveDeadline(body);

    TailReader tail;
    std::optional<CByteBuffer> received;  // Only for a tail that has not come with the last chunk.
    // Take runs once on what came with the last chunk and once after each further receive. If that
    // first part already holds the whole tail, nothing is received and no buffer is allocated.
    for (tail.Take(arrived); !tail.HasEnded(); tail.Take(arrived)) {
        if (tail.HasGoneAstray()) {
            CLogger::WriteInfo(L"CHttpCore[ %ld ]::ReadChunkTail() the tail has gone astray.", this);
            // Where the tail ends is unknown now, so the start of a next reply could not be found
            // either.
            m_outOfStep = true;
            return;
        }
        if (!received) received.emplace(kTailReceiveSize);
        if (const SocketResult result = RecvTail(*received, wait); result->IsError()) {
            CLogger::WriteInfo(L"CHttpCore[ %ld ]::ReadChunkTail() the tail has not come whole. error=[ %s ]", this,
                               result);
            m_outOfStep = true;
            return;
        }
        // The view points into `received`, whose bytes the next receive replaces.
        arrived = AsText(received->Used());
    }
    // The tail has ended, so what is left in `arrived` lies behind the whole reply.
    TakeBehindReply(arrived);
}

// One receive of more of a tail: within the waits for the reply, or of what has come already.
SocketResult CHttpCore::RecvTail(CByteBuffer& bytes, TailWait wait) noexcept {
    if (wait == TailWait::AsTheReply) return RecvSome(bytes);

    uint32_t received = 0;
    bytes.Clear();
    if (const SocketResult result = RecvWaiting({bytes.GetData(), bytes.GetCapacity()}, received); result->IsError()) {
        return result;
    }
    // No error and no bytes means that nothing is waiting. The result makes ReadChunkTail give up
    // instead of trying again.
    if (received == 0) return &kWouldBlock;
    bytes.WriteAt(0, bytes.GetData(), received);  // They are in place already; this counts them as used.
    return &kOk;
}

void CHttpCore::TakeBehindReply(std::string_view bytes) {
    if (bytes.empty()) return;
    // Feed has to run before HasBegun is asked, as the answer is about these bytes. The parser
    // keeps its state between calls, so pieces of one line may come in separate receives, and an
    // earlier verdict is never taken back.
    m_outOfStep |= m_headParser.Feed(bytes) == HeadParser::Progress::TooLong || m_headParser.HasBegun();
}

bool CHttpCore::CanCarryNextRequest() {
    constexpr size_t kWaitingReadSize = 4096;

    // Comes before any reading, which would otherwise take bytes from a reply that is still being
    // received.
    if (!CanRequest()) {
        CLogger::WriteInfo(L"CHttpCore[ %ld ]::CanCarryNextRequest() the last reply has not ended.", this);
        return false;
    }
    uint8_t waiting[kWaitingReadSize];
    // Reads until nothing is waiting or the bytes are out of step. A lone CR LF is read and passed
    // over, the next read gives 0 bytes, and the result is true. Stopping after the first read
    // could miss a close that lies behind those bytes.
    while (!m_outOfStep) {
        uint32_t received = 0;
        if (const SocketResult result = RecvWaiting(waiting, received); result->IsError()) {
            CLogger::WriteInfo(L"CHttpCore[ %ld ]::CanCarryNextRequest() the connection has ended. error=[ %s ]", this,
                               result);
            return false;
        }
        if (received == 0) return true;
        TakeBehindReply(AsText(std::span(waiting, received)));
    }
    CLogger::WriteInfo(L"CHttpCore[ %ld ]::CanCarryNextRequest() the last reply is not in step.", this);
    return false;
}

SocketResult CHttpCore::RecvData(CByteBuffer& bytes, uint32_t size) noexcept {
    CLogger::WriteInfo(L"CHttpCore[ %ld ]::RecvData() started.", this);
    if (!IsInitialized()) return Report(L"CHttpCore[ %ld ]::RecvData() end. error=[ %s ]", &kNotInitialized);
    if (!IsReceiving()) {
        return Report(L"CHttpCore[ %ld ]::RecvData() end. CanRecvData ng. error=[ %s ]", &kInvalidOperation);
    }
    // The capacity limits the receive, so it must equal `size`. Calls with the same size reuse the
    // buffer.
    if (bytes.GetCapacity() != size && !bytes.Allocate(size)) return &kNotEnoughMemory;

    const SocketResult result = RecvSome(bytes);
    if (!result->IsError()) CLogger::WriteInfo(L"CHttpCore[ %ld ]::RecvData() end.", this);
    return result;
}

SocketResult CHttpCore::RecvSome(CByteBuffer& bytes) noexcept {
    // With no room, a receive could give 0 bytes without an error, which the line below would take
    // for a closed connection.
    if (bytes.GetCapacity() == 0) return &kInvalidArguments;
    const SocketResult result = Recv(bytes);
    // Zero bytes without an error is how a stream socket tells that the peer has closed.
    // CHttpClient::RecvData relies on this result to end a body that lasts until the close.
    return !result->IsError() && bytes.GetSize() == 0 ? &kDisconnected : result;
}

bool CHttpCore::ParseResponse(const CWideString& head, CHttpResponse& response) const {
    CWideString statusLine, headers;
    const int next = head.Tokenize(0, L"\r\n", statusLine);
    if (!ParseHeadLine(statusLine, response)) {
        CLogger::WriteError(L"CHttpCore[ %ld ]::ParseResponse() ParseHeadLine() error. headLine=[ %s ]", this,
                            statusLine);
        return false;
    }
    // The headers begin where the status line's token ended. The outcome is not checked, so a head
    // without header lines is accepted too.
    head.Tokenize(next, L"\r\n\r\n", headers);
    response.SetHeaders(headers);
    return true;
}

// Splits at the first two spaces. "HTTP/1.1 404 Not Found" has its version end at 8 and its dot at
// 6, which gives major 1 and minor 1; the rest splits at 3 into the code 404 and the reason "Not
// Found".
bool CHttpCore::ParseHeadLine(const CWideString& line, CHttpResponse& response) {
    constexpr size_t kMajorStart = std::wstring_view(L"HTTP/").size();
    constexpr size_t npos = std::wstring_view::npos;

    const std::wstring_view text = line.View();
    const size_t versionEnd = text.find(L' ');
    if (versionEnd == npos) return false;
    const std::wstring_view version = text.substr(0, versionEnd);
    // A version shorter than the prefix is no danger: a search that starts past the end finds
    // nothing, and the line is refused.
    const size_t dot = version.find(L'.', kMajorStart);
    // Refuses a version with no dot, with no major number as in "HTTP/.1", or with no minor number
    // as in "HTTP/1.".
    if (dot == npos || dot == kMajorStart || dot + 1 == version.size()) return false;
    response.SetVersion(LeadingNumber(version.substr(kMajorStart)), LeadingNumber(version.substr(dot + 1)));

    const std::wstring_view status = text.substr(versionEnd + 1);
    const size_t codeEnd = status.find(L' ');
    // The space behind the code is required even when the reason is empty: "HTTP/1.1 200 " passes
    // with an empty reason, and without that last space the line is refused.
    if (codeEnd == npos) return false;
    response.SetStatusCode(LeadingNumber(status.substr(0, codeEnd)));
    response.SetReasonPhrase(CWideString(status.substr(codeEnd + 1)));
    response.SetStatusLine(line);
    return true;
}

}  // namespace zorsc::netcore
