#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/winsock.h"
#include "sim/clock.h"
#include "sim/hook.h"
#include "sim/printer.h"

namespace sim {

// A printer on a WSD port: it answers Resolve, Get and GetPrinterElements on loopback sockets, and its element
// "QVCommand" holds the model's status in "CommandRes". While it lives, the library's discovery datagrams come to it
// and never reach the network. Make it after the library is loaded, and one at a time.
class WsdPrinter {
public:
    enum class Step { Resolve, Metadata, Elements };

    enum class Conduct {
        Honest,
        Absent,        // Ignores Resolve and hangs up on every connection, whatever the step.
        Silent,        // Takes the request and says nothing. So it is too when the model gives no status.
        Nonsense,      // Answers with what is no XML.
        Fault,         // Answers with a SOAP fault.
        TricklesHead,  // Over HTTP: sends a head that never ends, a byte at a time.
        TricklesBody,  // Over HTTP: the same with the body.
        Floods,        // Over HTTP: sends a body that never ends, as fast as it can.
    };

    enum class Quoting { Escaped, CData };

    struct Request {
        Step step;
        std::string head;  // Of HTTP; empty for a datagram.
        std::string envelope;
    };

    // Gives the envelope to answer with, in place of the honest one. What starts with "HTTP/" is the whole reply.
    using Script = std::function<std::string(Step step, std::string honest)>;

    explicit WsdPrinter(Printer& printer);
    ~WsdPrinter();

    // Its endpoint address in both forms: "urn:uuid:...", which must be resolved, and "http://127.0.0.1:port/...".
    std::wstring Endpoint() const;
    std::wstring Url() const;

    // Sets the conduct at one step, and is honest at the others. A reply that is being held back is given up.
    void Behave(Conduct conduct, Step step = Step::Elements);
    void Quote(Quoting quoting) { m_quoting = quoting; }
    void AnswerAlways(Script script);

    // From now on another device shares the network. As one real daemon does, it answers every Resolve with a match
    // for itself, whatever address was asked for, and before the printer; nothing listens where it says it is.
    void AddNeighbour() { m_hasNeighbour = true; }

    // From now on, while the printer keeps the library waiting, the wait passes on the clock instead of in real time.
    // The clock must outlive the printer.
    void SkipWaits(Clock& clock);

    // A repeated datagram is listed once.
    std::vector<Request> Received() const;

private:
    void ServeDiscovery();
    void AnswerAsNeighbour(std::string_view resolve, const sockaddr& to, int toSize) const;
    void ServeHttp();
    void Serve(SOCKET peer);
    void Stall(SOCKET peer, Conduct conduct, unsigned era);
    Conduct ConductAt(Step step) const;
    std::string Answer(const Request& request, Conduct conduct);
    std::string HonestAnswer(const Request& request);
    std::string UrlOf(std::string_view path) const;
    void Record(const Request& request);
    bool IsStalling() const { return m_stalledEra == m_era; }
    void WaitOnClock(Clock& clock, DWORD milliseconds, const std::function<bool(DWORD)>& wait) const;

    Printer& m_printer;
    zorsc::WinsockScope m_winsock;
    zorsc::UniqueSocket m_udp;
    zorsc::UniqueSocket m_listener;
    zorsc::UniqueSocket m_neighbour;

    mutable std::mutex m_mutex;
    Conduct m_conduct = Conduct::Honest;
    Step m_step = Step::Elements;
    Script m_script;
    std::vector<Request> m_received;

    std::atomic<Quoting> m_quoting = Quoting::Escaped;
    std::atomic<unsigned> m_era = 1;  // Moves on with every new request and change of conduct, ending a stall.
    std::atomic<unsigned> m_stalledEra = 0;
    std::atomic<bool> m_hasNeighbour = false;
    std::atomic<bool> m_running = true;

    Hooks m_hooks;
    std::jthread m_discovery;
    std::jthread m_http;
};

}  // namespace sim
