// CTcpCore: from a host's name to a connection.

#include "netcore/tcp/tcp_core.h"

#include "base/scope_exit.h"
#include "netcore/log/logger.h"

namespace zorsc::netcore {
namespace {

struct SocketEventTraits : NullIsNone<WSAEVENT> {
    static void Close(WSAEVENT event) noexcept { WSACloseEvent(event); }
};

const wchar_t* FamilyName(int family) noexcept {
    return family == AF_INET ? L"AF_INET" : family == AF_INET6 ? L"AF_INET6" : L"OTHER";
}

}  // namespace

SocketResult CTcpCore::GetAddressFromHostName(const CWideString& host, CWideString& address, int& family) const {
    CLogger::WriteInfo(L"CTcpCore[ %ld ]::GetAddressFromHostName() started. hostName=[ %s ]", this, host);
    address.Clear();
    if (host.GetLength() == 0) {
        return Report(L"CTcpCore[ %ld ]::GetAddressFromHostName() end. Error=[ %s ]", &kInvalidArguments);
    }

    ADDRINFOW hints = {};
    hints.ai_flags = AI_CANONNAME;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    UniqueAddrInfoW found;
    if (const int error = GetAddrInfoW(host.GetString(), L"http", &hints, found.put())) {
        return Report(L"CTcpCore[ %ld ]::GetAddressFromHostName() end. GetAddrInfoW() Failed. Error=[ %s ]",
                      CSocketResult::FromWinsockError(error));
    }

    const std::optional<std::wstring> text = AddressToText(found->ai_addr, found->ai_addrlen);
    if (!text) {
        return Report(L"CTcpCore[ %ld ]::GetAddressFromHostName() end. WSAAddressToStringW() Failed. Error=[ %s ]",
                      LastSocketError());
    }
    address = *text;
    family = found->ai_family;
    CLogger::WriteInfo(L"CTcpCore[ %ld ]::GetAddressFromHostName() end. output=[ %s ] addressFamily=[ %s ]", this,
                       address, [&] { return FamilyName(family); });
    return &kOk;
}

SocketResult CTcpCore::Connect(const CWideString& host, uint16_t port, uint32_t timeout) {
    CLogger::WriteInfo(L"CTcpCore[ %ld ]::Connect() started. hostName=[ %s ] destinationPort=[ %d ]", this, host, port);
    const SocketResult result = ConnectToHost(host, port, timeout);
    CLogger::WriteInfo(L"CTcpCore[ %ld ]::Connect() end. error=[ %s ]", this, result);
    return result;
}

SocketResult CTcpCore::ConnectToHost(const CWideString& host, uint16_t port, uint32_t timeout) {
    if (!m_initialized) return &kNotInitialized;
    if (!ChangeState(TcpState::Connecting)) return &kInvalidOperation;

    CWideString text;
    int family = AF_UNSPEC;
    if (GetAddressFromHostName(host, text, family)->IsError()) return &kHostNotFound;
    if (family != AF_INET && family != AF_INET6) return &kAddressIsInvalid;

    SOCKADDR_INET address = {};
    int size = family == AF_INET ? sizeof address.Ipv4 : sizeof address.Ipv6;
    if (WSAStringToAddressW(const_cast<wchar_t*>(text.GetString()), family, nullptr,
                            reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return Abort(L"CTcpCore[ %ld ]::Connect() end. WSAStringToAddressW() failed.", LastSocketError());
    }
    (family == AF_INET ? address.Ipv4.sin_port : address.Ipv6.sin6_port) = htons(port);
    return ConnectToAddress(address, size, timeout);
}

SocketResult CTcpCore::ConnectToAddress(const SOCKADDR_INET& address, int size, uint32_t timeout) noexcept {
    const Unique<SocketEventTraits> event(WSACreateEvent());
    if (!event) return Abort(L"CTcpCore[ %ld ]::Connect() end. ::WSACreateEvent() failed.", &kNg);

    // This makes the socket non-blocking, and so it stays: select does all the waiting, and no send can outlast it.
    if (WSAEventSelect(m_socket.get(), event.get(), FD_CONNECT) != 0) {
        return Abort(L"CTcpCore[ %ld ]::Connect() end. ::WSAEventSelect() failed.", LastSocketError());
    }
    const ScopeExit deselect([&] {
        if (m_socket) WSAEventSelect(m_socket.get(), nullptr, 0);
    });

    if (connect(m_socket.get(), reinterpret_cast<const sockaddr*>(&address), size) != 0 &&
        WSAGetLastError() != WSAEWOULDBLOCK) {
        return Abort(L"CTcpCore[ %ld ]::Connect() end. connect() failed. ", LastSocketError());
    }
    return AwaitConnection(event.get(), timeout);
}

SocketResult CTcpCore::AwaitConnection(WSAEVENT event, uint32_t timeout) noexcept {
    const DWORD waited = WSAWaitForMultipleEvents(1, &event, TRUE, timeout, FALSE);
    if (waited == WSA_WAIT_TIMEOUT) return &kTimeout;
    if (waited != WSA_WAIT_EVENT_0) {
        return Abort(L"CTcpCore[ %ld ]::Connect() end. WSAWaitForMultipleEvents() failed.", LastSocketError());
    }

    WSANETWORKEVENTS events = {};
    if (WSAEnumNetworkEvents(m_socket.get(), event, &events) != 0) {
        return Abort(L"CTcpCore[ %ld ]::Connect() end. WSAEnumNetworkEvents() failed.", LastSocketError());
    }
    if (!(events.lNetworkEvents & FD_CONNECT)) {
        return Abort(L"CTcpCore[ %ld ]::Connect() end. !(nwEvents.lNetworkEvents & FD_CONNECT).", &kNg);
    }
    if (const int error = events.iErrorCode[FD_CONNECT_BIT]) {
        return Abort(L"CTcpCore[ %ld ]::Connect() end. nwEvents.iErrorCode[FD_CONNECT_BIT] failed.",
                     CSocketResult::FromWinsockError(error));
    }

    if (ChangeState(TcpState::Connected)) return &kOk;
    GotoError();
    return &kInvalidOperation;
}

}  // namespace zorsc::netcore
