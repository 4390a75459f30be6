#include <process.h>

#include <functional>

#include "base/handle.h"
#include "base/winsock.h"
#include "bench/rivals.h"

namespace bench {
namespace {

constexpr char kRequestStart[] = " /orvia/qv/command2/port1 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: Keep-Alive\r\n";
constexpr char kRequestEnd[] = "X-KEMT-Version: 1.0\r\n\r\n";

// A thread that runs one task at a time while its caller waits.
class Worker {
public:
    ~Worker() {
        m_task = nullptr;
        SetEvent(m_posted.get());
        WaitForSingleObject(m_thread.get(), INFINITE);
    }

    void Run(std::function<void()> task) {
        m_task = std::move(task);
        SetEvent(m_posted.get());
        WaitForSingleObject(m_done.get(), INFINITE);
    }

private:
    static unsigned Serve(void* self) {
        auto& worker = *static_cast<Worker*>(self);
        while (WaitForSingleObject(worker.m_posted.get(), INFINITE) == WAIT_OBJECT_0 && worker.m_task) {
            worker.m_task();
            SetEvent(worker.m_done.get());
        }
        return 0;
    }

    std::function<void()> m_task;
    zorsc::UniqueHandle m_posted{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    zorsc::UniqueHandle m_done{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    zorsc::UniqueHandle m_thread{reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, Serve, this, 0, nullptr))};
};

// Gives the body of the reply.
std::string Request(SOCKET socket, const std::string& request) {
    constexpr std::string_view kHeadEnd = "\r\n\r\n";
    constexpr std::string_view kLength = "Content-Length: ";
    constexpr int kReceiveSize = 8192;

    send(socket, request.data(), static_cast<int>(request.size()), 0);
    std::string reply;
    char piece[kReceiveSize];
    for (int count = 0; (count = recv(socket, piece, kReceiveSize, 0)) > 0;) {
        const size_t headEnd = reply.append(piece, count).find(kHeadEnd);
        if (headEnd == reply.npos) continue;
        const size_t length = std::stoul(reply.substr(reply.find(kLength) + kLength.size()));
        if (reply.size() >= headEnd + kHeadEnd.size() + length) return reply.substr(headEnd + kHeadEnd.size());
    }
    return {};
}

}  // namespace

std::string ExchangeOnBareSockets(uint16_t port, const std::string& command) {
    constexpr int kSetters = 3;  // The interface, the address and the path.

    std::optional<zorsc::WinsockScope> winsock;
    zorsc::UniqueSocket connection;
    std::string response;

    Worker socketThread;
    socketThread.Run([&] { winsock.emplace(); });
    {
        Worker taskThread;
        for (int setter = 0; setter < kSetters; ++setter) taskThread.Run([] {});
        taskThread.Run([&] {
            socketThread.Run([&] { connection.reset(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)); });
            sockaddr_in address = {};
            address.sin_family = AF_INET;
            address.sin_port = htons(port);
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (connect(connection.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
            Request(connection.get(), std::string("POST") + kRequestStart +
                                          "Content-Type: application/octet-stream\r\nContent-Length: " +
                                          std::to_string(command.size()) + "\r\n" + kRequestEnd + command);
        });
        taskThread.Run([&] { response = Request(connection.get(), std::string("GET") + kRequestStart + kRequestEnd); });
    }
    socketThread.Run([&] { connection.reset(); });
    socketThread.Run([&] { winsock.reset(); });
    return response;
}

}  // namespace bench
