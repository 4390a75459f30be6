#pragma once

#include <cstdint>
#include <optional>

#include "netcore/http/http_response.h"

namespace zorsc::netcore {

// How the body of a response is delimited, and whether its connection takes another request, as HTTP/1.1 has them.
struct ResponseFraming {
    enum class Body {
        None,        // A HEAD, 204 or 304: nothing follows the head, whatever its headers say.
        Length,      // "Content-Length".
        Chunked,     // "Transfer-Encoding: chunked", whatever a "Content-Length" says.
        UntilClose,  // Neither: the body ends where the printer closes the connection.
    };

    Body body = Body::None;
    uint64_t length = 0;
    bool lastOnConnection = false;  // The connection takes no request behind this response.
};

// A reply such as "100 Continue", behind which the real one follows.
inline bool IsInterim(uint32_t status) noexcept {
    constexpr uint32_t kFirstInterim = 100;
    constexpr uint32_t kFirstFinal = 200;
    return status >= kFirstInterim && status < kFirstFinal;
}

// None, with `fault` saying why, for a head that hides its length behind a line without a colon, gives one that is not
// one decimal number or is beyond bounds, or names a coding other than chunked alone.
std::optional<ResponseFraming> FramingOf(const CHttpResponse& response, bool toHead, const wchar_t*& fault);

}  // namespace zorsc::netcore
