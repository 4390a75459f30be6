/*
 * Accepts loopback connections on a pool of threads and runs the given function for each. A thread
 * waits in accept, registers the connection with Enter, serves it and removes it with Leave, then
 * accepts again. The mutex guards the stop flag, the open connections and the threads, and the
 * destructor uses all three to end blocked calls before it joins.
 */
#include "sim/net/listener.h"

#include "base/guard.h"

namespace sim {

Listener::Listener(int family, Serve serve)
    : m_serve(std::move(serve)), m_socket(socket(family, SOCK_STREAM, IPPROTO_TCP)) {
    m_address.si_family = static_cast<ADDRESS_FAMILY>(family);
    if (family == AF_INET) {
        m_address.Ipv4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_addressSize = sizeof m_address.Ipv4;
    } else {
        m_address.Ipv6.sin6_addr = in6addr_loopback;
        m_addressSize = sizeof m_address.Ipv6;
    }

    // The address has port 0, so bind picks a free one and getsockname reads it back. On failure
    // the socket is emptied, no thread starts and the object tests false.
    if (bind(m_socket.get(), Address(), m_addressSize) != 0 || listen(m_socket.get(), SOMAXCONN) != 0 ||
        getsockname(m_socket.get(), reinterpret_cast<sockaddr*>(&m_address), &m_addressSize) != 0) {
        m_socket.reset();
        return;
    }
    // The new thread may reach Enter at once, which reads m_threads.
    const std::lock_guard lock(m_mutex);
    AddThread();
}

Listener::~Listener() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Closing this socket ends the waiting accepts, and the loop below ends reads and writes
        // on open connections.
        m_socket.reset();
        for (const SOCKET connection : m_connections) {
            shutdown(connection, SD_BOTH);
            CancelIoEx(reinterpret_cast<HANDLE>(connection), nullptr);
        }
    }
    // The lock is free again here, since the threads need it in Enter and Leave to finish. None
    // can be added now that m_stopping is set.
    for (std::thread& thread : m_threads) thread.join();
}

void Listener::AddThread() {
    m_threads.emplace_back(&Listener::Work, this, m_socket.get());
}

void Listener::Work(SOCKET listening) {
    for (;;) {
        const zorsc::UniqueSocket connection(accept(listening, nullptr, nullptr));

        // A HeapWatch may refuse one of this thread's allocations; that only ends the connection.
        const bool stopping = zorsc::Guarded(false, [&] {
            if (!Enter(connection.get())) return true;
            const BOOL on = TRUE;
            setsockopt(connection.get(), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
            if (connection) m_serve(connection.get());
            return false;
        });
        if (stopping) return;
        // The connection is taken off the list before it closes, or the destructor could shut down
        // another socket that had been given the same number.
        Leave(connection.get());
    }
}

bool Listener::Enter(SOCKET connection) {
    const std::lock_guard lock(m_mutex);
    if (m_stopping) return false;
    m_connections.insert(connection);
    // When the last free thread becomes busy, another starts to accept: the first connection makes
    // 1 of 1, so a second thread is added.
    if (m_connections.size() == m_threads.size()) AddThread();
    return true;
}

void Listener::Leave(SOCKET connection) {
    const std::lock_guard lock(m_mutex);
    m_connections.erase(connection);
}

}  // namespace sim
