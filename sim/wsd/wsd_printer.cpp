#include "sim/wsd/wsd_printer.h"

#include <winhttp.h>

#include <algorithm>

#include "sim/wsd/messages.h"
#include "sim/wsd/sockets.h"

namespace sim {
namespace {

constexpr std::string_view kEndpoint = "urn:uuid:6f727669-6100-4000-8000-00000000a100";
constexpr std::string_view kDevicePath = "/wsd/device";
constexpr std::string_view kPrintPath = "/wsd/print?unit=1";
constexpr std::string_view kScanPath = "/wsd/scan";
constexpr std::string_view kNeighbourEndpoint = "urn:uuid:6f727669-6100-4000-8000-00000000b200";
constexpr std::string_view kNeighbourUrl = "http://127.0.0.1:1/wsd/device";

bool IsDiscoveryGroup(const sockaddr_in& address) {
    constexpr u_short kDiscoveryPort = 3702;
    return address.sin_addr.s_addr == inet_addr("239.255.255.250") && address.sin_port == htons(kDiscoveryPort);
}

bool IsPostTo(std::string_view head, std::string_view path) {
    return Between(head, "POST ", " HTTP/1.1\r\n") == path && head.find("application/soap+xml") != head.npos;
}

}  // namespace

WsdPrinter::WsdPrinter(Printer& printer)
    : m_printer(printer),
      m_udp(wsd::OpenOnLoopback(SOCK_DGRAM)),
      m_listener(wsd::OpenOnLoopback(SOCK_STREAM)),
      m_neighbour(wsd::OpenOnLoopback(SOCK_DGRAM)) {
    m_hooks.push_back(
        SIM_WRAP(sendto, [this, here = wsd::AddressOf(m_udp.get())](auto next, SOCKET from, const char* data, int size,
                                                                    int flags, const sockaddr* to, int toSize) {
            const auto& address = *reinterpret_cast<const sockaddr_in*>(to);
            if (IsDiscoveryGroup(address)) {
                ++m_era;
                return next(from, data, size, flags, reinterpret_cast<const sockaddr*>(&here), sizeof here);
            }
            return IN_MULTICAST(ntohl(address.sin_addr.s_addr)) ? size : next(from, data, size, flags, to, toSize);
        }));
    m_hooks.push_back(SIM_WRAP(WinHttpSendRequest, [this](auto next, auto... arguments) {
        ++m_era;
        return next(arguments...);
    }));
    // Windows drops the connection of a request that is closed; Wine goes on reading until the peer hangs up.
    m_hooks.push_back(SIM_WRAP(WinHttpCloseHandle, [this](auto next, HINTERNET handle) {
        ++m_era;
        return next(handle);
    }));
    m_discovery = std::jthread([this] { ServeDiscovery(); });
    m_http = std::jthread([this] { ServeHttp(); });
}

WsdPrinter::~WsdPrinter() {
    m_running = false;
}

std::wstring WsdPrinter::Endpoint() const {
    return {kEndpoint.begin(), kEndpoint.end()};
}

std::wstring WsdPrinter::Url() const {
    const std::string url = UrlOf(kDevicePath);
    return {url.begin(), url.end()};
}

void WsdPrinter::Behave(Conduct conduct, Step step) {
    const std::lock_guard lock(m_mutex);
    m_conduct = conduct;
    m_step = step;
    ++m_era;
}

void WsdPrinter::AnswerAlways(Script script) {
    const std::lock_guard lock(m_mutex);
    m_script = std::move(script);
}

std::vector<WsdPrinter::Request> WsdPrinter::Received() const {
    const std::lock_guard lock(m_mutex);
    return m_received;
}

void WsdPrinter::SkipWaits(Clock& clock) {
    constexpr long kThousand = 1000;

    m_hooks.push_back(SIM_WRAP(WaitForSingleObject, [this, &clock](auto next, HANDLE object, DWORD milliseconds) {
        if (milliseconds == INFINITE) return next(object, milliseconds);
        DWORD result = WAIT_TIMEOUT;
        WaitOnClock(clock, milliseconds, [&](DWORD slice) { return (result = next(object, slice)) != WAIT_TIMEOUT; });
        return result;
    }));
    m_hooks.push_back(SIM_WRAP(
        select, [this, &clock](auto next, int count, fd_set* read, fd_set* write, fd_set* except, auto timeout) {
            if (!timeout || !read || write || except) return next(count, read, write, except, timeout);
            const fd_set wanted = *read;
            int result = 0;
            WaitOnClock(clock, timeout->tv_sec * kThousand + timeout->tv_usec / kThousand, [&](DWORD slice) {
                timeval brief = {0, static_cast<long>(slice) * kThousand};
                *read = wanted;
                return (result = next(count, read, nullptr, nullptr, &brief)) != 0;
            });
            return result;
        }));
}

// Time flies only during a stall, so that a busy machine cannot make an honest step time out.
void WsdPrinter::WaitOnClock(Clock& clock, DWORD milliseconds, const std::function<bool(DWORD)>& wait) const {
    constexpr DWORD kSlice = 2;
    constexpr DWORD kLeap = 500;

    do {
        const DWORD slice = std::min(milliseconds, kSlice);
        if (wait(slice)) return;
        milliseconds -= slice;
        const DWORD leap = IsStalling() ? std::min(milliseconds, kLeap) : 0;
        clock.Advance(leap);
        milliseconds -= leap;
    } while (milliseconds > 0);
}

void WsdPrinter::ServeDiscovery() {
    constexpr int kMaxDatagramSize = 4096;

    while (m_running) {
        if (!wsd::IsReadable(m_udp.get())) continue;
        char datagram[kMaxDatagramSize];
        sockaddr sender = {};
        int senderSize = sizeof sender;
        const int size = recvfrom(m_udp.get(), datagram, kMaxDatagramSize, 0, &sender, &senderSize);
        if (size <= 0) continue;

        const unsigned era = m_era;
        const Request request = {Step::Resolve, "", std::string(datagram, size)};
        Record(request);
        if (m_hasNeighbour) AnswerAsNeighbour(request.envelope, sender, senderSize);
        const Conduct conduct = ConductAt(request.step);
        const std::string answer = Answer(request, conduct);
        if (!answer.empty())
            sendto(m_udp.get(), answer.data(), static_cast<int>(answer.size()), 0, &sender, senderSize);
        if (answer.empty() || conduct != Conduct::Honest) m_stalledEra = era;
    }
}

void WsdPrinter::AnswerAsNeighbour(std::string_view resolve, const sockaddr& to, int toSize) const {
    if (wsd::TextOf(resolve, "Action") != wsd::kResolveAction) return;
    const std::string answer =
        wsd::ResolveMatches(wsd::TextOf(resolve, "MessageID"), kNeighbourEndpoint, kNeighbourUrl);
    sendto(m_neighbour.get(), answer.data(), static_cast<int>(answer.size()), 0, &to, toSize);
}

void WsdPrinter::ServeHttp() {
    while (m_running) {
        if (!wsd::IsReadable(m_listener.get())) continue;
        const zorsc::UniqueSocket peer(accept(m_listener.get(), nullptr, nullptr));
        if (peer) Serve(peer.get());
    }
}

void WsdPrinter::Serve(SOCKET peer) {
    const wsd::GoOn running = [this] { return m_running.load(); };
    const auto http = wsd::ReceiveRequest(peer, running);
    if (!http) return;

    const unsigned era = m_era;
    const Request request = {IsPostTo(http->head, kDevicePath) ? Step::Metadata : Step::Elements, http->head,
                             http->body};
    Record(request);
    const Conduct conduct = ConductAt(request.step);
    if (conduct == Conduct::Absent) return;

    const std::string answer = Answer(request, conduct);
    if (answer.empty()) return Stall(peer, conduct, era);
    const char* status = answer.find("<s:Fault>") == answer.npos ? "200 OK" : "400 Bad Request";
    wsd::SendAll(peer, answer.starts_with("HTTP/") ? answer : wsd::HttpReply(status, answer), running);
}

// Goes on until the peer hangs up or the era ends.
void WsdPrinter::Stall(SOCKET peer, Conduct conduct, unsigned era) {
    constexpr size_t kFloodPieceSize = 65536;

    const wsd::GoOn goOn = [&] { return m_running && m_era == era; };
    std::string_view start;
    if (conduct == Conduct::TricklesHead) start = "HTTP/1.1 200 OK\r\nServer: ";
    if (conduct == Conduct::TricklesBody || conduct == Conduct::Floods) {
        start = "HTTP/1.1 200 OK\r\nContent-Length: 2000000000\r\n\r\n<endless>";
    }
    const std::string piece(conduct == Conduct::Floods ? kFloodPieceSize : start.empty() ? 0 : 1, 'x');

    if (conduct != Conduct::Floods) m_stalledEra = era;
    wsd::SendAll(peer, start, goOn);
    while (goOn() && !wsd::IsReadable(peer) && wsd::SendAll(peer, piece, goOn)) {
    }
}

WsdPrinter::Conduct WsdPrinter::ConductAt(Step step) const {
    const std::lock_guard lock(m_mutex);
    return step == m_step || m_conduct == Conduct::Absent ? m_conduct : Conduct::Honest;
}

// Empty when there is no whole answer to give.
std::string WsdPrinter::Answer(const Request& request, Conduct conduct) {
    if (conduct == Conduct::Nonsense) return "\xFF<<paper & ink>";
    if (conduct == Conduct::Fault) return wsd::Fault(wsd::TextOf(request.envelope, "MessageID"));
    if (conduct != Conduct::Honest) return {};

    std::string honest = HonestAnswer(request);
    std::unique_lock lock(m_mutex);
    const Script script = m_script;
    lock.unlock();
    return script ? script(request.step, std::move(honest)) : honest;
}

std::string WsdPrinter::HonestAnswer(const Request& request) {
    const auto text = [&](std::string_view name) { return wsd::TextOf(request.envelope, name); };
    const std::string id = text("MessageID");

    if (request.step == Step::Resolve) {
        if (text("Action") != wsd::kResolveAction || text("Address") != kEndpoint) return {};
        return wsd::ResolveMatches(id, kEndpoint, UrlOf(kDevicePath));
    }
    if (request.step == Step::Metadata) {
        if (text("Action") != wsd::kGetAction) return wsd::Fault(id);
        return wsd::Metadata(id, UrlOf(kScanPath), UrlOf(kPrintPath));
    }
    if (text("Action") != wsd::kGetPrinterElementsAction || !IsPostTo(request.head, kPrintPath)) return wsd::Fault(id);

    const std::string name = text("Name");
    const std::string localName = name.substr(name.find(':') + 1);
    if (localName != "QVCommand") return wsd::PrinterElements(id, wsd::ElementData(localName, ""));

    const std::string status = m_printer.ReportStatus();
    if (status.empty()) return {};
    const std::string quoted =
        m_quoting == Quoting::CData ? "\n  " + wsd::InCData(status) + "\n" : wsd::Escaped(status);
    return wsd::PrinterElements(id, wsd::ElementData(localName, Element("p:CommandRes", quoted)));
}

std::string WsdPrinter::UrlOf(std::string_view path) const {
    return ("http://127.0.0.1:" + std::to_string(ntohs(wsd::AddressOf(m_listener.get()).sin_port))).append(path);
}

void WsdPrinter::Record(const Request& request) {
    const std::lock_guard lock(m_mutex);
    if (std::ranges::count(m_received, request.envelope, &Request::envelope) == 0) m_received.push_back(request);
}

}  // namespace sim
