// CZorpu2Object: reading.

#include "netcore/session/zorpu2_object.h"

#include <cstring>

#include "netcore/session/result_map.h"

namespace zorsc::netcore {
namespace {

// Empty for an option that asks for no device ID.
std::wstring_view PropertyHeader(uint32_t masterPortOption) noexcept {
    switch (masterPortOption) {
        case kMasterPortPrint: return L"X-KEMT-Property: DeviceID(Print)\r\n";
        case kMasterPortScan: return L"X-KEMT-Property: DeviceID(Scan)\r\n";
        case kMasterPortFax: return L"X-KEMT-Property: DeviceID(Fax)\r\n";
        default: return {};
    }
}

}  // namespace

int32_t CZorpu2Object::Read(uint8_t* buffer, uint32_t* size, uint32_t* needContinue) noexcept {
    if (m_interfaceType == kInterfacePort9100) return ZORPU2_ERR_INVALID_OPERATION;
    return Transfer([&] { return ReadHttp(buffer, *size, *needContinue); });
}

int32_t CZorpu2Object::ReadHttp(uint8_t* buffer, uint32_t& size, uint32_t& needContinue) {
    // A response that there is no room for would be left on the connection, and no later GET could pass it. Refused
    // before the GET, the session stays as it was.
    const bool startsGet =
        m_state == State::Idle || m_state == State::Done || (m_state == State::ReadyToRead && !IsEventPath());
    if (startsGet && size == 0) return ZORPU2_ERR_FATAL;

    switch (m_state) {
        case State::Idle:
        case State::Done: return ConnectAndReadStart(buffer, size, needContinue);
        case State::ReadyToRead:
            if (IsEventPath()) return ReadStartEvent(buffer, size, needContinue);
            if (const int32_t failure = KeepConnected()) return failure;
            return ReadStart(buffer, size, needContinue);
        case State::Reading:
            // On the event path too, what is being read may be the body of a GET.
            if (m_unreadEvent.empty()) return ReadContinue(buffer, size, needContinue);
            return ReadStartEvent(buffer, size, needContinue);
        default: m_state = State::Idle; return ZORPU2_ERR_OPERATION_CONFLICTED;
    }
}

int32_t CZorpu2Object::ConnectAndReadStart(uint8_t* buffer, uint32_t& size, uint32_t& needContinue) {
    if (const int32_t failure = m_state == State::Idle ? Connect() : KeepConnected()) return failure;
    m_state = State::ReadyToRead;
    m_deviceIdFilter.Expect(!PropertyHeader(m_masterPortOption).empty());
    return ReadStart(buffer, size, needContinue);
}

int32_t CZorpu2Object::ReadStart(uint8_t* buffer, uint32_t& size, uint32_t& needContinue) {
    std::optional<std::wstring> headers = CommonHeaders();
    if (!headers) return ZORPU2_ERR_FATAL;
    headers->append(L"X-KEMT-Version: 1.0\r\n").append(PropertyHeader(m_masterPortOption));

    uint32_t written = 0;
    bool isEnd = false;
    bool dropped = false;
    std::optional<Deadline> head;
    int32_t result = Get(CWideString(*headers), head, buffer, size, written, isEnd, dropped);
    // A request for an answer is safe to repeat, and the new connection is not tried again. The head is awaited within
    // the one time-out that began with the first request.
    if (dropped && (!head || head->Remaining() > 0)) {
        CLogger::WriteInfo(L"CZorpu2Object::ReadStart() the printer dropped the request. sending it again.");
        if (const int32_t failure = Reconnect()) return failure;
        result = Get(CWideString(*headers), head, buffer, size, written, isEnd, dropped);
    }
    if (result != ZORPU2_ERR_SUCCESS) return result;

    const std::optional<uint32_t> status = ResponseStatus();
    if (!status) return ZORPU2_ERR_FATAL;
    if (status == kHttpNoContent) return ZORPU2_ERR_NOCONTENT;
    if (status == kHttpConflict || status == kHttpServiceUnavailable) m_state = State::Idle;
    if (status != kHttpOk) return MapRefusal(*status);

    size = m_deviceIdFilter.Apply(buffer, written, isEnd);
    return FinishRead(isEnd, needContinue);
}

// The GET, and the head of its reply with what came of the body. The wait for the head starts when the first GET is
// out, unless it has started already.
int32_t CZorpu2Object::Get(const CWideString& headers, std::optional<Deadline>& head, uint8_t* buffer, uint32_t size,
                           uint32_t& written, bool& isEnd, bool& dropped) {
    const SocketResult sent = m_httpClient.Get(m_path, headers);
    dropped = m_httpClient.WasDroppedUnanswered(sent);
    if (sent->IsError()) return MapTransferResult(sent, ZORPU2_ERR_WRITING_TIMEOUT);

    if (!head) head = Deadline(TransferTimeout());
    m_httpClient.SetReceiveDeadline(*head, m_readDeadline);
    const SocketResult received = m_httpClient.RecvResponse(buffer, size, written, isEnd);
    dropped = m_httpClient.WasDroppedUnanswered(received);
    return MapTransferResult(received, ZORPU2_ERR_READING_TIMEOUT);
}

int32_t CZorpu2Object::SetReadDeadline(uint32_t milliseconds) noexcept {
    m_readDeadline = Deadline(milliseconds);
    return ZORPU2_ERR_SUCCESS;
}

int32_t CZorpu2Object::ReadContinue(uint8_t* buffer, uint32_t& size, uint32_t& needContinue) {
    StartAnswerDeadline(m_readDeadline);
    uint32_t filled = 0;
    bool isEnd = false;
    while (filled < size && !isEnd) {
        uint32_t written = 0;
        const SocketResult received = m_httpClient.RecvData(buffer + filled, size - filled, written, isEnd);
        // Time is up: what came is delivered, and the next read goes on from there.
        if (received->Is(kTimeout) && filled > 0) break;
        if (received->IsError()) {
            // A failed read reports no bytes. Going on behind those would deliver a body with a hole in it.
            if (filled > 0) m_state = State::Failed;
            return MapTransferResult(received, ZORPU2_ERR_WRITING_TIMEOUT);
        }
        filled += m_deviceIdFilter.Apply(buffer + filled, written, isEnd);
    }
    size = filled;
    return FinishRead(isEnd, needContinue);
}

int32_t CZorpu2Object::ReadStartEvent(uint8_t* buffer, uint32_t& size, uint32_t& needContinue) noexcept {
    const auto count = static_cast<uint32_t>(std::min<size_t>(size, m_unreadEvent.size()));
    if (count > 0 && memcpy_s(buffer, size, m_unreadEvent.data(), count) != 0) {
        CLogger::WriteError(L"CZorpu2Object::ReadStartEvent() failed. memcpy_s() で失敗しました。");
        return ZORPU2_ERR_FATAL;
    }
    m_unreadEvent = m_unreadEvent.subspan(count);
    size = count;
    return FinishRead(m_unreadEvent.empty(), needContinue);
}

int32_t CZorpu2Object::FinishRead(bool isEnd, uint32_t& needContinue) noexcept {
    needContinue = isEnd ? 0 : 1;
    m_state = isEnd ? State::Done : State::Reading;
    return ZORPU2_ERR_SUCCESS;
}

}  // namespace zorsc::netcore
