/*
 * Plays a printer on the network by leading the library's connections to local listeners. Hooks on
 * connect, closesocket and WSARecv choose the destination, pass on answers and report resets at
 * the library's end, while ServeHttp and ServeRaw run on listener threads and hand the data to the
 * Printer. The library's own port number names a connection on both sides and is the key to
 * m_answers and m_resetPorts. Both sides share this state under m_mutex, and waits on m_changed
 * follow its progress.
 */
#include "sim/net/network_printer.h"

#include <algorithm>

#include "base/guard.h"
#include "base/scope_exit.h"

namespace sim {
namespace {

constexpr uint16_t kHttpPort = 80;
constexpr uint16_t kRawPort = 9100;
constexpr int kOk = 200;
constexpr int kNoContent = 204;
constexpr int kNotFound = 404;
// Bounds the waits for the library, so that one that stalls cannot hold them up for good.
constexpr std::chrono::seconds kPatience{10};

// The length counts its own two bytes.
std::string WithLength(const std::string& deviceId) {
    // The high byte goes first: an ID of 300 characters has length 302, sent as the bytes 1 and
    // 46.
    const size_t length = deviceId.size() + 2;
    return std::string{static_cast<char>(HIBYTE(length)), static_cast<char>(LOBYTE(length))} + deviceId;
}

// The port at one end of a connection: pass getsockname or getpeername.
uint16_t PortOf(SOCKET socket, decltype(&getsockname) query) {
    // IPv4 and IPv6 addresses keep the port in the same place. It stays in network byte order,
    // which does for a key, and is 0 when the query fails.
    SOCKADDR_INET address = {};
    int size = sizeof address;
    query(socket, reinterpret_cast<sockaddr*>(&address), &size);
    return address.Ipv4.sin_port;
}

}  // namespace

NetworkPrinter::NetworkPrinter(Printer& printer) : m_printer(printer) {
    m_hooks = {
        SIM_WRAP(connect,
                 [this](auto next, SOCKET socket, const sockaddr* address, int size) {
                     const sockaddr* target = Route(address, size);
                     // The caller's size still fits, because Route picks a listener of the same
                     // address family.
                     if (target) return next(socket, target, size);
                     WSASetLastError(WSAECONNREFUSED);
                     return SOCKET_ERROR;
                 }),
        // So that the answer that a connection holds is there for the next one as soon as the library lets it go.
        SIM_WRAP(closesocket,
                 [this](auto next, SOCKET socket) {
                     // The port has to be read before the socket closes, for afterwards it has no
                     // address.
                     const uint16_t port = PortOf(socket, getsockname);
                     Change([&] { HandOn(port); });
                     return next(socket);
                 }),
        SIM_WRAP(WSARecv,
                 [this](auto next, SOCKET socket, WSABUF* buffers, DWORD count, DWORD* received, auto... rest) {
                     // Only receives that complete at once and report a count are looked at; a
                     // pending or failed one passes through unchanged.
                     const int result = next(socket, buffers, count, received, rest...);
                     return result == 0 && received ? AfterReceive(socket, *received) : result;
                 }),
    };
}

NetworkPrinter::~NetworkPrinter() {
    // Serving, SendInPieces, Hold and Trickle watch this flag while they wait, so their threads
    // can finish before the listeners join them.
    Change([&] { m_stopping = true; });
}

void NetworkPrinter::ReplyNext(Script script) {
    Change([&] { m_nextScripts.push_back(std::move(script)); });
}

void NetworkPrinter::ReplyAlways(Script script) {
    Change([&] { m_script = std::move(script); });
}

void NetworkPrinter::HandAnswersToAnyConnection() {
    Change([&] { m_handsOn = true; });
}

void NetworkPrinter::RefuseConnections(bool refuse) {
    Change([&] { m_refusing = refuse; });
}

void NetworkPrinter::CloseIdleConnectionsAfter(std::optional<std::chrono::milliseconds> limit, std::string farewell) {
    Change([&] {
        m_idleLimit = limit;
        m_farewell = std::move(farewell);
    });
}

void NetworkPrinter::DropRequestsAfterIdle(std::optional<Drop> drop) {
    Change([&] { m_drop = drop; });
}

void NetworkPrinter::TimeIdlenessOn(const Clock& clock) {
    // Only the address is kept, so the clock must outlive the connections that use it.
    Change([&] { m_idleClock = &clock; });
}

void NetworkPrinter::StopReading() {
    Change([&] { m_reading = false; });
}

void NetworkPrinter::StopRecording() {
    Change([&] { m_recording = false; });
}

std::vector<std::wstring> NetworkPrinter::Destinations() const {
    // A copy is made under the lock, since other threads may be adding entries. The two functions
    // below do the same.
    const std::lock_guard lock(m_mutex);
    return m_destinations;
}

std::vector<HttpRequest> NetworkPrinter::Requests() const {
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<std::string> NetworkPrinter::RawJobs() const {
    const std::lock_guard lock(m_mutex);
    return m_rawJobs;
}

bool NetworkPrinter::AwaitReplied() const {
    std::unique_lock lock(m_mutex);
    // A request counts from when it has been read until its reply is sent or given up. With none
    // open this is true at once; false means that the time ran out.
    return m_changed.wait_for(lock, kPatience, [&] { return m_unreplied == 0; });
}

bool NetworkPrinter::AwaitIdle() const {
    std::unique_lock lock(m_mutex);
    // Route counts a connection before connect runs, so one that no thread has picked up yet is
    // waited for too.
    return m_changed.wait_for(lock, kPatience, [&] { return m_ended >= m_connected; });
}

// Where a connection really goes; null when it is refused.
const sockaddr* NetworkPrinter::Route(const sockaddr* address, int size) {
    // The port lies at the same offset for both families, so this cast serves IPv6 as well.
    // Connections to other ports go where they were meant to.
    const uint16_t port = ntohs(reinterpret_cast<const sockaddr_in*>(address)->sin_port);
    if (port != kHttpPort && port != kRawPort) return address;
    const bool v4 = address->sa_family == AF_INET;
    const Listener& listener = port == kHttpPort ? (v4 ? m_http4 : m_http6) : (v4 ? m_raw4 : m_raw6);

    const std::lock_guard lock(m_mutex);
    if (m_recording) {
        // This runs inside a Windows call, from which no exception may come.
        zorsc::Guarded(false, [&] {
            m_destinations.push_back(zorsc::AddressToText(const_cast<sockaddr*>(address), size).value_or(L""));
            return true;
        });
    }
    // The destination is noted above even when the connection is then refused. A listener tests
    // false where its loopback address is missing.
    if (m_refusing || !listener) return nullptr;
    ++m_connected;
    return listener.Address();
}

// Wine ends every connection gracefully, whatever the linger option says, so a reset is made at the library's end.
int NetworkPrinter::AfterReceive(SOCKET socket, size_t count) {
    // SendInPieces waits for this count to rise before it sends its next piece.
    Change([&] { m_bytesTaken += count; });
    const std::lock_guard lock(m_mutex);
    // A reset is reported only where the stream ends, so the library first gets all the bytes that
    // were sent. Erasing the port makes it happen once.
    if (count > 0 || m_resetPorts.erase(PortOf(socket, getsockname)) == 0) return 0;
    WSASetLastError(WSAECONNRESET);
    return SOCKET_ERROR;
}

Listener::Serve NetworkPrinter::Serving(void (NetworkPrinter::*serve)(SOCKET)) {
    return [this, serve](SOCKET socket) {
        // Runs on each way out, so AwaitIdle also counts connections that are given up because the
        // printer stops.
        const zorsc::ScopeExit ended([&] { Change([&] { ++m_ended; }); });
        {
            std::unique_lock lock(m_mutex);
            // After StopReading a new connection is accepted but nothing reads from it, so the
            // library's sends fill up the buffers and then stall.
            m_changed.wait(lock, [&] { return m_reading || m_stopping; });
            if (m_stopping) return;
        }
        (this->*serve)(socket);
    };
}

void NetworkPrinter::ServeRaw(SOCKET socket) {
    std::string job;
    // A raw job has no framing: it ends when the library ends the connection.
    for (std::string more = ReceiveSome(socket); !more.empty(); more = ReceiveSome(socket)) job += more;
    m_printer.Receive(job);

    const std::lock_guard lock(m_mutex);
    if (m_recording) {
        m_rawJobs.push_back(std::move(job));
    } else {
        m_printer.ForgetReceived();
    }
}

void NetworkPrinter::ServeHttp(SOCKET socket) {
    // This is the library's port, seen from the printer's end.
    const uint16_t port = PortOf(socket, getpeername);
    HttpReader reader(socket);
    std::string heldBack;
    std::optional<std::chrono::milliseconds> idleLimit;
    std::string farewell;
    std::optional<Drop> drop;
    const Clock* clock = nullptr;
    {
        // The settings are copied once, so a later change affects only connections that begin
        // after it.
        const std::lock_guard lock(m_mutex);
        // The entry is made even when no answer was left over. It is then empty, and a fetch gets
        // 204 rather than 404.
        if (m_handsOn) m_answers[port] = std::exchange(m_answerLeft, {});
        idleLimit = m_idleLimit;
        farewell = m_farewell;
        drop = m_drop;
        clock = m_idleClock;
    }
    // The closesocket hook may have done this already; HandOn then finds no entry and does
    // nothing.
    const zorsc::ScopeExit leave([&] { Change([&] { HandOn(port); }); });

    const auto idleClock = [clock] {
        using namespace std::chrono;
        return clock ? milliseconds(clock->Skipped())
                     : duration_cast<milliseconds>(steady_clock::now().time_since_epoch());
    };
    // Idleness is measured anew from the end of each reply, and for the first request from the
    // start of the connection.
    for (auto idleSince = idleClock();; idleSince = idleClock()) {
        // Bytes that the reader holds already would not show on the socket, so the wait is skipped
        // for them.
        if (idleLimit && !reader.HasBytes() && !AwaitRequest(socket, *idleLimit, clock)) {
            SendAll(socket, farewell);
            return;
        }
        const std::optional<HttpRequest> request = reader.Next();
        if (!request) return;
        Change([&] { ++m_unreplied; });
        const zorsc::ScopeExit replied([&] { Change([&] { --m_unreplied; }); });
        // With an idle time of 3000 ms, a request that is complete after 3500 ms is dropped and
        // one after 2000 ms is answered. With carryOut the printer still acts on it and only the
        // reply is lost; otherwise it is just recorded.
        if (drop && idleClock() - idleSince >= drop->idle) {
            drop->carryOut ? static_cast<void>(Answer(*request, port)) : Record(*request);
            if (drop->reset) Change([&] { m_resetPorts.insert(PortOf(socket, getpeername)); });
            return;
        }
        const HttpReply reply = Answer(*request, port);
        const std::string bytes = reply.Bytes();
        // With stopAt at 60, a reply of 100 bytes sends 60 now and keeps 40 in heldBack, which go
        // out before the next reply. The default sends everything.
        const std::string_view now = std::string_view(bytes).substr(0, reply.stopAt);
        // Without a pace or a lateness, the cuts apply to the whole reply.
        const bool paced = reply.pace > reply.pace.zero() || reply.lateBy > reply.lateBy.zero();
        // For 100 bytes paced from 20, the first 20 go through SendInPieces and the other 80
        // through Hold and Trickle. Unpaced, the second part is empty. The limit keeps substr
        // within range.
        const size_t paceFrom = paced ? std::min(reply.paceFrom, now.size()) : now.size();
        if (!SendAll(socket, heldBack) || !SendInPieces(socket, now.substr(0, paceFrom), reply.cuts) ||
            !Hold(reply.lateBy) || !Trickle(socket, now.substr(paceFrom), reply.pace, reply.paceSize)) {
            return;
        }
        heldBack = bytes.substr(now.size());

        // The port is noted before the return that closes the connection, because the library's
        // receive looks it up as soon as it sees the end.
        if (reply.then == HttpReply::Then::Reset) Change([&] { m_resetPorts.insert(PortOf(socket, getpeername)); });
        if (reply.then != HttpReply::Then::Wait) return;
    }
}

HttpReply NetworkPrinter::Answer(const HttpRequest& request, uint16_t port) {
    HttpReply reply;
    // A GET without this header asks for the answer to an earlier POST; one with it gets the
    // device ID.
    const bool fetchesAnswer = request.method == "GET" && request.Header("X-KEMT-Property").empty();
    if (request.method == "POST") {
        std::string answer = m_printer.Receive(request.body);
        // This path has its answer in the reply itself. For other paths it is kept under the
        // connection's port, in place of an older one, until a GET fetches it.
        if (request.path == "/orvia/qv/command1/port2") {
            reply.body = std::move(answer);
        } else {
            Change([&] { m_answers[port] = std::move(answer); });
        }
    } else if (fetchesAnswer) {
        std::unique_lock lock(m_mutex);
        const auto carried = m_answers.find(port);
        const std::optional<std::string> answer =
            carried == m_answers.end() ? std::nullopt : std::optional(carried->second);
        lock.unlock();
        // 404 means that the connection has no entry, 204 that its answer is empty or fetched
        // already, and 200 carries the answer.
        reply = {!answer ? kNotFound : answer->empty() ? kNoContent : kOk, answer.value_or("")};
    } else if (request.method == "GET") {
        reply.body = WithLength(m_printer.DeviceId());
    }

    // The script runs after the usual reply is made and before it is used, so it can change any
    // part of it.
    if (const Script script = Note(request)) script(request, reply);
    if (reply.status == kNoContent) reply.body.clear();
    // The status is tested after the script: if that turned 200 into an error, the answer stays
    // for another try. Otherwise it is emptied but its entry remains, so the next fetch gets 204.
    if (fetchesAnswer && reply.status == kOk) {
        Change([&] {
            if (const auto carried = m_answers.find(port); carried != m_answers.end()) carried->second.clear();
        });
    }
    return reply;
}

// The answer of a connection that has ended goes with it, or to the next one. The caller holds the lock.
void NetworkPrinter::HandOn(uint16_t port) {
    const auto connection = m_answers.find(port);
    if (connection == m_answers.end()) return;
    // An empty answer is not handed on, so it cannot displace one that is still waiting. The entry
    // goes in any case, so that a later connection with the same port starts without it.
    if (m_handsOn && !connection->second.empty()) m_answerLeft = std::move(connection->second);
    m_answers.erase(connection);
}

void NetworkPrinter::Record(const HttpRequest& request) {
    const std::lock_guard lock(m_mutex);
    if (m_recording) {
        m_requests.push_back(request);
    } else {
        m_printer.ForgetReceived();
    }
}

// Records a request, and gives the script for its reply.
NetworkPrinter::Script NetworkPrinter::Note(const HttpRequest& request) {
    // Record takes the lock itself, so it has to run before the lock is taken here.
    Record(request);
    const std::lock_guard lock(m_mutex);

    // Scripts from ReplyNext serve one request each, in order; when they are used up, the one from
    // ReplyAlways applies.
    if (m_nextScripts.empty()) return m_script;
    Script script = std::move(m_nextScripts.front());
    m_nextScripts.pop_front();
    return script;
}

// Whether a request begins, or the connection ends, before it has waited `limit`, on the clock where there is one.
bool NetworkPrinter::AwaitRequest(SOCKET socket, std::chrono::milliseconds limit, const Clock* clock) {
    constexpr std::chrono::milliseconds kPoll{5};

    if (!clock) return AwaitBytes(socket, limit);
    // Time passes only as the clock is skipped forward, so the socket is polled in short real
    // waits between looks at the clock.
    for (const ULONGLONG since = clock->Skipped(); std::chrono::milliseconds(clock->Skipped() - since) < limit;) {
        if (AwaitBytes(socket, kPoll)) return true;
    }
    return false;
}

bool NetworkPrinter::SendInPieces(SOCKET socket, std::string_view bytes, const std::vector<size_t>& cuts) {
    std::unique_lock lock(m_mutex);
    // The count covers all connections of the printer, so only its growth from here on matters.
    // The lock is released while sending, because the library's receives need it to count.
    const size_t takenBefore = m_bytesTaken;
    lock.unlock();

    size_t sent = 0;
    for (const size_t cut : cuts) {
        // Cuts of 10 and 30 in 50 bytes send 10, 20 and 20, with a wait after the first two until
        // 10 and then 30 bytes have been taken. Cuts at or past the end are ignored.
        if (cut >= bytes.size()) break;
        if (!SendAll(socket, bytes.substr(sent, cut - sent))) return false;
        sent = cut;
        lock.lock();
        // When the time runs out, sending simply goes on.
        m_changed.wait_for(lock, kPatience, [&] { return m_bytesTaken >= takenBefore + sent || m_stopping; });
        lock.unlock();
    }
    return SendAll(socket, bytes.substr(sent));
}

// False when the printer stops first.
bool NetworkPrinter::Hold(std::chrono::milliseconds time) {
    std::unique_lock lock(m_mutex);
    // wait_for gives the state of the flag, so running the full time counts as success. A time of
    // zero passes at once.
    return !m_changed.wait_for(lock, time, [&] { return m_stopping; });
}

// Ends early, as a failure, when the library goes away or the printer stops.
bool NetworkPrinter::Trickle(SOCKET socket, std::string_view bytes, std::chrono::milliseconds gap, size_t pieceSize) {
    if (gap <= gap.zero()) return SendAll(socket, bytes);

    // A size of 0 would never move the offset forward.
    pieceSize = std::max<size_t>(pieceSize, 1);
    auto due = std::chrono::steady_clock::now();
    for (size_t offset = 0; offset < bytes.size(); offset += pieceSize) {
        if (!SendAll(socket, bytes.substr(offset, pieceSize))) return false;
        // Each time follows from the one before and not from now: with a gap of 10 ms, pieces are
        // due at 0, 10, 20 and so on, and after a delay they go out without a wait until the
        // schedule is met again.
        due += gap;
        std::unique_lock lock(m_mutex);
        if (m_changed.wait_until(lock, due, [&] { return m_stopping; })) return false;
    }
    return true;
}

}  // namespace sim
