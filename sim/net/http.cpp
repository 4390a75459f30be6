/*
 * Reads requests from a socket and turns replies into bytes. HttpReader collects what arrives in
 * m_bytes and moves m_taken past each part that it has parsed; the Take functions call Fill until
 * they have enough, and an ended connection comes out as nullopt. Bytes builds a reply with a
 * length, in chunks or with neither.
 */
#include "sim/net/http.h"

#include <cstdlib>

#include "base/text.h"
#include "sim/odra.h"

namespace sim {

std::string HttpRequest::Header(const std::string& name) const {
    // The line break in front ties the name to the start of a line. Case and the single space must
    // match exactly.
    return Between(head, "\r\n" + name + ": ", "\r\n");
}

std::string HttpReply::Bytes() const {
    if (raw) return *raw;

    std::string bytes =
        zorsc::FormatText("HTTP/%s %d %s\r\n", version.c_str(), status, status == 200 ? "OK" : "Not Now");
    if (lengthless) return bytes.append("\r\n").append(body);
    if (chunkSize == 0) return bytes.append("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n").append(body);

    bytes += "Transfer-Encoding: chunked\r\n\r\n";
    // A body of 10 bytes with a chunkSize of 4 goes out as chunks of 4, 4 and 2, and then the
    // empty one that ends it. An empty body has only the last.
    for (size_t offset = 0; offset < body.size(); offset += chunkSize) {
        const std::string_view chunk = std::string_view(body).substr(offset, chunkSize);
        bytes.append(zorsc::FormatText("%I64x\r\n", chunk.size())).append(chunk).append("\r\n");
    }
    return bytes.append("0\r\n" + trailers + "\r\n");
}

std::optional<HttpRequest> HttpReader::Next() {
    // Drops the request that was returned before; bytes beyond it belong to the next one and stay.
    m_bytes.erase(0, std::exchange(m_taken, 0));

    HttpRequest request;
    const std::optional<std::string> head = TakeThrough("\r\n\r\n");
    if (!head) return std::nullopt;
    request.head = *head;
    request.method = head->substr(0, head->find(' '));
    request.path = Between(*head, " ", " HTTP/");

    // Without a length the header is empty, atoi gives 0 and the body is empty at once.
    std::optional<std::string> body = request.Header("Transfer-Encoding") == "chunked"
                                          ? TakeChunks()
                                          : Take(std::atoi(request.Header("Content-Length").c_str()));
    if (!body) return std::nullopt;
    request.body = std::move(*body);
    // m_taken started at 0, so this prefix is the whole request with its chunk framing.
    request.bytes = m_bytes.substr(0, m_taken);
    return request;
}

bool HttpReader::Fill() {
    const std::string more = ReceiveSome(m_socket);
    m_bytes += more;
    return !more.empty();
}

std::optional<std::string> HttpReader::TakeThrough(std::string_view end) {
    while (m_bytes.find(end, m_taken) == m_bytes.npos) {
        if (!Fill()) return std::nullopt;
    }
    return Take(m_bytes.find(end, m_taken) + end.size() - m_taken);
}

std::optional<std::string> HttpReader::Take(size_t count) {
    while (m_bytes.size() - m_taken < count) {
        if (!Fill()) return std::nullopt;
    }
    return m_bytes.substr(std::exchange(m_taken, m_taken + count), count);
}

std::optional<std::string> HttpReader::TakeChunks() {
    constexpr int kHexadecimal = 16;

    std::string body;
    while (const std::optional<std::string> sizeLine = TakeThrough("\r\n")) {
        const std::optional<std::string> chunk = Take(std::strtoul(sizeLine->c_str(), nullptr, kHexadecimal));
        // Just a line break may follow the data, so a chunk longer than its stated size ends the
        // reading, and so do trailers after the last chunk.
        if (!chunk || TakeThrough("\r\n") != "\r\n") break;
        if (chunk->empty()) return body;
        body += *chunk;
    }
    return std::nullopt;
}

std::string ReceiveSome(SOCKET socket) {
    char buffer[16 * 1024];
    // An error gives -1, which becomes an empty string just like the end of the connection.
    return std::string(buffer, std::max(recv(socket, buffer, sizeof buffer, 0), 0));
}

bool AwaitBytes(SOCKET socket, std::chrono::milliseconds limit) {
    using namespace std::chrono;
    // select wants seconds and microseconds apart: 1500 ms become 1 and 500000.
    const auto whole = duration_cast<seconds>(limit);
    fd_set sockets = {1, {socket}};
    timeval wait = {static_cast<long>(whole.count()),
                    static_cast<long>(duration_cast<microseconds>(limit - whole).count())};
    // An error counts as ready as well; the read that follows then reports it.
    return select(0, &sockets, nullptr, nullptr, &wait) != 0;
}

bool SendAll(SOCKET socket, std::string_view bytes) {
    constexpr size_t kMaxSendSize = 256 * 1024;

    while (!bytes.empty()) {
        // send may take fewer bytes than it is offered, so the loop goes on from where it stopped.
        const int sent = send(socket, bytes.data(), static_cast<int>(std::min(bytes.size(), kMaxSendSize)), 0);
        if (sent <= 0) return false;
        bytes.remove_prefix(sent);
    }
    return true;
}

}  // namespace sim
