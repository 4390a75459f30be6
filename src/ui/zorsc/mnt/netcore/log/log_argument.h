#pragma once

// The arguments of a log line are handed over as they are, and converted only when the line is written:
//
//     %s        wide text, a CWideString, a socket result (its text), a bool ("TRUE" or "FALSE")
//     %d, %ld   a number, or an address (its lower 32 bits)
//
// A function in an argument's place stands for its result, and is called only then.

#include <cstdint>
#include <type_traits>

namespace zorsc::netcore {

template <typename T>
decltype(auto) Evaluated(const T& argument) {
    if constexpr (std::is_invocable_v<const T&>) {
        return argument();
    } else {
        return (argument);
    }
}

template <typename T>
auto AsPrintfArgument(const T& argument) noexcept {
    if constexpr (std::is_same_v<T, bool>) {
        return argument ? L"TRUE" : L"FALSE";
    } else if constexpr (std::is_convertible_v<const T&, const wchar_t*>) {
        return static_cast<const wchar_t*>(argument);
    } else if constexpr (requires { argument.GetString(); }) {
        return argument.GetString();
    } else if constexpr (requires { argument->GetText(); }) {
        return argument->GetText();
    } else if constexpr (std::is_pointer_v<T>) {
        return static_cast<int32_t>(reinterpret_cast<uintptr_t>(argument));
    } else {
        return static_cast<int32_t>(argument);
    }
}

}  // namespace zorsc::netcore
