#pragma once

#include <windows.h>

namespace zorsc::wsprint {

class Deadline {
public:
    explicit Deadline(DWORD milliseconds) noexcept : m_end(GetTickCount64() + milliseconds) {}

    // In milliseconds; 0 once it has passed.
    DWORD Remaining() const noexcept {
        const ULONGLONG now = GetTickCount64();
        return now < m_end ? static_cast<DWORD>(m_end - now) : 0;
    }

private:
    ULONGLONG m_end;
};

}  // namespace zorsc::wsprint
