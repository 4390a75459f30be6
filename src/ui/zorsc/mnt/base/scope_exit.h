#pragma once

#include <utility>

#include "base/last_error.h"

namespace zorsc {

// Owns a duty that is not a handle: runs it on every way out of the scope, unless it was dismissed.
template <typename Duty>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Duty duty) noexcept : m_duty(std::move(duty)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() {
        if (m_dismissed) return;
        const KeepLastError keep;
        m_duty();
    }

    void Dismiss() noexcept { m_dismissed = true; }

private:
    Duty m_duty;
    bool m_dismissed = false;
};

}  // namespace zorsc
