#pragma once

#include "netcore/tcp/socket_manager.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "base/deadline.h"
#include "netcore/tcp/socket_result.h"
#include "netcore/util/byte_buffer.h"
#include "netcore/util/wide_string.h"

namespace zorsc::netcore {

// A derived class may add states, with higher numbers.
enum class TcpState : uint32_t { Started = 1, Disconnected, Connecting, Connected, Disconnecting, End, Error };

struct TcpTransition {
    TcpState from;
    TcpState to;

    bool operator==(const TcpTransition&) const = default;
    bool IsIn(std::span<const TcpTransition> table) const noexcept { return std::ranges::count(table, *this) > 0; }
};

// One TCP connection, used by one thread at a time. Time-outs are in milliseconds. After a failure that closes the
// socket the state is Error for good.
class CTcpCore {
public:
    CTcpCore() noexcept = default;
    virtual ~CTcpCore() = default;

    SocketResult Initialize(uint32_t sendTimeout, uint32_t receiveTimeout, int family) noexcept;
    SocketResult Connect(const CWideString& host, uint16_t port, uint32_t timeout);
    SocketResult Disconnect() noexcept;

    // From now on no wait for bytes to receive goes past the deadline: it then times out, whatever the receive
    // time-out would allow. Connects and sends keep their own limits, so that a printer that takes a long job at its
    // own pace gets all of it.
    void SetReceiveDeadline(std::optional<Deadline> deadline) noexcept { m_receiveDeadline = deadline; }
    std::optional<Deadline> GetReceiveDeadline() const noexcept { return m_receiveDeadline; }

    // All the bytes in use, or a failure. Each wait for room is bounded by the send time-out alone, however long the
    // whole takes. A failure after some of the bytes closes the socket, since no later send could take up where this
    // one stopped.
    SocketResult Send(const CByteBuffer& bytes) noexcept;

    // One receive of at most the buffer's capacity, within the receive time-out and the receive deadline. "OK" with
    // no bytes means that the peer has closed its side.
    SocketResult Recv(CByteBuffer& bytes) noexcept;

    // Without waiting: takes what has come and waits to be read, at most the room given, and gives its count; 0 when
    // nothing waits. "DISCONNECTED" once the peer has closed its side, or the failure of the connection.
    SocketResult RecvWaiting(std::span<uint8_t> room, uint32_t& received) noexcept;

    SocketResult SelectWaitSend(uint32_t timeout) const noexcept { return SelectWait(Direction::Send, timeout); }
    SocketResult SelectWaitRecv(uint32_t timeout) const noexcept { return SelectWait(Direction::Receive, timeout); }

    // The host's first address, as text with the port 80.
    SocketResult GetAddressFromHostName(const CWideString& host, CWideString& address, int& family) const;

    TcpState GetState() const noexcept { return m_state; }
    void GetStateName(TcpState state, CWideString& name) const;
    bool ChangeState(TcpState target) noexcept;
    void GotoError() noexcept;

    bool IsConnected() const noexcept { return Decide(&CTcpCore::IsConnectedHook); }
    bool CanRecvData() const noexcept { return Decide(&CTcpCore::CanRecvDataHook); }
    bool CanSendData() const noexcept { return Decide(&CTcpCore::CanSendDataHook); }

protected:
    // A hook that gives true has decided, and its last argument holds the answer.
    virtual bool GetStateNameHook(TcpState, CWideString&) const { return false; }
    virtual bool CanChangeStateHook(TcpState, bool&) const noexcept { return false; }
    virtual void OnErrorHook() noexcept {}
    virtual bool IsConnectedHook(bool& connected) const noexcept { return connected = false; }
    virtual bool CanRecvDataHook(bool&) const noexcept { return false; }
    virtual bool CanSendDataHook(bool&) const noexcept { return false; }

    bool IsInitialized() const noexcept { return m_initialized; }

    // A derived class's Finalize: closes the socket, logging under that class's name.
    void FinalizeAs(const wchar_t* className) noexcept;

    // Logs a failure, with this object and the result as the format's arguments, and gives the result.
    SocketResult Report(const wchar_t* format, SocketResult result) const noexcept;
    // The same for a failure that ends the connection.
    SocketResult Abort(const wchar_t* format, SocketResult result) noexcept;

private:
    enum class Direction { Send, Receive };

    bool Decide(bool (CTcpCore::*hook)(bool&) const noexcept) const noexcept;
    SocketResult ConnectToHost(const CWideString& host, uint16_t port, uint32_t timeout);
    SocketResult ConnectToAddress(const SOCKADDR_INET& address, int size, uint32_t timeout) noexcept;
    SocketResult AwaitConnection(WSAEVENT event, uint32_t timeout) noexcept;
    SocketResult SendSome(std::span<const uint8_t>& bytes) noexcept;
    SocketResult SelectWait(Direction direction, uint32_t timeout) const noexcept;

    TcpState m_state = TcpState::Started;
    bool m_initialized = false;
    ManagedSocket m_socket;
    uint32_t m_sendTimeout = 0;
    uint32_t m_receiveTimeout = 0;
    std::optional<Deadline> m_receiveDeadline;
};

}  // namespace zorsc::netcore
