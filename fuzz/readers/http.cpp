// The HTTP head parser, the framing of a response, the chunk decoder and the tail reader. An input is all that a
// connection brings: it is read once as one receive and once cut at random places, and both readings must agree.

#include "netcore/http/http_core.h"

#include "fuzz/readers/guarded_heap.h"
#include "fuzz/readers/random.h"
#include "fuzz/readers/target.h"
#include "fuzz/require.h"
#include "netcore/http/chunk_decoder.h"
#include "netcore/http/response_framing.h"
#include "netcore/http/tail_reader.h"
#include "sim/net/http.h"
#include "sim/printer.h"

namespace fuzz {
namespace {

using namespace zorsc::netcore;
using Progress = HeadParser::Progress;

// Hands out the input in receives, each of which ends at a guard page.
class Connection {
public:
    Connection(std::string_view input, bool cuts) : m_rest(input), m_random(input), m_cuts(cuts) {}

    // Empty at the end. It lasts until the next receive.
    std::string_view Receive() {
        const size_t size = m_cuts ? m_random.Length(m_rest.size()) : m_rest.size();
        m_received = GuardedCopy(m_rest.substr(0, size));
        m_rest.remove_prefix(m_received.View().size());
        return m_received.View();
    }

    // Has the end of the last receive come again.
    void PutBack(size_t count) { m_rest = {m_rest.data() - count, m_rest.size() + count}; }

private:
    std::string_view m_rest;
    Random m_random;
    bool m_cuts;
    GuardedCopy m_received{""};
};

struct Reading {
    Progress progress = Progress::Incomplete;
    std::string head;
    std::string body;
    ChunkDecoder::Fault fault = ChunkDecoder::Fault::None;
    bool ended = false;
    bool tailEnded = false;

    bool operator==(const Reading&) const = default;
};

void ReadHead(Connection& connection, HeadParser& parser, Reading& reading) {
    constexpr std::string_view kHeadEnd = "\r\n\r\n";

    std::string_view received;
    while (reading.progress == Progress::Incomplete && !(received = connection.Receive()).empty()) {
        reading.progress = parser.Feed(received);
    }
    if (reading.progress != Progress::Complete) return;

    reading.head = parser.Head();
    Require(reading.head.size() <= HeadParser::kMaxHeadSize, "a head keeps to its limit");
    Require(reading.head.ends_with(kHeadEnd) && reading.head.find(kHeadEnd) + kHeadEnd.size() == reading.head.size(),
            "a head ends with its first empty line");
    Require(received.ends_with(parser.Rest()), "what follows a head is the end of the last receive");
    connection.PutBack(parser.Rest().size());
}

bool AnnouncesChunks(const std::string& head) {
    const CWideString text(head.data(), head.size());
    CHttpResponse response;
    if (!CHttpCore().ParseResponse(text, response)) return false;
    Require(text.View().starts_with(response.GetStatusLine().View()), "a head begins with its status line");
    Require(response.GetStatusLine().View().ends_with(response.GetReasonPhrase().View()),
            "a status line ends with its reason");

    const auto header = [&](const wchar_t* name) {
        CWideString value;
        Require(response.GetHeaderValue(name, value) || value.View().empty(), "a failure gives no header value");
        Require(text.View().find(value.View()) != std::wstring_view::npos, "a header value comes from the head");
        Require(value.View().find(L"\r\n") == std::wstring_view::npos, "a header value ends with its line");
        return value;
    };
    header(L"Content-Length");
    header(L"Transfer-Encoding");
    const wchar_t* fault = nullptr;
    const std::optional<ResponseFraming> framing = FramingOf(response, false, fault);
    Require(framing.has_value() != (fault != nullptr), "a head is framed, or its fault named");
    return framing && framing->body == ResponseFraming::Body::Chunked;
}

// Gives what came behind the last size line in the same receive.
std::string_view ReadChunks(Connection& connection, Reading& reading) {
    ChunkDecoder decoder;
    std::string_view rest;
    while (!reading.ended && reading.fault == ChunkDecoder::Fault::None) {
        if (rest.empty() && (rest = connection.Receive()).empty()) break;
        const std::string_view before = rest;
        const std::string_view data = decoder.Next(rest);
        reading.body += data;
        reading.ended = decoder.HasEnded();
        reading.fault = decoder.GetFault();

        Require(rest.end() == before.end() && rest.size() <= before.size(), "a step takes bytes off the front");
        Require(before.substr(0, before.size() - rest.size()).starts_with(data), "data are among the bytes taken");
        Require(rest.size() < before.size() || reading.fault != ChunkDecoder::Fault::None, "a step makes progress");
    }
    return rest;
}

// From what came behind the last size line in the same receive. What came behind the tail is left to be read again.
void ReadTail(Connection& connection, std::string_view rest, Reading& reading) {
    TailReader tail;
    while (!tail.HasEnded() && !tail.HasGoneAstray()) {
        if (rest.empty() && (rest = connection.Receive()).empty()) break;
        const size_t before = rest.size();
        tail.Take(rest);
        Require(rest.size() < before || tail.HasGoneAstray(), "a step of the tail makes progress");
        Require(rest.empty() || tail.HasEnded() || tail.HasGoneAstray(), "a tail takes all until it ends");
    }
    reading.tailEnded = tail.HasEnded();
    connection.PutBack(rest.size());
}

// Up to and with the first response that is not chunked, or not whole with its tail.
std::vector<Reading> Read(Connection connection) {
    std::vector<Reading> readings;
    for (HeadParser parser;;) {
        Reading& reading = readings.emplace_back();
        ReadHead(connection, parser, reading);
        if (reading.progress != Progress::Complete || !AnnouncesChunks(reading.head)) return readings;
        const std::string_view arrived = ReadChunks(connection, reading);
        if (!reading.ended) return readings;
        ReadTail(connection, arrived, reading);
        if (!reading.tailEnded) return readings;
        parser = {};
    }
}

bool Check(std::string_view input) {
    const std::vector<Reading> readings = Read({input, false});
    Require(readings == Read({input, true}), "the cuts between receives make no difference");
    return readings.front().ended;
}

}  // namespace

Target HttpTarget() {
    constexpr size_t kSmallChunk = 7;
    constexpr size_t kLargeChunk = 200;

    const std::string status = sim::Printer().ReportStatus();
    const std::string plain = sim::HttpReply{.body = status}.Bytes();
    const std::string refusal = sim::HttpReply{.status = kHttpServiceUnavailable}.Bytes();
    const std::string chunked = sim::HttpReply{.body = status, .chunkSize = kLargeChunk}.Bytes();
    const std::string trailed =
        sim::HttpReply{.body = "A short body.", .chunkSize = kSmallChunk, .trailers = "A: b\r\n"}.Bytes();
    return {.seeds = {plain, refusal, chunked, trailed, chunked + refusal, trailed + trailed + refusal},
            .tokens = {"\r", "\n", "\r\n", "\r\n\r\n", "0\r\n", "1\r\nx\r\n", ";a=b", "0x", "-", " ", "\t", ":", ".",
                       "HTTP/", "Content-Length: 1\r\n", "transfer-encoding:CHUNKED\r\n", "\xC3\xA9"},
            .check = Check,
            .maxSize = 2 * HeadParser::kMaxHeadSize};
}

}  // namespace fuzz
