#pragma once

#include <string>
#include <string_view>

#include "netcore/http/head_parser.h"

namespace zorsc::netcore {

// Reads the tail of a chunked body, which follows its last size line: trailer lines and an empty line, however the
// receives cut them. It keeps nothing but an unfinished line.
class TailReader {
public:
    // Trailers are header lines, with the ceiling of a head.
    static constexpr size_t kMaxTailSize = HeadParser::kMaxHeadSize;

    // Takes the tail's bytes off the front of `input`; what is left of it came behind the tail. To be called until the
    // tail has ended or gone astray; after those it takes nothing more.
    void Take(std::string_view& input);

    bool HasEnded() const noexcept { return m_state == State::Ended; }

    // A line that is no header line has come, or has begun so that it cannot become one, such as a status line; or more
    // than a tail may hold.
    bool HasGoneAstray() const noexcept { return m_state == State::Astray; }

private:
    enum class State { Lines, Ended, Astray };

    bool MayBeHeaderLine() noexcept;

    State m_state = State::Lines;
    std::string m_line;    // Unfinished.
    size_t m_size = 0;     // Of all the lines so far.
    size_t m_looked = 0;   // Bytes of the line that hold no colon or blank.
    bool m_named = false;  // The line has shown a name and its colon.
};

}  // namespace zorsc::netcore
