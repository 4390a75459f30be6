#pragma once

#include <windows.h>

namespace sim {

// MinGW's std::recursive_mutex never gives back its memory and its event, which would pass for the library's leak.
class RecursiveMutex {
public:
    RecursiveMutex() { InitializeCriticalSection(&m_section); }
    RecursiveMutex(const RecursiveMutex&) = delete;
    ~RecursiveMutex() { DeleteCriticalSection(&m_section); }

    void lock() { EnterCriticalSection(&m_section); }
    void unlock() { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};

}  // namespace sim
