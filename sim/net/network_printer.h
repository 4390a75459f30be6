#pragma once

#include "sim/net/http.h"

#include <condition_variable>
#include <deque>
#include <map>

#include "sim/clock.h"
#include "sim/hook.h"
#include "sim/net/listener.h"
#include "sim/printer.h"

namespace sim {

// A printer on the network: KEMT over HTTP, and raw data. It listens on free loopback ports, to which it carries the
// library's connections to the ports 80 and 9100 of any address. Make it after the library's DLLs have been loaded.
//
// A POST is a command for the printer, and the next GET on the connection that carried it fetches the answer (204 when
// there is none yet); a GET on a connection that has carried no command finds none, and gets 404. A printer may also
// hand an answer to any connection, once the one that carried its command has ended (HandAnswersToAnyConnection).
// A GET with "X-KEMT-Property" fetches the device ID, and on the event path the answer is the POST's own reply.
// What came over a raw connection goes to the printer when the connection ends.
class NetworkPrinter {
public:
    // Changes the honest reply. An answer that is not sent with the status 200 stays for the next GET.
    using Script = std::function<void(const HttpRequest& request, HttpReply& reply)>;

    explicit NetworkPrinter(Printer& printer);
    ~NetworkPrinter();

    bool HasIpv6() const { return m_http6 && m_raw6; }
    uint16_t HttpPort(int family = AF_INET) const { return (family == AF_INET ? m_http4 : m_http6).Port(); }

    // For one request each, in order; an empty script leaves that reply alone. Then the standing script applies again.
    void ReplyNext(Script script);
    void ReplyAlways(Script script);

    // As a printer's idle timer can run out just as a request comes: a request on a connection that has waited this
    // long for it is dropped with the connection, unanswered. It may have been carried out first, and the connection
    // may be closed or reset.
    struct Drop {
        std::chrono::milliseconds idle;
        bool carryOut = false;
        bool reset = false;
    };

    // From the next connection on: the answer of a connection that has ended, or that the library has closed, is
    // fetched by a GET on the next one.
    void HandAnswersToAnyConnection();

    void RefuseConnections(bool refuse);
    // Connections that wait this long for a request are closed, as HTTP allows, after the farewell. None keeps them for
    // ever.
    void CloseIdleConnectionsAfter(std::optional<std::chrono::milliseconds> limit, std::string farewell = {});
    void DropRequestsAfterIdle(std::optional<Drop> drop);
    // From the next connection on, the time that a connection waits for a request is counted on the clock alone, which
    // the library's pauses and the test's Advance move, and which no stall of a busy machine does. The clock must
    // outlive the connections.
    void TimeIdlenessOn(const Clock& clock);
    // Connections made from now on are accepted but never read.
    void StopReading();

    // For long runs: keeps no more records, and has the printer forget its own.
    void StopRecording();

    // Where the library wanted to connect to, such as "192.0.2.7:80" or "[fe80::1%4]:9100".
    std::vector<std::wstring> Destinations() const;
    std::vector<HttpRequest> Requests() const;
    // One entry for each raw connection that has ended.
    std::vector<std::string> RawJobs() const;

    // Waits, for some seconds at most, until the reply to every request that has come has gone out up to its `stopAt`.
    bool AwaitReplied() const;
    // Waits, for some seconds at most, until every connection of the library has ended.
    bool AwaitIdle() const;

private:
    void Change(auto change) {
        const std::lock_guard lock(m_mutex);
        change();
        m_changed.notify_all();
    }

    const sockaddr* Route(const sockaddr* address, int size);
    int AfterReceive(SOCKET socket, size_t count);
    Listener::Serve Serving(void (NetworkPrinter::*serve)(SOCKET));
    void ServeRaw(SOCKET socket);
    void ServeHttp(SOCKET socket);
    HttpReply Answer(const HttpRequest& request, uint16_t port);
    void HandOn(uint16_t port);
    void Record(const HttpRequest& request);
    Script Note(const HttpRequest& request);
    static bool AwaitRequest(SOCKET socket, std::chrono::milliseconds limit, const Clock* clock);
    bool SendInPieces(SOCKET socket, std::string_view bytes, const std::vector<size_t>& cuts);
    bool Hold(std::chrono::milliseconds time);
    bool Trickle(SOCKET socket, std::string_view bytes, std::chrono::milliseconds gap, size_t pieceSize);

    Printer& m_printer;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::deque<Script> m_nextScripts;
    Script m_script;
    bool m_refusing = false;
    std::optional<std::chrono::milliseconds> m_idleLimit;
    std::string m_farewell;
    std::optional<Drop> m_drop;
    const Clock* m_idleClock = nullptr;
    // Of each connection that has carried a command, by the library's port, until a GET fetches it.
    std::map<uint16_t, std::string> m_answers;
    bool m_handsOn = false;    // Answers to any connection.
    std::string m_answerLeft;  // By a connection that ended before its answer was fetched, while answers are handed on.
    size_t m_unreplied = 0;    // Requests whose reply has not gone out up to its stopAt.
    bool m_reading = true;
    bool m_recording = true;
    bool m_stopping = false;
    size_t m_connected = 0;
    size_t m_ended = 0;
    size_t m_bytesTaken = 0;  // By the library, on all its connections.
    std::set<uint16_t> m_resetPorts;
    std::vector<std::wstring> m_destinations;
    std::vector<HttpRequest> m_requests;
    std::vector<std::string> m_rawJobs;

    Listener m_http4{AF_INET, Serving(&NetworkPrinter::ServeHttp)};
    Listener m_http6{AF_INET6, Serving(&NetworkPrinter::ServeHttp)};
    Listener m_raw4{AF_INET, Serving(&NetworkPrinter::ServeRaw)};
    Listener m_raw6{AF_INET6, Serving(&NetworkPrinter::ServeRaw)};
    Hooks m_hooks;
};

}  // namespace sim
