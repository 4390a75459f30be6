#pragma once

#include <atomic>
#include <cstdarg>
#include <memory>

#include "base/guard.h"
#include "base/handle.h"
#include "netcore/log/log_argument.h"
#include "netcore/util/wide_string.h"

namespace zorsc::netcore {

enum class LogLevel { Info = 1, Warning, Error, Debug };

// The trace log of the network core. Lines are written only after InitializeLogger, and only while a file named
// "loggingEnabled_YES" lies beside the library. Writing a line never throws and leaves the last error alone; see
// log_argument.h for what its arguments may be.
class CLogger {
public:
    // False when it has been started already, or cannot start.
    static bool InitializeLogger(const CWideString& path) noexcept;
    static void FinalizeLogger() noexcept;

    static void WriteInfo(const auto&... line) noexcept { Write(LogLevel::Info, line...); }
    static void WriteWarning(const auto&... line) noexcept { Write(LogLevel::Warning, line...); }
    static void WriteError(const auto&... line) noexcept { Write(LogLevel::Error, line...); }
    static void WriteDebug(const auto&... line) noexcept { Write(LogLevel::Debug, line...); }

    static void Write(LogLevel level, const wchar_t* format, const auto&... arguments) noexcept {
        if (!m_started.load(std::memory_order_relaxed)) [[likely]] {
            return;
        }
        const KeepLastError keep;
        Guarded(false, [&] { return WriteFormatted(level, format, AsPrintfArgument(Evaluated(arguments))...); });
    }

    CLogger() noexcept = default;
    ~CLogger() { Stop(); }

    bool Start(const CWideString& path);
    void Stop() noexcept;
    void QueueLine(const CWideString& line);

private:
    // What the writer thread works on. It owns a share, since Stop does not wait for it for ever.
    struct Journal;

    static bool WriteFormatted(LogLevel level, const wchar_t* format, ...);
    static bool WriteLine(LogLevel level, const wchar_t* format, va_list arguments);
    static unsigned WriterThreadProc(void* journal) noexcept;
    static bool WriteQueuedLines(Journal& journal, UniqueFile& file);
    static bool WriteToFile(HANDLE file, const CWideString& text);

    static inline std::atomic<bool> m_started = false;

    std::shared_ptr<Journal> m_journal;
    UniqueHandle m_writerThread;
};

}  // namespace zorsc::netcore
