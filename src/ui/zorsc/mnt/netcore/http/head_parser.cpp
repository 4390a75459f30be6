#include "netcore/http/head_parser.h"

#include <algorithm>

namespace zorsc::netcore {

bool HeadParser::ExpectChunkTail(std::string_view arrived) {
    m_bytes = arrived;
    m_start = 0;
    m_inTail = true;
    SkipTail(0);
    if (m_inTail) return true;

    const bool nothingFollows = !HasBegun();
    *this = HeadParser();
    return nothingFollows;
}

HeadParser::Progress HeadParser::Feed(std::string_view bytes) {
    constexpr std::string_view kHeadEnd = "\r\n\r\n";

    const size_t firstNew = m_bytes.size();
    m_bytes += bytes;
    SkipTail(firstNew);
    SkipEmptyLines();
    if (m_start > kMaxHeadSize) return Progress::TooLong;

    // Only the new bytes are searched, with the few before them in which the end may have begun.
    const size_t from = std::max(m_start, firstNew - std::min(firstNew, kHeadEnd.size() - 1));
    const size_t found = m_inTail ? m_bytes.npos : m_bytes.find(kHeadEnd, from);
    m_end = found == m_bytes.npos ? m_bytes.size() : found + kHeadEnd.size();
    if (m_end - m_start > kMaxHeadSize) return Progress::TooLong;
    return found == m_bytes.npos ? Progress::Incomplete : Progress::Complete;
}

void HeadParser::SkipTail(size_t firstNew) noexcept {
    const std::string_view bytes = m_bytes;
    while (m_inTail) {
        // No trailer begins like this, so a printer that leaves out the empty line is still understood.
        if (bytes.substr(m_start).starts_with("HTTP/")) break;

        const size_t lineFeed = bytes.find('\n', std::max(m_start, firstNew));
        if (lineFeed == bytes.npos) return;
        const std::string_view line = bytes.substr(m_start, lineFeed - m_start);
        m_start = lineFeed + 1;
        if (line.empty() || line == "\r") break;
    }
    m_inTail = false;
}

// HTTP asks a client to pass over empty lines before a status line, which some printers send behind a reply.
void HeadParser::SkipEmptyLines() noexcept {
    constexpr std::string_view kEmptyLine = "\r\n";

    while (!m_inTail && std::string_view(m_bytes).substr(m_start).starts_with(kEmptyLine)) m_start += kEmptyLine.size();
}

}  // namespace zorsc::netcore
