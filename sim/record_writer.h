#pragma once

#include <windows.h>

#include <cstring>
#include <string>

#include "base/text.h"
#include "sim/hook.h"

namespace sim {

// Lays records out as the spooler does: the structures first and their texts behind them, all in the caller's buffer.
// What does not fit is only counted.
class RecordWriter {
public:
    RecordWriter(BYTE* buffer, DWORD size, size_t recordBytes) : m_buffer(buffer), m_size(size), m_end(recordBytes) {}

    // An empty text is written as a null pointer.
    void Text(wchar_t*& field, const std::wstring& text) { field = Store(text); }
    void Text(char*& field, const std::wstring& text) { field = Store(*zorsc::Narrow(text, CP_ACP)); }

    template <typename Record>
    void Add(const Record& record) {
        if (m_next + sizeof record <= m_size) std::memcpy(m_buffer + m_next, &record, sizeof record);
        m_next += sizeof record;
    }

    BOOL Finish(DWORD* needed) const {
        *needed = static_cast<DWORD>(m_end);
        return m_end <= m_size ? TRUE : Fail(ERROR_INSUFFICIENT_BUFFER);
    }

private:
    template <typename Char>
    Char* Store(const std::basic_string<Char>& text) {
        if (text.empty()) return nullptr;
        const size_t start = m_end;
        m_end += (text.size() + 1) * sizeof(Char);
        if (m_end > m_size) return nullptr;
        return static_cast<Char*>(std::memcpy(m_buffer + start, text.c_str(), m_end - start));
    }

    BYTE* m_buffer;
    size_t m_size;
    size_t m_end;
    size_t m_next = 0;
};

}  // namespace sim
