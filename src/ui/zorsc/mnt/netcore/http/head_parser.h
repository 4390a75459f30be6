#pragma once

#include <string>
#include <string_view>

namespace zorsc::netcore {

// Finds the head of a response in the bytes of a connection, however the receives cut them.
class HeadParser {
public:
    enum class Progress { Incomplete, Complete, TooLong };

    static constexpr size_t kMaxHeadSize = size_t{300} * 1024;

    // Once it has given anything but Incomplete, the parser is to be replaced by a new one.
    Progress Feed(std::string_view bytes);

    // Whether any byte of the head has come, beyond empty lines before it.
    bool HasBegun() const noexcept { return m_bytes.size() > m_start; }

    // For a complete head: the head with its empty line, and the bytes that came behind it.
    std::string_view Head() const noexcept { return std::string_view(m_bytes).substr(m_start, m_end - m_start); }
    std::string_view Rest() const noexcept { return std::string_view(m_bytes).substr(m_end); }

private:
    void SkipEmptyLines() noexcept;

    std::string m_bytes;
    size_t m_start = 0;  // Of the head.
    size_t m_end = 0;
};

}  // namespace zorsc::netcore
