/*
 * Points one function's import entries at a thunk, and wraps GetProcAddress so that lookups by
 * name give the thunk too.
 */
#include "sim/hook.h"

namespace sim {

Redirection::Redirection(std::string function, void* thunk, void*& original, Reach reach) {
    for (HMODULE module : ModulesWithin(reach)) {
        if (void* real = m_patches.emplace_back(module, function, thunk).Original()) original = real;
    }
    // Wrapping GetProcAddress for its own redirection would enter this constructor again without
    // end.
    if (function == "GetProcAddress") return;

    m_lookUp = SIM_WRAP(GetProcAddress, [=, &original](auto next, HMODULE module, const char* name) {
        const FARPROC real = next(module, name);
        if (!real || IS_INTRESOURCE(name) || function != name) return real;
        original = reinterpret_cast<void*>(real);
        return reinterpret_cast<FARPROC>(thunk);
    });
}

Redirection::~Redirection() = default;

}  // namespace sim
