#pragma once

// Scoped hooks on the Windows functions that the library calls, whether it imports them or takes them by name:
//
//     const sim::Hook jammed = SIM_HOOK(WritePrinter, [](auto...) { return sim::Fail(ERROR_PRINT_CANCELLED); });
//     const sim::Hook halved = SIM_WRAP(send, [](auto next, SOCKET to, const char* data, int size, int flags) {
//         return next(to, data, (size + 1) / 2, flags);
//     });
//
// The newest hook on a function is called; `next` is the hook before it, or else the function itself. Make and destroy
// a hook only while no other thread is calling its function.

#include <windows.h>

#include <algorithm>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "sim/import_patch.h"

#define SIM_HOOK(function, ...) ::sim::HookPoint<#function, decltype(function)>::Replace(__VA_ARGS__)
#define SIM_WRAP(function, ...) ::sim::HookPoint<#function, decltype(function)>::Wrap(__VA_ARGS__)

namespace sim {

// The hook stands until the last copy of this is gone.
using Hook = std::shared_ptr<void>;
using Hooks = std::vector<Hook>;

// Fails the way a function that returns BOOL does.
inline BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// Leads the calls of one function to a thunk, and learns the function's own address on the way.
class Redirection {
public:
    Redirection(std::string function, void* thunk, void*& original, Reach reach);
    ~Redirection();

private:
    std::vector<ImportPatch> m_patches;
    Hook m_lookUp;
};

template <size_t Size>
struct FunctionName {
    constexpr FunctionName(const char (&name)[Size]) { std::copy_n(name, Size, text); }
    char text[Size] = {};
};

template <FunctionName Name, typename Function>
class HookPoint;

template <FunctionName Name, typename Result, typename... Arguments>
class HookPoint<Name, Result(Arguments...)> {
    struct Next;
    using Handlers = std::list<std::function<Result(Next, Arguments...)>>;

    struct Next {
        Result operator()(Arguments... arguments) const {
            if (handler == s_handlers.end()) return reinterpret_cast<Result (*)(Arguments...)>(s_real)(arguments...);
            return (*handler)(Next{std::next(handler)}, arguments...);
        }
        typename Handlers::iterator handler;
    };

public:
    template <typename Handler>
    [[nodiscard]] static Hook Wrap(Handler handler, Reach reach = Reach::Library) {
        if (s_handlers.empty()) {
            s_redirection = std::make_unique<Redirection>(Name.text, reinterpret_cast<void*>(&Thunk), s_real, reach);
        }
        s_handlers.emplace_front(std::move(handler));
        return Hook(&s_handlers.front(), [place = s_handlers.begin()](void*) {
            s_handlers.erase(place);
            if (s_handlers.empty()) s_redirection.reset();
        });
    }

    template <typename Handler>
    [[nodiscard]] static Hook Replace(Handler handler, Reach reach = Reach::Library) {
        return Wrap([handler](Next, Arguments... arguments) mutable -> Result { return handler(arguments...); }, reach);
    }

private:
    static Result Thunk(Arguments... arguments) { return Next{s_handlers.begin()}(arguments...); }

    static inline Handlers s_handlers;
    static inline std::unique_ptr<Redirection> s_redirection;
    static inline void* s_real = nullptr;
};

}  // namespace sim
