// CZorpu2Object: writing.

#include "netcore/session/zorpu2_object.h"

#include "base/limits.h"
#include "base/text.h"
#include "netcore/session/result_map.h"

namespace zorsc::netcore {

int32_t CZorpu2Object::Write(const uint8_t* data, uint32_t size, uint32_t needContinue) noexcept {
    m_readDeadline.reset();
    return Transfer([&] {
        switch (m_interfaceType) {
            case kInterfaceHttp: return WriteHttp({data, size}, needContinue != 0);
            case kInterfacePort9100: return WritePort9100({data, size});
            default: return ZORPU2_ERR_INVALID_PARAMETER;
        }
    });
}

int32_t CZorpu2Object::WriteHttp(const CByteBuffer& data, bool more) {
    if (m_state == State::Idle || m_state == State::Done) {
        // Refused before anything goes out, so that the types can still be set.
        if (IsEventPath() && (m_commandType != kCommandTypeKxnpNotify || m_eventType != kEventTypePuScan)) {
            CLogger::WriteError(L"CZorpu2Object::WriteStart() failed. commandType ");
            return ZORPU2_ERR_INVALID_OPERATION;
        }
        const int32_t started = AfterSend(WriteStart(data, more), more);
        if (started != ZORPU2_ERR_SUCCESS) return started;
        if (!more) return ReadPostReply(Handover::WholeInThisCall);
        // Only the head has gone out; the bytes are the first chunk.
    }

    switch (m_state) {
        case State::Writing: {
            if (data.GetSize() == 0) return ZORPU2_ERR_SUCCESS;
            const int32_t sent = AfterSend(WriteContinue(data, more), more);
            return sent != ZORPU2_ERR_SUCCESS || more ? sent : ReadPostReply(Handover::InChunks);
        }
        case State::AwaitingReply: return more ? ZORPU2_ERR_SUCCESS : ReadPostReply(Handover::InAnEarlierCall);
        default: return ZORPU2_ERR_OPERATION_CONFLICTED;
    }
}

int32_t CZorpu2Object::WriteStart(const CByteBuffer& data, bool more) {
    const bool renew = std::exchange(m_newConnectionRequired, false);
    if (const int32_t failure = m_state == State::Idle ? Connect() : renew ? Reconnect() : KeepConnected()) {
        return failure;
    }
    m_deviceIdFilter.Expect(false);

    std::optional<std::wstring> headers = CommonHeaders();
    if (!headers) return ZORPU2_ERR_FATAL;
    *headers += L"Content-Type: application/octet-stream\r\n";
    *headers += more ? L"Transfer-Encoding: chunked\r\n" : FormatText(L"Content-Length: %u\r\n", data.GetSize());
    *headers += L"X-KEMT-Version: 1.0\r\n";
    if (m_headerTimeout != 0) *headers += FormatText(L"X-KEMT-Timeout: %u\r\n", m_headerTimeout);
    if (IsEventPath()) *headers += L"X-KEMT-CommandType: KXNPNotify\r\nX-KEMT-EventType: PuScan\r\n";

    const CByteBuffer nothing;
    const SocketResult sent = m_httpClient.Post(m_path, CWideString(*headers), more ? nothing : data, !more);
    if (!more && m_httpClient.WasDroppedUnanswered(sent)) return DroppedUnanswered();
    return MapTransferResult(sent, ZORPU2_ERR_WRITING_TIMEOUT);
}

// A printer may close a connection that it has kept idle just as a request comes on it, and then the request may or
// may not have been carried out. On a connection made for it, the request meets no idle timer.
int32_t CZorpu2Object::RequireNewConnection() noexcept {
    m_newConnectionRequired = true;
    return ZORPU2_ERR_SUCCESS;
}

int32_t CZorpu2Object::WriteContinue(const CByteBuffer& data, bool more) {
    return MapTransferResult(m_httpClient.SendData(data, !more), ZORPU2_ERR_WRITING_TIMEOUT);
}

// Moves on by the result of sending a part of the request.
int32_t CZorpu2Object::AfterSend(int32_t result, bool more) noexcept {
    switch (result) {
        case ZORPU2_ERR_SUCCESS: m_state = more ? State::Writing : State::AwaitingReply; break;
        case ZORPU2_ERR_WRITING_TIMEOUT: m_state = State::Writing; break;
        case ZORPU2_ERR_CONNECTION_CLOSED: break;
        default: m_state = State::Failed; break;
    }
    return result;
}

// Nothing of the request's reply came, and nothing of it is left on a connection: the next request goes out on a new
// one. Only the caller knows whether this one does no harm when it goes out again, and only for a request that it
// handed over whole in this call: a job in chunks that is cut is failed, so that no later chunk starts another.
int32_t CZorpu2Object::DroppedUnanswered() noexcept {
    CLogger::WriteInfo(L"CZorpu2Object::DroppedUnanswered() the printer closed the connection as the request came.");
    m_state = State::Done;
    return ZORPU2_ERR_CONNECTION_CLOSED;
}

// The request is out, in this call or in an earlier one.
int32_t CZorpu2Object::ReadPostReply(Handover handover) {
    StartAnswerDeadline();
    CByteBuffer event;
    size_t total = 0;
    if (const int32_t failure = ReceivePostReply(event, total, handover)) return failure;
    const std::optional<uint32_t> status = ResponseStatus();
    if (!status) return ZORPU2_ERR_FATAL;

    m_state = State::Idle;
    if (status != kHttpOk) return MapRefusal(*status);
    if (IsEventPath() && total > m_eventBufferSize) return ZORPU2_ERR_INSUFFICIENT_BUFFER;

    m_eventBuffer = std::move(event);
    m_unreadEvent = m_eventBuffer.Used();
    m_state = State::ReadyToRead;
    return ZORPU2_ERR_SUCCESS;
}

// The body is counted, and kept only as far as it can be an event.
int32_t CZorpu2Object::ReceivePostReply(CByteBuffer& event, size_t& total, Handover handover) {
    constexpr uint32_t kResponseBufferSize = 8192;

    uint8_t buffer[kResponseBufferSize];
    uint32_t written = 0;
    bool isEnd = false;
    SocketResult received = m_httpClient.RecvResponse(buffer, sizeof buffer, written, isEnd);
    if (handover == Handover::WholeInThisCall && m_httpClient.WasDroppedUnanswered(received)) {
        return DroppedUnanswered();
    }
    if (received->IsError()) return MapTransferResult(received, ZORPU2_ERR_READING_TIMEOUT);

    while (!received->IsError()) {
        total += written;
        if (total > kMaxResponseSize) return ZORPU2_ERR_FATAL;
        if (IsEventPath() && total <= m_eventBufferSize && !event.Append(buffer, written)) return ZORPU2_ERR_FATAL;
        if (isEnd) return ZORPU2_ERR_SUCCESS;
        received = m_httpClient.RecvData(buffer, sizeof buffer, written, isEnd);
    }
    return MapTransferResult(received, ZORPU2_ERR_FATAL);
}

int32_t CZorpu2Object::WritePort9100(const CByteBuffer& data) {
    if (m_state == State::Idle) {
        if (const int32_t failure = Connect()) return failure;
        m_state = State::Writing;
    }
    if (m_state != State::Writing) return ZORPU2_ERR_FATAL;
    if (data.GetSize() == 0) return ZORPU2_ERR_SUCCESS;
    return MapTransferResult(m_port9100Client.Send(data), ZORPU2_ERR_WRITING_TIMEOUT);
}

}  // namespace zorsc::netcore
