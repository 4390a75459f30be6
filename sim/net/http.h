#pragma once

// The printer's side of HTTP. It shares no code with the library.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "base/winsock.h"

namespace sim {

struct HttpRequest {
    std::string bytes;  // As they arrived.
    std::string method;
    std::string path;
    std::string head;
    std::string body;  // Without the framing of chunks.

    // Empty when there is no such header.
    std::string Header(const std::string& name) const;
};

struct HttpReply {
    // What the printer does with the connection when it has sent the bytes up to `stopAt`.
    enum class Then {
        Wait,  // For the next request; the rest goes out before the reply to that. A client that needs it stalls.
        Close,
        Reset,
    };

    int status = 200;
    std::string body = {};
    std::string version = "1.1";
    size_t chunkSize = 0;                 // 0 sends a "Content-Length".
    bool lengthless = false;              // Neither a length nor chunks, nor any header: the close ends the body.
    std::string trailers = {};            // Of a chunked body: whole lines.
    std::optional<std::string> raw = {};  // Sent in place of all the above.

    std::vector<size_t> cuts = {};  // Rising offsets at which it pauses until the library has taken what came before.
    // When set, the bytes from `paceFrom` on go out `paceSize` at a time, one piece every `pace` from the first, on a
    // schedule that the delays of a busy machine do not stretch: a slow or hostile peer.
    std::chrono::milliseconds pace = {};
    size_t paceFrom = 0;
    size_t paceSize = 1;
    std::chrono::milliseconds lateBy = {};  // Also when set, the bytes from `paceFrom` on begin this much later.
    size_t stopAt = std::string::npos;
    Then then = Then::Wait;

    std::string Bytes() const;
};

// The requests of one connection.
class HttpReader {
public:
    explicit HttpReader(SOCKET socket) : m_socket(socket) {}

    // None when the connection has ended.
    std::optional<HttpRequest> Next();

    // Whether bytes of a request that has not been taken have come.
    bool HasBytes() const { return m_bytes.size() > m_taken; }

private:
    bool Fill();
    std::optional<std::string> TakeThrough(std::string_view end);
    std::optional<std::string> Take(size_t count);
    std::optional<std::string> TakeChunks();

    SOCKET m_socket;
    std::string m_bytes;
    size_t m_taken = 0;
};

// Empty when the connection has ended.
std::string ReceiveSome(SOCKET socket);
// Whether bytes, or the end, come within the time.
bool AwaitBytes(SOCKET socket, std::chrono::milliseconds limit);
bool SendAll(SOCKET socket, std::string_view bytes);

}  // namespace sim
