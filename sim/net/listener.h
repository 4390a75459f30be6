#pragma once

#include <functional>
#include <list>
#include <mutex>
#include <set>
#include <thread>

#include "base/winsock.h"

namespace sim {

// Listens on a free loopback port and serves any number of connections at once. Its threads are used again, so a
// connection seldom waits for one to start.
class Listener {
public:
    using Serve = std::function<void(SOCKET connection)>;

    Listener(int family, Serve serve);
    ~Listener();

    // False on a machine without this family's loopback address.
    explicit operator bool() const { return static_cast<bool>(m_socket); }

    const sockaddr* Address() const { return reinterpret_cast<const sockaddr*>(&m_address); }
    int AddressSize() const { return m_addressSize; }
    uint16_t Port() const { return ntohs(m_address.Ipv4.sin_port); }

private:
    void AddThread();
    void Work(SOCKET listening);
    bool Enter(SOCKET connection);
    void Leave(SOCKET connection);

    const zorsc::WinsockScope m_winsock;
    const Serve m_serve;
    zorsc::UniqueSocket m_socket;
    SOCKADDR_INET m_address = {};
    int m_addressSize = 0;

    std::mutex m_mutex;
    bool m_stopping = false;
    std::set<SOCKET> m_connections;
    std::list<std::thread> m_threads;
};

}  // namespace sim
