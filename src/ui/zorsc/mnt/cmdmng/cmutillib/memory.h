#pragma once

// Zero-filled global buffers, which become the caller's. Null for a size of 0 and when memory is exhausted.

#include <windows.h>

#include <cstdint>
#include <span>

namespace zorsc::cmdmng {

BYTE* CmUtil_AllocMemory(DWORD size) noexcept;
BYTE* CmUtil_AllocAndCopyMemory(const void* data, uint64_t size, uint64_t* copied) noexcept;
BYTE* CmUtil_myMemCopy(const void* data, DWORD size, DWORD* copied) noexcept;

// Replaces the buffer by one of `newSize` with the same first `used` bytes. A failure leaves it as it was.
BOOL ReAllocBuffer(BYTE** buffer, DWORD newSize, DWORD used, DWORD* size) noexcept;

// How a buffer is handed out here: what `*data` holds is freed, and a copy of the bytes takes its place. Gives FALSE,
// with null and 0, when there are none or the copy cannot be made.
BOOL HandOutCopy(std::span<const BYTE> bytes, BYTE** data, DWORD* size) noexcept;

}  // namespace zorsc::cmdmng
