#pragma once

#include <type_traits>

namespace zorsc {

// The edge that no exception crosses: gives the body's result, or `failure` when it throws.
template <typename Body>
auto Guarded(std::invoke_result_t<Body> failure, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

}  // namespace zorsc
