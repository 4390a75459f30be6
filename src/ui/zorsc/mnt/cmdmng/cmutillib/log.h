#pragma once

// The command manager's log, switched on by the registry value "CmdMsgLevel". Its formats follow Windows' rules.

#include <windows.h>

#include <atomic>

namespace zorsc::cmdmng {

// Any level but 0 sends the log to the debugger; this bit adds the file.
inline constexpr DWORD kLogToFile = 0x8000;

inline constinit std::atomic<DWORD> g_logLevel = 0;

// The level that the registry asks for.
DWORD CmUtil_GetMsgLevel() noexcept;

// Writes one piece whatever the level. A piece of more than 2,047 characters is dropped.
void CmUtil_WriteLog(const char* format, ...) noexcept;

// The lines of one function:
//
//     constexpr Log log("CCommandManager::SendDeviceQuery");
//     log("End. Return (%s)", BoolText(result));
class Log {
public:
    explicit constexpr Log(const char* function) : m_function(function) {}

    template <typename... Arguments>
    void operator()(const char* format, Arguments... arguments) const noexcept {
        if (g_logLevel.load(std::memory_order_relaxed) == 0) return;
        CmUtil_WriteLog("%d %d %s - ", GetCurrentThreadId(), GetTickCount(), m_function);
        CmUtil_WriteLog(format, arguments...);
        CmUtil_WriteLog("\n");
    }

    // Logs why the function fails, and gives FALSE.
    template <typename... Arguments>
    BOOL Fail(const char* format, Arguments... arguments) const noexcept {
        (*this)(format, arguments...);
        return FALSE;
    }

    // The same for a bad argument, which is also left as the thread's last error.
    template <typename... Arguments>
    BOOL Refuse(const char* format, Arguments... arguments) const noexcept {
        SetLastError(ERROR_INVALID_PARAMETER);
        return Fail(format, arguments...);
    }

private:
    const char* m_function;
};

constexpr const char* BoolText(BOOL value) {
    return value ? "TRUE" : "FALSE";
}

}  // namespace zorsc::cmdmng
