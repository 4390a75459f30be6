#include "netcore/http/head_parser.h"

#include <algorithm>

namespace zorsc::netcore {

HeadParser::Progress HeadParser::Feed(std::string_view bytes) {
    constexpr std::string_view kHeadEnd = "\r\n\r\n";

    const size_t firstNew = m_bytes.size();
    m_bytes += bytes;
    SkipEmptyLines();
    if (m_start > kMaxHeadSize) return Progress::TooLong;

    // Only the new bytes are searched, with the few before them in which the end may have begun.
    const size_t from = std::max(m_start, firstNew - std::min(firstNew, kHeadEnd.size() - 1));
    const size_t found = m_bytes.find(kHeadEnd, from);
    m_end = found == m_bytes.npos ? m_bytes.size() : found + kHeadEnd.size();
    if (m_end - m_start > kMaxHeadSize) return Progress::TooLong;
    return found == m_bytes.npos ? Progress::Incomplete : Progress::Complete;
}

// HTTP asks a client to pass over empty lines before a status line, which some printers send behind a reply.
void HeadParser::SkipEmptyLines() noexcept {
    constexpr std::string_view kEmptyLine = "\r\n";

    while (std::string_view(m_bytes).substr(m_start).starts_with(kEmptyLine)) m_start += kEmptyLine.size();
}

}  // namespace zorsc::netcore
