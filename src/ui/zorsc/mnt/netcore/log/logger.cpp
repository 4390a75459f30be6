#include "netcore/log/logger.h"

#include <utility>
#include <vector>

#include "base/text.h"
#include "netcore/util/critical_section_lock.h"
#include "netcore/util/simple_list.h"
#include "netcore/util/thread.h"
#include "netcore/util/utility.h"

namespace zorsc::netcore {
namespace {

CCriticalSectionLock g_loggerLock;

// Deleted by FinalizeLogger alone: under the loader lock, its thread could not end.
CLogger* g_logger = nullptr;

const wchar_t* NameOf(LogLevel level) noexcept {
    switch (level) {
        case LogLevel::Info: return L"INFO";
        case LogLevel::Warning: return L"WARNING";
        case LogLevel::Error: return L"ERROR";
        case LogLevel::Debug: return L"DEBUG";
    }
    return L"UNKNOWN";
}

UniqueFile OpenToAppend(const CWideString& path) noexcept {
    UniqueFile file(CreateFileW(path.GetString(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file && !SetFilePointerEx(file.get(), {}, nullptr, FILE_END)) file.reset();
    return file;
}

}  // namespace

struct CLogger::Journal {
    CWideString path;
    CWideString switchFile;
    std::atomic<bool> stop = false;
    UniqueHandle linesQueued = CreateAutoResetEvent();
    CCriticalSectionLock queueLock;
    CSimpleList<CWideString> lines;
    std::shared_ptr<Journal> writersShare;
};

bool CLogger::InitializeLogger(const CWideString& path) noexcept {
    const ScopedLock lock(g_loggerLock);
    if (m_started) return false;

    return Guarded(false, [&] {
        auto logger = std::make_unique<CLogger>();
        if (!logger->Start(path)) return false;
        g_logger = logger.release();
        m_started = true;
        return true;
    });
}

void CLogger::FinalizeLogger() noexcept {
    const ScopedLock lock(g_loggerLock);
    m_started = false;
    delete std::exchange(g_logger, nullptr);
}

bool CLogger::Start(const CWideString& path) {
    if (m_journal) return false;

    const auto journal = std::make_shared<Journal>();
    if (!journal->linesQueued || !CUtility::GetModuleDirectory(journal->switchFile)) return false;
    CUtility::CombinePath(journal->switchFile, L"loggingEnabled_YES");
    journal->path = path;

    journal->writersShare = journal;
    m_writerThread = CreateSuspendedThread(WriterThreadProc, journal.get());
    if (m_writerThread) BeginThread(m_writerThread);
    if (!m_writerThread) {
        journal->writersShare.reset();
        return false;
    }
    m_journal = journal;
    return true;
}

void CLogger::Stop() noexcept {
    constexpr DWORD kStopTimeout = 3000;

    if (!m_journal) return;
    m_journal->stop = true;
    SetEvent(m_journal->linesQueued.get());
    WaitForSingleObject(m_writerThread.get(), kStopTimeout);
    m_writerThread.reset();
    m_journal.reset();
}

void CLogger::QueueLine(const CWideString& line) {
    if (!m_journal) return;
    const ScopedLock lock(m_journal->queueLock);
    m_journal->lines.AddTail(line);
    SetEvent(m_journal->linesQueued.get());
}

bool CLogger::WriteFormatted(LogLevel level, const wchar_t* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const ScopeExit end([&] { va_end(arguments); });
    const ScopedLock lock(g_loggerLock);
    return WriteLine(level, format, arguments);
}

bool CLogger::WriteLine(LogLevel level, const wchar_t* format, va_list arguments) {
    constexpr size_t kMaxMessageLength = 16'383;

    if (!g_logger || !CUtility::FileExists(g_logger->m_journal->switchFile)) return false;

    const std::wstring message = FormatTextV(format, arguments).substr(0, kMaxMessageLength);
    SYSTEMTIME now;
    GetLocalTime(&now);
    CWideString line;
    line.Format(L"%04d/%02d/%02d %02d:%02d:%02d.%03d %8s %s \r\n", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond, now.wMilliseconds, NameOf(level), message.c_str());
    g_logger->QueueLine(line);
    return true;
}

unsigned CLogger::WriterThreadProc(void* journal) noexcept {
    const std::shared_ptr<Journal> share = std::move(static_cast<Journal*>(journal)->writersShare);
    UniqueFile file;

    // The flag is read before the queue is, so that the lines that came before the stop are still written.
    for (bool stopping = false; !stopping;) {
        Await(share->linesQueued);
        stopping = share->stop;
        Guarded(false, [&] { return WriteQueuedLines(*share, file); });
    }
    return 0;
}

// Without the switch file or the log file the lines stay queued for a later wake.
bool CLogger::WriteQueuedLines(Journal& journal, UniqueFile& file) {
    if (!CUtility::FileExists(journal.switchFile)) {
        file.reset();
        return false;
    }
    if (!file) file = OpenToAppend(journal.path);
    if (!file) return false;

    CWideString text;
    {
        const ScopedLock lock(journal.queueLock);
        while (const auto line = journal.lines.TakeHead()) text.Append(line->GetString());
    }
    return text.GetLength() == 0 || WriteToFile(file.get(), text);
}

bool CLogger::WriteToFile(HANDLE file, const CWideString& text) {
    const bool withMark = GetFileSize(file, nullptr) == 0;
    std::vector<uint8_t> bytes(CUtility::WideToUTF8(text, nullptr, withMark));
    CUtility::WideToUTF8(text, bytes.data(), withMark);

    DWORD written = 0;
    return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace zorsc::netcore
