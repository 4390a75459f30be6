#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>

#include <optional>
#include <string>

#include "base/unique.h"

namespace zorsc {

// One use of the socket library, version 2.0.
class WinsockScope {
public:
    WinsockScope() noexcept {
        WSADATA data;
        m_started = WSAStartup(MAKEWORD(2, 0), &data) == 0;
    }
    WinsockScope(const WinsockScope&) = delete;
    WinsockScope& operator=(const WinsockScope&) = delete;
    ~WinsockScope() {
        const KeepLastError keep;
        if (m_started) WSACleanup();
    }

    explicit operator bool() const noexcept { return m_started; }

private:
    bool m_started;
};

struct SocketTraits {
    using Value = SOCKET;
    static SOCKET None() noexcept { return INVALID_SOCKET; }
    static void Close(SOCKET socket) noexcept { closesocket(socket); }
};
using UniqueSocket = Unique<SocketTraits>;

struct AddrInfoTraits : NullIsNone<ADDRINFOA*> {
    static void Close(ADDRINFOA* list) noexcept { freeaddrinfo(list); }
};
using UniqueAddrInfo = Unique<AddrInfoTraits>;

struct AddrInfoWTraits : NullIsNone<ADDRINFOW*> {
    static void Close(ADDRINFOW* list) noexcept { FreeAddrInfoW(list); }
};
using UniqueAddrInfoW = Unique<AddrInfoWTraits>;

inline std::optional<std::wstring> AddressToText(sockaddr* address, size_t size) {
    constexpr DWORD kMaxTextLength = 256;

    wchar_t text[kMaxTextLength] = {};
    DWORD length = kMaxTextLength;
    if (WSAAddressToStringW(address, static_cast<DWORD>(size), nullptr, text, &length) != 0) return std::nullopt;
    return text;
}

// The first address of a host name or address, as numeric text. Starts the socket library for as long as it takes.
inline std::optional<std::wstring> ResolveToNumericHost(const std::wstring& host) {
    // An empty name would resolve to this computer.
    if (host.empty()) return std::nullopt;
    const WinsockScope winsock;
    if (!winsock) return std::nullopt;

    ADDRINFOW hints = {};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    UniqueAddrInfoW found;
    if (GetAddrInfoW(host.c_str(), nullptr, &hints, found.put()) != 0 || !found) return std::nullopt;
    return AddressToText(found->ai_addr, found->ai_addrlen);
}

}  // namespace zorsc
