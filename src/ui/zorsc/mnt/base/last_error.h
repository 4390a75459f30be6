#pragma once

#include <windows.h>

namespace zorsc {

// Puts the thread's last error back when it goes out of scope, so that cleaning up never hides why a call failed.
class KeepLastError {
public:
    KeepLastError() noexcept = default;
    KeepLastError(const KeepLastError&) = delete;
    KeepLastError& operator=(const KeepLastError&) = delete;
    ~KeepLastError() { SetLastError(m_error); }

private:
    DWORD m_error = GetLastError();
};

}  // namespace zorsc
