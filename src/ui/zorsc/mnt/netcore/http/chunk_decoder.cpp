#include "netcore/http/chunk_decoder.h"

#include <algorithm>
#include <cstdlib>

namespace zorsc::netcore {

std::string_view ChunkDecoder::Next(std::string_view& input) {
    if (input.empty() || m_fault != Fault::None) return {};

    switch (m_state) {
        case State::SizeLine: ReadSizeLine(input); break;
        case State::Data: return ReadData(input);
        case State::CarriageReturn: Expect(input, '\r', State::LineFeed, Fault::NoCarriageReturn); break;
        case State::LineFeed: Expect(input, '\n', State::SizeLine, Fault::NoLineFeed); break;
        case State::Ended: break;
    }
    return {};
}

void ChunkDecoder::ReadSizeLine(std::string_view& input) {
    constexpr std::string_view kLineEnd = "\r\n";
    constexpr size_t kMaxLength = kMaxSizeLineLength + kLineEnd.size();
    constexpr int kHexadecimal = 16;

    const size_t lineFeed = input.find('\n');
    const size_t count = std::min(lineFeed == input.npos ? input.size() : lineFeed + 1, kMaxLength - m_sizeLine.size());
    m_sizeLine += input.substr(0, count);
    input.remove_prefix(count);
    if (!m_sizeLine.ends_with(kLineEnd)) {
        if (m_sizeLine.size() == kMaxLength) m_fault = Fault::LongSizeLine;
        return;
    }

    // The digits end where an extension begins.
    m_sizeLine.resize(m_sizeLine.size() - kLineEnd.size());
    char* end = nullptr;
    const long long size = std::strtoll(m_sizeLine.c_str(), &end, kHexadecimal);
    if (end == m_sizeLine.c_str() || size < 0 || size > INT32_MAX) {
        m_fault = Fault::BadSize;
        return;
    }
    m_sizeLine.clear();
    m_left = static_cast<size_t>(size);
    m_state = size == 0 ? State::Ended : State::Data;
}

std::string_view ChunkDecoder::ReadData(std::string_view& input) noexcept {
    const std::string_view data = input.substr(0, m_left);
    input.remove_prefix(data.size());
    m_left -= data.size();
    if (m_left == 0) m_state = State::CarriageReturn;
    return data;
}

void ChunkDecoder::Expect(std::string_view& input, char byte, State next, Fault otherwise) noexcept {
    if (input.front() != byte) {
        m_fault = otherwise;
        return;
    }
    input.remove_prefix(1);
    m_state = next;
}

}  // namespace zorsc::netcore
