#include "cmdmng/wsprint/discovery.h"

#include <algorithm>
#include <span>

#include "base/deadline.h"
#include "base/winsock.h"
#include "cmdmng/wsprint/requests.h"
#include "cmdmng/wsprint/results.h"

namespace zorsc::wsprint {
namespace {

constexpr u_long kDiscoveryGroup = 0xEFFFFFFA;  // 239.255.255.250
constexpr u_short kDiscoveryPort = 3702;
constexpr DWORD kRepeatInterval = 1'000;  // A datagram may be lost.
constexpr size_t kMaxDatagramSize = 65'536;
constexpr size_t kMaxInterfaces = 64;

// The addresses of this computer on networks that carry multicast; failing that, the one that stands for the default.
std::vector<in_addr> MulticastInterfaces(SOCKET socket) {
    std::vector<INTERFACE_INFO> all(kMaxInterfaces);
    DWORD size = 0;
    if (WSAIoctl(socket, SIO_GET_INTERFACE_LIST, nullptr, 0, all.data(),
                 static_cast<DWORD>(std::span(all).size_bytes()), &size, nullptr, nullptr) != 0) {
        size = 0;
    }
    all.resize(size / sizeof(INTERFACE_INFO));

    std::vector<in_addr> usable;
    for (const INTERFACE_INFO& one : all) {
        if ((one.iiFlags & (IFF_UP | IFF_MULTICAST | IFF_LOOPBACK)) != (IFF_UP | IFF_MULTICAST)) continue;
        usable.push_back(one.iiAddress.AddressIn.sin_addr);
    }
    if (usable.empty()) usable.emplace_back();
    return usable;
}

// Left to itself the system sends on one network only, which need not be the printer's.
HRESULT SendOnEveryNetwork(SOCKET socket, std::string_view bytes) {
    sockaddr_in group = {};
    group.sin_family = AF_INET;
    group.sin_addr.s_addr = htonl(kDiscoveryGroup);
    group.sin_port = htons(kDiscoveryPort);

    bool sent = false;
    for (const in_addr& local : MulticastInterfaces(socket)) {
        setsockopt(socket, IPPROTO_IP, IP_MULTICAST_IF, reinterpret_cast<const char*>(&local), sizeof local);
        sent |= sendto(socket, bytes.data(), static_cast<int>(bytes.size()), 0,
                       reinterpret_cast<const sockaddr*>(&group), sizeof group) != SOCKET_ERROR;
    }
    return sent ? S_OK : LastFailure();
}

HRESULT AwaitDatagram(SOCKET socket, DWORD milliseconds) noexcept {
    constexpr long kThousand = 1'000;

    fd_set readable = {1, {socket}};
    const auto wait = static_cast<long>(milliseconds);
    timeval timeout = {wait / kThousand, wait % kThousand * kThousand};
    const int ready = select(0, &readable, nullptr, nullptr, &timeout);
    if (ready == SOCKET_ERROR) return LastFailure();
    return ready == 0 ? kTimedOut : S_OK;
}

// Passes over every datagram that is no match for the endpoint, whoever sent it.
HRESULT AwaitMatch(SOCKET socket, const Request& request, std::wstring_view endpoint, const Deadline& deadline,
                   Urls& device) {
    std::string datagram(kMaxDatagramSize, '\0');
    while (const DWORD remaining = deadline.Remaining()) {
        if (const HRESULT waited = AwaitDatagram(socket, remaining); FAILED(waited)) return waited;
        const int size = recv(socket, datagram.data(), static_cast<int>(datagram.size()), 0);
        if (size <= 0) continue;
        const std::string_view bytes(datagram.data(), static_cast<size_t>(size));
        const HRESULT read = ReadResolveMatches(bytes, request.id, endpoint, device);
        if (SUCCEEDED(read) || read == E_OUTOFMEMORY) return read;
    }
    return kTimedOut;
}

}  // namespace

HRESULT Resolve(std::wstring_view endpoint, const Deadline& call, Urls& device) {
    const Deadline deadline(std::min(kResolveTimeout, call.Remaining()));
    const WinsockScope winsock;
    if (!winsock) return HRESULT_FROM_WIN32(WSASYSNOTREADY);
    const UniqueSocket udp(socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP));
    u_long nonBlocking = TRUE;
    if (!udp || ioctlsocket(udp.get(), FIONBIO, &nonBlocking) != 0) return LastFailure();

    const Request request = MakeResolve(endpoint);
    while (const DWORD remaining = deadline.Remaining()) {
        const Deadline repeat(std::min(remaining, kRepeatInterval));
        if (const HRESULT sent = SendOnEveryNetwork(udp.get(), request.bytes); FAILED(sent)) return sent;
        const HRESULT result = AwaitMatch(udp.get(), request, endpoint, repeat, device);
        if (result != kTimedOut) return result;
    }
    return kTimedOut;
}

}  // namespace zorsc::wsprint
