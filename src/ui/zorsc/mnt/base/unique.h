#pragma once

#include <utility>

#include "base/last_error.h"

namespace zorsc {

// The sole owner of one resource. Traits gives its type (Value), the value that stands for none (None) and the way
// to release it (Close).
template <typename Traits>
class Unique {
public:
    using Value = typename Traits::Value;

    Unique() noexcept = default;
    explicit Unique(Value value) noexcept : m_value(value) {}
    Unique(Unique&& other) noexcept : m_value(other.release()) {}
    Unique& operator=(Unique&& other) noexcept {
        reset(other.release());
        return *this;
    }
    ~Unique() { reset(); }

    explicit operator bool() const noexcept { return m_value != Traits::None(); }
    Value get() const noexcept { return m_value; }
    Value operator->() const noexcept { return m_value; }

    // For a function that hands the resource out through an argument.
    Value* put() noexcept {
        reset();
        return &m_value;
    }

    [[nodiscard]] Value release() noexcept { return std::exchange(m_value, Traits::None()); }

    void reset(Value value = Traits::None()) noexcept {
        const Value old = std::exchange(m_value, value);
        if (old == Traits::None()) return;
        const KeepLastError keep;
        Traits::Close(old);
    }

private:
    Value m_value = Traits::None();
};

// The common part of the traits of every resource whose absence is null.
template <typename T>
struct NullIsNone {
    using Value = T;
    static Value None() noexcept { return {}; }
};

}  // namespace zorsc
