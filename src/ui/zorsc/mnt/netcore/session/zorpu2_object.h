#pragma once

#include "netcore/http/http_client.h"

#include <optional>

#include "netcore/pu2.h"
#include "netcore/session/device_id_filter.h"
#include "netcore/tcp/port9100_client.h"

namespace zorsc::netcore {

// One session with one printer: the settings behind a pu2 handle, and its one connection. Over HTTP a write is a KEMT
// POST and a read a GET of the same path. The operations are those of pu2.h, and run one at a time.
//
// A session connects once, and again only where the connection takes no further request: the printer has closed it,
// has said that it would, has sent what no request asked for, or has not sent the last reply whole; or where the
// caller wants a request of its own to go out on a connection that no idle timer of the printer can be about to close.
// A request for an answer that the printer drops unanswered on a kept connection goes out once more, on a new one.
// After a failure that makes the session idle again, a new exchange needs a new session.
class CZorpu2Object {
public:
    int32_t SetIF(int32_t interfaceType) noexcept;
    int32_t SetIP(const CWideString& address);
    int32_t SetPortName(const CWideString& portName);
    int32_t SetPrinterName(const CWideString& printerName);
    int32_t SetUrl(const CWideString& path);
    int32_t SetConnectionTimeout(uint32_t seconds) noexcept { return Store(m_connectionTimeout, seconds, 1); }
    int32_t SetHeaderTimeout(uint32_t seconds) noexcept { return Store(m_headerTimeout, seconds, 1); }
    int32_t SetMasterPortOption(uint32_t option) noexcept { return Store(m_masterPortOption, option); }
    int32_t SetCommandType(uint32_t type) noexcept { return Store(m_commandType, type); }
    int32_t SetEventType(uint32_t type) noexcept { return Store(m_eventType, type); }
    int32_t SetEventBufferSize(uint32_t size) noexcept { return Store(m_eventBufferSize, size, kMinEventBufferSize); }
    int32_t SetReadDeadline(uint32_t milliseconds) noexcept;
    int32_t RequireNewConnection() noexcept;

    void GetIP(CWideString& address) const { address = m_address; }
    void GetUrl(CWideString& path) const { path = m_path; }

    int32_t Read(uint8_t* buffer, uint32_t* size, uint32_t* needContinue) noexcept;
    int32_t Write(const uint8_t* data, uint32_t size, uint32_t needContinue) noexcept;

private:
    enum class State {
        Idle = 1,
        Writing = 2,        // A chunked body is open, or port 9100 is connected.
        AwaitingReply = 4,  // The POST is complete.
        ReadyToRead = 5,
        Reading = 6,
        Done = 7,
        Failed = 8,
    };

    static constexpr uint32_t kMinEventBufferSize = 1024;
    static constexpr uint32_t kDefaultEventBufferSize = 4096;

    int32_t Store(uint32_t& setting, uint32_t value, uint32_t minimum = 0) noexcept;
    bool IsEventPath() const noexcept { return m_path.View() == L"/orvia/qv/command1/port2"; }
    uint32_t TransferTimeout() const noexcept;
    void StartAnswerDeadline(std::optional<Deadline> earlier = std::nullopt) noexcept;
    bool CreateIPAddressForConnecting(CWideString& address) const;
    int32_t Connect();
    int32_t Reconnect();
    int32_t KeepConnected();
    std::optional<std::wstring> CommonHeaders() const;
    std::optional<uint32_t> ResponseStatus() const;

    // An operation that runs out of memory may have lost bytes, so the exchange cannot go on.
    template <typename Operation>
    int32_t Transfer(Operation operation) noexcept {
        try {
            return operation();
        } catch (...) {
            m_state = State::Failed;
            return ZORPU2_ERR_FATAL;
        }
    }

    int32_t ReadHttp(uint8_t* buffer, uint32_t& size, uint32_t& needContinue);
    int32_t ConnectAndReadStart(uint8_t* buffer, uint32_t& size, uint32_t& needContinue);
    int32_t ReadStart(uint8_t* buffer, uint32_t& size, uint32_t& needContinue);
    int32_t Get(const CWideString& headers, std::optional<Deadline>& head, uint8_t* buffer, uint32_t size,
                uint32_t& written, bool& isEnd, bool& dropped);
    int32_t ReadContinue(uint8_t* buffer, uint32_t& size, uint32_t& needContinue);
    int32_t ReadStartEvent(uint8_t* buffer, uint32_t& size, uint32_t& needContinue) noexcept;
    int32_t FinishRead(bool isEnd, uint32_t& needContinue) noexcept;

    int32_t WriteHttp(const CByteBuffer& data, bool more);
    int32_t WriteStart(const CByteBuffer& data, bool more);
    int32_t WriteContinue(const CByteBuffer& data, bool more);
    // How the request whose reply is to be read went out. Only the caller of the call that handed one over whole can
    // tell whether it does no harm when it goes out again.
    enum class Handover { WholeInThisCall, InChunks, InAnEarlierCall };

    int32_t AfterSend(int32_t result, bool more) noexcept;
    int32_t ReadPostReply(Handover handover);
    int32_t ReceivePostReply(CByteBuffer& event, size_t& total, Handover handover);
    int32_t DroppedUnanswered() noexcept;
    int32_t WritePort9100(const CByteBuffer& data);

    int32_t m_interfaceType = 0;
    CWideString m_address;  // Without brackets and zone.
    std::optional<uint32_t> m_zoneIndex;
    int m_family = AF_INET;
    CWideString m_path;
    uint32_t m_headerTimeout = 0;  // These two are in seconds, and 0 until they are set.
    uint32_t m_connectionTimeout = 0;
    uint32_t m_masterPortOption = 0;
    uint32_t m_eventType = 0;
    uint32_t m_commandType = 0;
    uint32_t m_eventBufferSize = kDefaultEventBufferSize;
    std::optional<Deadline> m_readDeadline;  // The caller's, until the next write.
    bool m_newConnectionRequired = false;    // By the caller, for the next request that a write begins.

    State m_state = State::Idle;
    CHttpClient m_httpClient;
    CPort9100Client m_port9100Client;
    DeviceIdFilter m_deviceIdFilter;
    CByteBuffer m_eventBuffer;
    std::span<const uint8_t> m_unreadEvent;  // The end of m_eventBuffer.
};

}  // namespace zorsc::netcore
