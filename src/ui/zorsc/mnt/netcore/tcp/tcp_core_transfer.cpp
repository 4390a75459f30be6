// CTcpCore: sending and receiving.

#include "netcore/tcp/tcp_core.h"

#include "netcore/log/logger.h"

namespace zorsc::netcore {

SocketResult CTcpCore::Send(const CByteBuffer& bytes) noexcept {
    CLogger::WriteInfo(L"CTcpCore[ %ld ]::Send() started. ", this);
    if (!m_initialized) return &kNotInitialized;
    if (!CanSendData()) return Report(L"CTcpCore[ %ld ]::Send() end. error=[ %s ]", &kInvalidOperation);

    for (std::span<const uint8_t> unsent = bytes.Used(); !unsent.empty();) {
        const SocketResult result = SendSome(unsent);
        if (!result->IsError()) continue;
        if (m_socket && unsent.size() < bytes.GetSize()) GotoError();
        return result;
    }
    CLogger::WriteInfo(L"CTcpCore[ %ld ]::Send() end. ", this);
    return &kOk;
}

// Takes what it has sent off the front of `bytes`.
SocketResult CTcpCore::SendSome(std::span<const uint8_t>& bytes) noexcept {
    // Windows accepts one buffer of any size whether or not the peer reads, which would hide a stalled printer.
    constexpr size_t kMaxSendSize = size_t{64} * 1024;

    if (const SocketResult ready = SelectWaitSend(m_sendTimeout); ready->IsError()) {
        return Report(L"CTcpCore[ %ld ]::Send() end. SelectWaitSend() failed. error=[ %s ]", ready);
    }

    WSABUF piece = {static_cast<ULONG>(std::min(bytes.size(), kMaxSendSize)),
                    const_cast<char*>(reinterpret_cast<const char*>(bytes.data()))};
    DWORD sent = 0;
    const bool failed = WSASend(m_socket.get(), &piece, 1, &sent, 0, nullptr, nullptr) != 0;
    if (failed && WSAGetLastError() != WSAEWOULDBLOCK) {
        return Abort(L"CTcpCore[ %ld ]::Send() end. WSASend() failed. error=[ %s ]", LastSocketError());
    }
    if (failed || sent == 0) return Report(L"CTcpCore[ %ld ]::Send() end. WSASend() WOULD BLOCK", &kWouldBlock);
    bytes = bytes.subspan(sent);
    return &kOk;
}

SocketResult CTcpCore::Recv(CByteBuffer& bytes) noexcept {
    CLogger::WriteInfo(L"CTcpCore[ %ld ]::Recv() started.", this);
    if (!m_initialized) return Report(L"CTcpCore[ %ld ]::Recv() end. error=[ %s ]", &kNotInitialized);
    if (!CanRecvData()) return Report(L"CTcpCore[ %ld ]::Recv() end. CanRecvData ng. error=[ %s ]", &kInvalidOperation);
    // Past the deadline not even a poll is made: a peer that keeps a few bytes waiting would otherwise go on for ever.
    const std::optional<uint32_t> wait =
        m_receiveDeadline ? m_receiveDeadline->Limit(m_receiveTimeout) : m_receiveTimeout;
    if (const SocketResult ready = wait ? SelectWaitRecv(*wait) : &kTimeout; ready->IsError()) {
        return Report(L"CTcpCore[ %ld ]::Recv() end. WaitRecv() failed. error=[ %s ]", ready);
    }

    bytes.Clear();
    WSABUF room = {bytes.GetCapacity(), reinterpret_cast<char*>(bytes.GetData())};
    DWORD received = 0;
    DWORD flags = 0;
    if (WSARecv(m_socket.get(), &room, 1, &received, &flags, nullptr, nullptr) != 0) {
        return Abort(L"CTcpCore[ %ld ]::Recv() WSARecv() error. error=[ %s ]", LastSocketError());
    }
    bytes.WriteAt(0, room.buf, received);  // They are in place already; this counts them as used.
    CLogger::WriteInfo(L"CTcpCore[ %ld ]::Recv() end.", this);
    return &kOk;
}

SocketResult CTcpCore::RecvWaiting(std::span<uint8_t> room, uint32_t& received) noexcept {
    received = 0;
    if (!m_socket) return &kNotConnected;

    // The socket does not block, so this answers at once.
    WSABUF buffer = {static_cast<ULONG>(room.size()), reinterpret_cast<char*>(room.data())};
    DWORD count = 0;
    DWORD flags = 0;
    if (WSARecv(m_socket.get(), &buffer, 1, &count, &flags, nullptr, nullptr) != 0) {
        return WSAGetLastError() == WSAEWOULDBLOCK ? &kOk : LastSocketError();
    }
    if (count == 0) return &kDisconnected;
    received = count;
    return &kOk;
}

SocketResult CTcpCore::SelectWait(Direction direction, uint32_t timeout) const noexcept {
    constexpr uint32_t kMillisecondsPerSecond = 1000;
    constexpr long kMicrosecondsPerMillisecond = 1000;

    const bool sending = direction == Direction::Send;
    const wchar_t* operation = sending ? L"SelectWaitSend" : L"SelectWaitRecv";
    CLogger::WriteInfo(L"CTcpCore[ %ld ]::%s() started.", this, operation);

    fd_set sockets = {1, {m_socket.get()}};
    timeval limit = {static_cast<long>(timeout / kMillisecondsPerSecond),
                     static_cast<long>(timeout % kMillisecondsPerSecond) * kMicrosecondsPerMillisecond};
    const int ready = select(0, sending ? nullptr : &sockets, sending ? &sockets : nullptr, nullptr, &limit);
    if (ready > 0) {
        CLogger::WriteInfo(L"CTcpCore[ %ld ]::%s() end.", this, operation);
        return &kOk;
    }
    const SocketResult failure = ready == 0 ? &kTimeout : LastSocketError();
    CLogger::WriteError(L"CTcpCore[ %ld ]::%s() end. error=[ %s ]", this, operation, failure);
    return failure;
}

}  // namespace zorsc::netcore
