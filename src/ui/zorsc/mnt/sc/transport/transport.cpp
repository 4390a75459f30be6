#include "sc/transport/transport.h"

#include <algorithm>

#include "base/guard.h"
#include "base/limits.h"

namespace zorsc::sc {

bool ISCPuWrapper::AllocBuffer() {
    return Guarded(false, [&] {
        m_buffer = std::vector<char>(kBufferUnit);
        m_received = 0;
        return true;
    });
}

bool ISCPuWrapper::ReserveBuffer(uint64_t needed) {
    const size_t free = FreeSpace().size();
    if (needed != 0 && needed <= free) return true;

    // The vector's own storage doubles, which keeps the cost of growing unit by unit linear.
    const size_t units = needed == 0 ? 1 : (needed - free - 1) / kBufferUnit + 1;
    return units <= m_buffer.max_size() / kBufferUnit && Guarded(false, [&] {
               m_buffer.resize(m_buffer.size() + units * kBufferUnit);
               return true;
           });
}

bool ISCPuWrapper::CommitBuffer(uint64_t count) {
    if (count == UINT64_MAX || !ReserveBuffer(count + 1)) return false;
    m_received += count;
    return true;
}

bool ISCPuWrapper::TrimBuffer() {
    constexpr size_t kTrimmedFrom = size_t{1024} * 1024;
    return Capacity() < kTrimmedFrom || AllocBuffer();
}

void ISCPuWrapper::ResetBuffer() {
    std::ranges::fill(m_buffer, '\0');
    m_received = 0;
}

bool ISCPuWrapper::FitsResponse(uint64_t count) const {
    return m_received + count <= kMaxResponseSize;
}

SCResultCode ISCPuWrapper::Accept(uint64_t count) {
    if (count > FreeSpace().size() || !FitsResponse(count)) return SC_ERR_EXCHANGE;
    return CommitBuffer(count) ? SC_OK : SC_ERR_FAILED;
}

SCResultCode ISCPuWrapper::Store(std::span<const BYTE> response) {
    ResetBuffer();
    if (!CommitBuffer(response.size())) return SC_ERR_FAILED;
    std::copy_n(reinterpret_cast<const char*>(response.data()), response.size(), m_buffer.begin());
    return SC_OK;
}

}  // namespace zorsc::sc
