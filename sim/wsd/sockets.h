#pragma once

// Loopback sockets and just enough HTTP for a device's thread. No wait outlasts the condition that it is given.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/winsock.h"

namespace sim::wsd {

using GoOn = std::function<bool()>;

struct HttpRequest {
    std::string head;
    std::string body;
};

// A non-blocking socket on a free port; a stream socket listens. Throws when there is none to be had.
zorsc::UniqueSocket OpenOnLoopback(int type);
sockaddr_in AddressOf(SOCKET socket);

// Waits a few milliseconds at most.
bool IsReadable(SOCKET socket);

std::optional<HttpRequest> ReceiveRequest(SOCKET peer, const GoOn& goOn);
bool SendAll(SOCKET peer, std::string_view bytes, const GoOn& goOn);

// `status` is the code with its phrase, and may go on with further header lines.
std::string HttpReply(std::string_view status, std::string_view body);

}  // namespace sim::wsd
