#pragma once

// Other ways to post a command to the simulated printer on a new connection, and to get its response.

#include <cstdint>
#include <string>

namespace bench {

// Bare sockets, with the threads and hand-offs that the network core is bound to and nothing else.
std::string ExchangeOnBareSockets(uint16_t port, const std::string& command);

std::string ExchangeThroughWinHttp(uint16_t port, const std::string& command);

}  // namespace bench
