// CHttpClient: the responses.

#include "netcore/http/http_client.h"

#include "base/text.h"
#include "netcore/http/response_framing.h"

namespace zorsc::netcore {
namespace {

// However much room the caller offers, a receive costs no more than this.
constexpr uint32_t kMaxReceiveSize = 64 * 1024;

// Called after each decoding step, so the None case stays silent and a step that went well logs
// nothing.
void LogFault(const ChunkDecoder& decoder) noexcept {
    constexpr wchar_t kConflict[] = L"CHttpClient::CopyChunkBuffer() failed. chunk size format is conflict. %s";

    switch (decoder.GetFault()) {
        case ChunkDecoder::Fault::None: break;
        case ChunkDecoder::Fault::NoCarriageReturn: CLogger::WriteError(kConflict, L"0x0D not found."); break;
        case ChunkDecoder::Fault::NoLineFeed: CLogger::WriteError(kConflict, L"0x0A not found."); break;
        case ChunkDecoder::Fault::LongSizeLine: CLogger::WriteError(kConflict, L"size line too long."); break;
        case ChunkDecoder::Fault::BadSize:
            CLogger::WriteError(L"CHttpClient::CopyChunkBuffer() failed. wcstol failed. text = %s",
                                [&] { return CWideString(decoder.GetSizeLine().c_str()); });
            break;
    }
}

}  // namespace

// Reads the head through the core, then hands over whatever part of the body came in the same
// receive. It works only once the request has been sent whole, and once per request, as a stored
// response makes a further call be refused.
SocketResult CHttpClient::RecvResponse(uint8_t* buffer, uint32_t size, uint32_t& written, bool& isEnd) {
    constexpr wchar_t kOperation[] = L"RecvResponse";
    constexpr uint32_t kHeadReceiveSize = 4096;

    CLogger::WriteInfo(L"CHttpClient[ %ld ]::RecvResponse() called.", this);
    if (!m_core) return Fail(kOperation, &kNotInitialized);
    if (!m_core->IsRequested()) return Refuse(kOperation, L"recv not enabled.");
    if (!m_lastRequest) return Refuse(kOperation, L"request data is NULL.");
    if (m_lastResponse) return Refuse(kOperation, L"response data is not NULL.");
    // IsHeadRequest dereferences m_lastRequest, so the null check above has to come first. A HEAD
    // reply has no body to hand over and may come without a buffer.
    if (!IsHeadRequest() && (!buffer || size == 0)) {
        return Fail(kOperation, L"buffer is NULL or bufferSize == 0.", &kInvalidArguments);
    }

    // The capacity given here becomes the size of the core's receives, so the body bytes that come
    // behind the head are no more than the caller's buffer holds. An offer of 100000 bytes, for
    // example, is cut to 65536.
    auto response = TryMake<CHttpResponse>(IsHeadRequest() ? kHeadReceiveSize : std::min(size, kMaxReceiveSize));
    if (!response) return Fail(kOperation, L"new operation failed.", &kNotEnoughMemory);
    const SocketResult received = m_core->RecvResponse(*response);
    if (received->IsError()) return Fail(kOperation, L"RecvResponse failed.", received);

    // Stored only after success: a time-out before the first byte leaves m_lastResponse null, and
    // RecvResponse can be called again.
    m_lastResponse = std::move(response);
    CLogger::WriteInfo(L"CHttpClient[ %ld ]::RecvResponse() statusLine=[ %s ] header=[ %s ]", this,
                       m_lastResponse->GetStatusLine(), [&] { return OnOneLine(m_lastResponse->GetHeaders()); });

    // Needed for a reply without a body, for which CreateReceivingInformation returns without
    // setting the count.
    written = 0;
    const bool copied = CreateReceivingInformation({buffer, size}, written, *m_lastResponse);
    return FinishReceive(kOperation, copied, written, isEnd);
}

SocketResult CHttpClient::RecvData(uint8_t* buffer, uint32_t size, uint32_t& written, bool& isEnd) {
    constexpr wchar_t kOperation[] = L"RecvData";

    CLogger::WriteInfo(L"CHttpClient[ %ld ]::RecvData() called.", this);
    if (!m_core) return Fail(kOperation, &kNotInitialized);
    if (!m_core->IsReceiving()) return Refuse(kOperation, L"RecvData not enabled.");
    if (!m_lastRequest) return Refuse(kOperation, L"request data is NULL.");
    if (!m_lastResponse) return Refuse(kOperation, L"response data is NULL.");
    if (IsHeadRequest()) return Refuse(kOperation, L"request is HEAD.");

    // The body of a refusal is not worth waiting for. The connection then takes no further request.
    if (!IsStatusOK(*m_lastResponse)) {
        // EndReceive is not called here, so the core stays in its receiving state, in which
        // CanRequest gives false.
        written = 0;
        isEnd = true;
        return &kOk;
    }

    // A null buffer asks for 0 bytes, which the core answers with an error instead of receiving.
    const SocketResult received = m_core->RecvData(m_received, buffer ? std::min(size, kMaxReceiveSize) : 0);
    // For a body without a stated length the close is the regular end. For the other kinds it
    // means that the body was cut short, and it falls through to the error below.
    if (received->Is(kDisconnected) && m_body && m_body->untilClose) {
        m_body->ended = true;
        written = 0;
        return FinishReceive(kOperation, true, written, isEnd);
    }
    if (received->IsError()) return Fail(kOperation, L"RecvData() failed.", received);
    return FinishReceive(kOperation, CopyResponseBody({buffer, size}, written, m_received), written, isEnd);
}

// The common end of RecvResponse and RecvData: turns the outcome of copying into the result, and
// closes the exchange once the body has ended.
SocketResult CHttpClient::FinishReceive(const wchar_t* operation, bool copied, uint32_t& written,
                                        bool& isEnd) noexcept {
    if (!copied) {
        written = 0;
        isEnd = true;
        return Fail(operation, L"copy to buffer failed.", &kInternalError);
    }

    isEnd = m_body && m_body->ended;
    // Back in the Connected state the core can take the next request. m_lastResponse is kept, so
    // that the status and headers can still be asked for after the end.
    if (isEnd) {
        m_lastRequest.reset();
        m_core->EndReceive();
        m_carried = true;
    }
    CLogger::WriteInfo(L"CHttpClient[ %ld ]::%s() end. writtenSize=[ %ld ] isEnd=[ %s ]", this, operation, written,
                       isEnd);
    return &kOk;
}

bool CHttpClient::CreateReceivingInformation(std::span<uint8_t> buffer, uint32_t& written,
                                             const CHttpResponse& response) {
    using enum ResponseFraming::Body;

    // Drops the progress of the previous reply first. If the framing then fails, there is no body,
    // and CopyResponseBody refuses to copy.
    m_body.reset();
    const wchar_t* fault = nullptr;
    const std::optional<ResponseFraming> framing = FramingOf(response, IsHeadRequest(), fault);
    if (!framing) {
        Fail(L"CreateReceivingInformation", fault, &kInternalError);
        return false;
    }
    // Has to be set before CopyResponseBody runs, which reads it to decide whether to read the
    // tail of a chunked body.
    m_connectionEnds = framing->lastOnConnection;

    switch (framing->body) {
        case None:
            // Bytes behind the head of a reply without a body belong to no body, so the core
            // judges whether they spoil the connection.
            m_core->TakeBehindReply(AsText(response.GetBody().Used()));
            m_body = {.chunks = std::nullopt, .ended = true};
            return true;
        case Chunked: m_body = {.chunks = ChunkDecoder()}; break;
        case Length: m_body = {.chunks = std::nullopt, .length = framing->length}; break;
        case UntilClose: m_body = {.chunks = std::nullopt, .untilClose = true}; break;
    }
    // The first part of the body came with the head. This call also ends a body of length 0 at
    // once, as 0 copied bytes already reach the length.
    return CopyResponseBody(buffer, written, response.GetBody());
}

bool CHttpClient::CopyResponseBody(std::span<uint8_t> buffer, uint32_t& written, const CByteBuffer& bytes) {
    if (!m_body) return false;
    written = 0;
    std::string_view rest = AsText(bytes.Used());

    if (!m_body->chunks) {
        // Counts over all receives of the reply. With a length of 10, 4 bytes behind the head
        // leave the body open, and 6 more make 10 and end it. A body that lasts until the close
        // never ends here, but in RecvData.
        m_body->copied += rest.size();
        m_body->ended = !m_body->untilClose && m_body->copied >= m_body->length;
        return CopyBuffer(buffer, written, rest);
    }

    ChunkDecoder& chunks = *m_body->chunks;
    // One receive may hold several chunks, or part of one. Each step takes its bytes off the front
    // of `rest`, and the loop stops at the last size line, so that `rest` then starts with the
    // tail. "3 CRLF abc CRLF 0 CRLF CRLF" writes 3 bytes and leaves the final CR LF.
    while (!rest.empty() && !chunks.HasEnded()) {
        if (!CopyChunkBuffer(buffer, written, chunks, rest)) return false;
    }
    // The connection is not used again where the reply has said so; else the reply is whole with its tail. That of a
    // refusal is not worth waiting for, as the rest of its body is not.
    if (chunks.HasEnded() && !m_connectionEnds) {
        using enum CHttpCore::TailWait;
        m_core->ReadChunkTail(rest, m_lastResponse && IsStatusOK(*m_lastResponse) ? AsTheReply : None, m_bodyDeadline);
    }
    // Set whatever became of the tail, as the data are complete by now. A bad tail is remembered
    // in the core, not reported as a failure of the body.
    m_body->ended = chunks.HasEnded();
    return true;
}

bool CHttpClient::CopyChunkBuffer(std::span<uint8_t> buffer, uint32_t& written, ChunkDecoder& chunks,
                                  std::string_view& bytes) {
    const std::string_view data = chunks.Next(bytes);
    LogFault(chunks);
    // The fault is looked at first, so a step that failed copies nothing.
    return chunks.GetFault() == ChunkDecoder::Fault::None && CopyBuffer(buffer, written, data);
}

// Behind the bytes that have been written already.
bool CHttpClient::CopyBuffer(std::span<uint8_t> buffer, uint32_t& written, std::string_view data) noexcept {
    // `written` starts at 0 and grows only by what has fitted, so the subtraction cannot wrap.
    // With 5 of 8 bytes written, 3 more fit, while 4 are refused whole and nothing is copied.
    if (data.size() > buffer.size() - written) return false;
    std::ranges::copy(AsBytes(data), buffer.subspan(written).begin());
    written += static_cast<uint32_t>(data.size());
    return true;
}

// When there is no response, both outputs keep the values that the caller gave them.
bool CHttpClient::GetResponseStatus(uint32_t& code, CWideString& reason) const {
    if (!m_lastResponse) return false;
    code = m_lastResponse->GetStatusCode();
    reason = m_lastResponse->GetReasonPhrase();
    return true;
}

bool CHttpClient::GetResponseVersion(uint32_t& major, uint32_t& minor) const noexcept {
    if (!m_lastResponse) return false;
    major = m_lastResponse->GetMajorVersion();
    minor = m_lastResponse->GetMinorVersion();
    return true;
}

// Without a response the lookup is not made and `value` is not touched.
bool CHttpClient::GetResponseHeader(const CWideString& name, CWideString& value) const {
    return m_lastResponse && m_lastResponse->GetHeaderValue(name, value);
}

}  // namespace zorsc::netcore
