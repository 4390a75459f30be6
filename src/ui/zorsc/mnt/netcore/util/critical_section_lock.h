#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

namespace zorsc::netcore {

// A recursive lock.
class CCriticalSectionLock {
public:
    CCriticalSectionLock() noexcept { InitializeCriticalSection(&m_section); }
    CCriticalSectionLock(const CCriticalSectionLock&) = delete;
    CCriticalSectionLock& operator=(const CCriticalSectionLock&) = delete;
    ~CCriticalSectionLock() { DeleteCriticalSection(&m_section); }

    void Lock() noexcept {
        ++m_entries;
        EnterCriticalSection(&m_section);
    }

    // Leaving comes last, because the next holder may destroy the lock.
    void Unlock() noexcept {
        --m_entries;
        LeaveCriticalSection(&m_section);
    }

private:
    std::atomic<uint32_t> m_entries = 0;  // Held or awaited; there to be seen in a debugger.
    CRITICAL_SECTION m_section;
};

class [[nodiscard]] ScopedLock {
public:
    explicit ScopedLock(CCriticalSectionLock& lock) noexcept : m_lock(lock) { m_lock.Lock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;
    ~ScopedLock() { m_lock.Unlock(); }

private:
    CCriticalSectionLock& m_lock;
};

}  // namespace zorsc::netcore
