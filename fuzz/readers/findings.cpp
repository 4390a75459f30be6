/*
 * Ends the process with a report once a run aborts, raises an error exception or goes on too long.
 * WatchForFindings sets up a signal handler, an exception handler and a watching thread, and all
 * three lead to Report, which prints the input, saves it and terminates. They read the globals
 * that AnnounceRun updates before each run.
 */
#include "fuzz/readers/findings.h"

#include <windows.h>

#include <atomic>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "base/text.h"
#include "fuzz/require.h"

namespace fuzz {
namespace {

const char* g_target;
uint32_t g_seed;
std::string_view g_input;
std::atomic<unsigned long long> g_run = 0;

// As a C string, ready to become a test case.
void PrintInput() {
    constexpr size_t kMaxShown = 4096;

    std::fputs("input: \"", stderr);
    for (const BYTE byte : zorsc::AsBytes(g_input.substr(0, kMaxShown))) {
        // Octal escapes have three digits, so that a digit behind one is not taken into it: byte 1
        // before "2" gives \0012.
        std::fprintf(stderr, byte == '"' || byte == '\\' ? "\\%c" : std::isprint(byte) ? "%c" : "\\%03o", byte);
    }
    std::fputs(g_input.size() > kMaxShown ? "\"...\n" : "\"\n", stderr);
}

void SaveInput() {
    char name[MAX_PATH];
    std::snprintf(name, sizeof name, "%s-finding", g_target);
    std::FILE* file = std::fopen(name, "wb");
    if (!file) return;
    std::fwrite(g_input.data(), 1, g_input.size(), file);
    std::fclose(file);
    std::fprintf(stderr, "replay: fuzz_readers.exe %s replay %s\n", g_target, name);
}

// Uses no operator new: the heap may be what is broken, or in use by the thread that hangs.
void Report() {
    std::fprintf(stderr, "Finding in %s: seed %u, run %llu, %zu bytes\n", g_target, g_seed, g_run.load(),
                 g_input.size());
    PrintInput();
    SaveInput();
    std::fflush(stderr);
    // Runs no exit handlers or destructors, hence the flush before it.
    TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    // Both top bits must be set: an access violation, C0000005, is reported, while a breakpoint,
    // 80000003, goes on to the next handler.
    if ((record.ExceptionCode & ERROR_SEVERITY_ERROR) == ERROR_SEVERITY_ERROR) {
        std::fprintf(stderr, "Exception %08lX at %p.\n", record.ExceptionCode, record.ExceptionAddress);
        Report();
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

DWORD WINAPI WatchForHang(void*) {
    constexpr DWORD kPatienceMs = 30'000;

    // A run is reported when two looks 30 seconds apart find the same number, so 30 to 60 seconds
    // after it began.
    for (auto seen = g_run.load(); Sleep(kPatienceMs), seen != g_run;) seen = g_run;
    std::fputs("The run does not end.\n", stderr);
    Report();
    return 0;
}

}  // namespace

void WatchForFindings(const char* target, uint32_t seed) {
    // Set before the handlers and the thread exist, since Report reads both.
    g_target = target;
    g_seed = seed;
    std::signal(SIGABRT, [](int) { Report(); });
    AddVectoredExceptionHandler(TRUE, OnException);
    // Closing the handle leaves the thread running. If none was created, the handle is null and
    // closing it fails, which breaks the requirement.
    Require(CloseHandle(CreateThread(nullptr, 0, WatchForHang, nullptr, 0, nullptr)), "the watch for hangs starts");
}

void AnnounceRun(std::string_view input) {
    g_input = input;
    ++g_run;
}

}  // namespace fuzz
