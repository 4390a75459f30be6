#include "sim/wsd/sockets.h"

#include <cstdlib>
#include <stdexcept>

#include "sim/odra.h"

namespace sim::wsd {
namespace {

constexpr int kPollInterval = 5;
constexpr int kPieceSize = 4096;

bool Poll(SOCKET socket, SHORT events) {
    WSAPOLLFD entry = {socket, events, 0};
    return WSAPoll(&entry, 1, kPollInterval) > 0;
}

}  // namespace

zorsc::UniqueSocket OpenOnLoopback(int type) {
    zorsc::UniqueSocket opened(socket(AF_INET, type, 0));
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    u_long nonBlocking = TRUE;
    if (!opened || bind(opened.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ioctlsocket(opened.get(), FIONBIO, &nonBlocking) != 0 ||
        (type == SOCK_STREAM && listen(opened.get(), SOMAXCONN) != 0)) {
        throw std::runtime_error("no loopback socket for the WSD printer");
    }
    return opened;
}

sockaddr_in AddressOf(SOCKET socket) {
    sockaddr_in address = {};
    int size = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    return address;
}

bool IsReadable(SOCKET socket) {
    return Poll(socket, POLLRDNORM);
}

std::optional<HttpRequest> ReceiveRequest(SOCKET peer, const GoOn& goOn) {
    constexpr std::string_view kEndOfHead = "\r\n\r\n";

    std::string bytes;
    while (goOn()) {
        if (!IsReadable(peer)) continue;
        char piece[kPieceSize];
        const int size = recv(peer, piece, kPieceSize, 0);
        if (size <= 0) break;
        bytes.append(piece, size);

        const size_t end = bytes.find(kEndOfHead);
        if (end == bytes.npos) continue;
        HttpRequest request = {bytes.substr(0, end + kEndOfHead.size()), bytes.substr(end + kEndOfHead.size())};
        const std::string length = Between(request.head, "Content-Length:", "\r\n");
        if (request.body.size() >= std::strtoul(length.c_str(), nullptr, 0)) return request;
    }
    return std::nullopt;
}

bool SendAll(SOCKET peer, std::string_view bytes, const GoOn& goOn) {
    while (!bytes.empty() && goOn()) {
        if (!Poll(peer, POLLWRNORM)) continue;
        const int sent = send(peer, bytes.data(), static_cast<int>(bytes.size()), 0);
        if (sent < 0 && WSAGetLastError() != WSAEWOULDBLOCK) break;
        if (sent > 0) bytes.remove_prefix(sent);
    }
    return bytes.empty();
}

std::string HttpReply(std::string_view status, std::string_view body) {
    return std::string("HTTP/1.1 ")
        .append(status)
        .append("\r\nContent-Type: application/soap+xml\r\nConnection: close\r\nContent-Length: ")
        .append(std::to_string(body.size()))
        .append("\r\n\r\n")
        .append(body);
}

}  // namespace sim::wsd
