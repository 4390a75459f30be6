// The statically linked C++ runtime sets some 70 KB aside for throwing when memory is exhausted, and never gives them
// back. Each of our DLLs is linked with this file, so that unloading it does.

// NOLINTBEGIN(bugprone-reserved-identifier): the runtime's own names.
namespace __gnu_cxx {
void __freeres() noexcept;
}
// NOLINTEND(bugprone-reserved-identifier)

namespace {

const struct RuntimePoolOwner {
    ~RuntimePoolOwner() { __gnu_cxx::__freeres(); }
} g_runtimePool;

}  // namespace
