#include "cmdmng/cmutillib/log.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "base/folder.h"
#include "base/handle.h"
#include "base/registry.h"

namespace zorsc::cmdmng {
namespace {

// The file is not shared, so a piece is lost while someone else has it open.
void AppendToLogFile(std::string_view piece) noexcept {
    if (!MakeFolder(L"C:\\cmdmng_log")) return;
    const UniqueFile file(CreateFileW(L"C:\\cmdmng_log\\cmdmng_log.dat", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file || !SetFilePointerEx(file.get(), {}, nullptr, FILE_END)) return;
    DWORD written = 0;
    WriteFile(file.get(), piece.data(), static_cast<DWORD>(piece.size()), &written, nullptr);
}

}  // namespace

DWORD CmUtil_GetMsgLevel() noexcept {
    const UniqueKey key =
        OpenRegistryKey(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Print", KEY_QUERY_VALUE);
    return key ? ReadRegistryNumber(key.get(), L"CmdMsgLevel").value_or(0) : 0;
}

void CmUtil_WriteLog(const char* format, ...) noexcept {
    constexpr int kMaxPieceLength = 2047;

    const KeepLastError keep;
    char piece[kMaxPieceLength + 1] = {};
    va_list arguments;
    va_start(arguments, format);
    const int length = _vsnprintf(piece, kMaxPieceLength, format, arguments);
    va_end(arguments);
    if (length < 0 || length > kMaxPieceLength) return;

    OutputDebugStringA(piece);
    if (g_logLevel & kLogToFile) AppendToLogFile(piece);
}

}  // namespace zorsc::cmdmng
