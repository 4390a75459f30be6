#pragma once

namespace __gnu_cxx {       // NOLINT(bugprone-reserved-identifier): the C++ runtime's own names.
void __freeres() noexcept;  // NOLINT(bugprone-reserved-identifier)
}

namespace zorsc {

// The statically linked C++ runtime sets some 70 KB aside for throwing when memory is exhausted, and never gives them
// back. A DLL holds one static object of this type, so that unloading it does.
struct RuntimePoolOwner {
    ~RuntimePoolOwner() { __gnu_cxx::__freeres(); }
};

}  // namespace zorsc
