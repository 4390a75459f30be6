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
            if (m_size == kMaxTailSize || !MayBeHeaderLine()) m_state = State::Astray;
            return;
        }

        // A printer may end its lines with a line feed alone.
        std::string_view line = m_line;
        line.remove_suffix(line.ends_with("\r\n") ? 2 : 1);
        m_state = line.empty() ? State::Ended : MayBeHeaderLine() && m_named ? State::Lines : State::Astray;
        m_line.clear();
        m_looked = 0;
        m_named = false;
    }
}

// Whether what has come of the line can still be a header line: a name without blanks, a colon, and its value. Only
// the bytes that have come since the last look are looked at, so that a line that comes a byte at a time costs no
// more than one that comes whole.
bool TailReader::MayBeHeaderLine() noexcept {
    if (m_named) return true;
    const size_t end = m_line.find_first_of(": \t", m_looked);
    m_looked = end == m_line.npos ? m_line.size() : end;
    if (end == m_line.npos) return true;
    m_named = m_line[end] == ':' && end > 0;
    return m_named;
}

}  // namespace zorsc::netcore
