#include "netcore/util/byte_buffer.h"

#include <algorithm>
#include <cstring>

#include "base/guard.h"
#include "base/text.h"

namespace zorsc::netcore {
namespace {

constexpr size_t kBytesPerRow = 16;

std::span<const uint8_t> SpanOf(const void* bytes, uint32_t count) noexcept {
    return {static_cast<const uint8_t*>(bytes), bytes ? count : 0};
}

std::wstring DumpRow(size_t offset, std::span<const uint8_t> row) {
    std::wstring text = FormatText(L"\r\n%08X | ", static_cast<uint32_t>(offset));
    for (const uint8_t byte : row) text += FormatText(L"%02X ", byte);
    text += L' ';
    for (size_t column = row.size(); column < kBytesPerRow; ++column) text += L"   ";
    for (const uint8_t byte : row) text += byte >= ' ' && byte <= '~' ? static_cast<wchar_t>(byte) : L'.';
    return text;
}

}  // namespace

CByteBuffer::CByteBuffer(const void* bytes, uint32_t count) : m_bytes(count) {
    WriteAt(0, bytes, count);
}

void CByteBuffer::Free() noexcept {
    *this = CByteBuffer();
    m_freed = true;
}

bool CByteBuffer::Allocate(uint32_t capacity) noexcept {
    return Guarded(false, [&] {
        *this = CByteBuffer(capacity);
        return true;
    });
}

bool CByteBuffer::Clear() noexcept {
    std::ranges::fill(m_bytes, 0);
    m_size = 0;
    return true;
}

bool CByteBuffer::Append(const void* bytes, uint32_t count) noexcept {
    if ((!bytes && count > 0) || count > UINT32_MAX - GetCapacity()) return false;

    return Guarded(false, [&] {
        // The memory doubles, so that appending stays linear. The old block outlives the copy, which may come from it.
        const size_t capacity = m_bytes.size() + count;
        std::vector<uint8_t> other;
        if (capacity > m_bytes.capacity()) {
            other.reserve(std::max(capacity, m_bytes.capacity() * 2));
            other.assign(m_bytes.begin(), m_bytes.end());
            other.swap(m_bytes);
        }
        m_bytes.resize(capacity);
        WriteAt(m_size, bytes, count);
        return true;
    });
}

bool CByteBuffer::Prepend(const void* bytes, uint32_t count) noexcept {
    if (!Append(bytes, count)) return false;
    std::rotate(m_bytes.begin(), m_bytes.begin() + (m_size - count), m_bytes.begin() + m_size);
    return true;
}

bool CByteBuffer::WriteAt(uint32_t offset, const void* bytes, uint32_t count) noexcept {
    if (!bytes || !WithinCapacity(offset, count)) return false;
    if (count > 0) std::memmove(&m_bytes[offset], bytes, count);
    m_size = std::max(m_size, offset + count);
    return true;
}

bool CByteBuffer::Compare(uint32_t offset, uint32_t count, const void* bytes, bool& differs) const noexcept {
    if (!WithinCapacity(offset, count)) return false;
    differs = !std::ranges::equal(std::span(m_bytes).subspan(offset, count), SpanOf(bytes, count));
    return true;
}

void CByteBuffer::Remove(uint32_t offset, uint32_t count) noexcept {
    if (offset >= m_size || count > m_size - offset) return;
    std::shift_left(m_bytes.begin() + offset, m_bytes.begin() + m_size, count);
    m_size -= count;
}

bool CByteBuffer::Find(uint32_t start, const void* pattern, uint32_t length, uint32_t& position) const noexcept {
    position = kNotFound;
    if (!pattern || length == 0) return false;
    const size_t found = AsText(Used()).find(AsText(SpanOf(pattern, length)), start);
    if (found == std::string_view::npos) return false;
    position = static_cast<uint32_t>(found);
    return true;
}

bool CByteBuffer::HexDump(CWideString& text) const {
    std::wstring dump =
        L"         | 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F  0123456789ABCDEF\r\n"
        L"---------|------------------------------------------------  ----------------";
    for (size_t offset = 0; offset < m_size; offset += kBytesPerRow) {
        dump += DumpRow(offset, Used().subspan(offset, std::min(kBytesPerRow, m_size - offset)));
    }
    text = dump + L"\r\n";
    return true;
}

bool CByteBuffer::WithinCapacity(uint32_t offset, uint32_t count) const noexcept {
    return offset <= GetCapacity() && count <= GetCapacity() - offset;
}

}  // namespace zorsc::netcore
