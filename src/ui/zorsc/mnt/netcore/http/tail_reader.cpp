#include "netcore/http/tail_reader.h"

#include <algorithm>

namespace zorsc::netcore {

void TailReader::Take(std::string_view& input) {
    while (m_state == State::Lines && !input.empty()) {
        const size_t lineFeed = input.find('\n');
        const size_t count = std::min(lineFeed == input.npos ? input.size() : lineFeed + 1, kMaxTailSize - m_size);
        m_line += input.substr(0, count);
        m_size += count;
        input.remove_prefix(count);
        if (!m_line.ends_with('\n')) {
            if (m_size == kMaxTailSize || !MayBeginHeaderLine(m_line)) m_state = State::Astray;
            return;
        }

        // A printer may end its lines with a line feed alone.
        std::string_view line = m_line;
        line.remove_suffix(line.ends_with("\r\n") ? 2 : 1);
        m_state = line.empty() ? State::Ended : IsHeaderLine(line) ? State::Lines : State::Astray;
        m_line.clear();
    }
}

// A name without blanks, a colon, and its value.
bool TailReader::IsHeaderLine(std::string_view line) noexcept {
    return line.find(':') != line.npos && MayBeginHeaderLine(line);
}

// Nothing but the start of a name without blanks, or all of one and what follows its colon.
bool TailReader::MayBeginHeaderLine(std::string_view line) noexcept {
    const size_t colon = line.find(':');
    return colon != 0 && line.substr(0, colon).find_first_of(" \t") == line.npos;
}

}  // namespace zorsc::netcore
