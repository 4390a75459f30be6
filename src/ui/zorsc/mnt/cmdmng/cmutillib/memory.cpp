#include "cmdmng/cmutillib/memory.h"

#include "base/global_memory.h"
#include "cmdmng/cmutillib/log.h"

namespace zorsc::cmdmng {
namespace {

template <typename Size>
BYTE* CopyAndCount(const void* data, Size size, Size& copied) noexcept {
    GlobalPtr<BYTE> copy = size <= MAXDWORD ? CopyBytesToGlobal({static_cast<const BYTE*>(data), size}) : nullptr;
    copied = copy ? size : 0;
    return copy.release();
}

}  // namespace

BYTE* CmUtil_AllocMemory(DWORD size) noexcept {
    return AllocGlobal<BYTE>(size).release();
}

BYTE* CmUtil_AllocAndCopyMemory(const void* data, uint64_t size, uint64_t* copied) noexcept {
    if (data && size != 0 && copied) return CopyAndCount(data, size, *copied);

    constexpr Log log("CmUtil_AllocAndCopyMemory");
    log.Refuse("Invalid parameter! (pData:0x%p, cbSize:%d, pcbCopied:0x%p)", data, static_cast<int>(size), copied);
    if (copied) *copied = 0;
    return nullptr;
}

BYTE* CmUtil_myMemCopy(const void* data, DWORD size, DWORD* copied) noexcept {
    if (data && size != 0 && copied) return CopyAndCount(data, size, *copied);

    constexpr Log log("CmUtil_myMemCopy");
    log(" Invalid parameter! (pData:0x%p, cbData:%d, pcbCopied:0x%p)", data, size, copied);
    if (copied) *copied = 0;
    return nullptr;
}

BOOL ReAllocBuffer(BYTE** buffer, DWORD newSize, DWORD used, DWORD* size) noexcept {
    constexpr Log log("ReAllocBuffer");
    if (!buffer || newSize == 0 || !size) return log.Refuse("Invalid parameter!");

    GlobalPtr<BYTE> made = AllocGlobal<BYTE>(newSize);
    const bool succeeded = made != nullptr;
    if (succeeded) {
        if (*buffer) std::copy_n(*buffer, std::min(newSize, used), made.get());
        const GlobalPtr<BYTE> old(std::exchange(*buffer, made.release()));
        *size = newSize;
        SetLastError(ERROR_SUCCESS);
    } else {
        log("Could not allocate pNewBuf! (Err:%d)", GetLastError());
    }
    log("end. (%s)", BoolText(succeeded));
    return succeeded;
}

BOOL HandOutCopy(std::span<const BYTE> bytes, BYTE** data, DWORD* size) noexcept {
    const GlobalPtr<BYTE> old(std::exchange(*data, CopyBytesToGlobal(bytes).release()));
    *size = *data ? static_cast<DWORD>(bytes.size()) : 0;
    return *data != nullptr;
}

}  // namespace zorsc::cmdmng
