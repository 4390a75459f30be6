#pragma once

// Requests to the maker's extension in their two packed forms: a header, and behind it the texts (each with its NUL)
// and the data. Any text may be null.

#include <windows.h>

#include <cstdint>

namespace zorsc::sc {

// The form with the 40-byte header, in new global memory; null on failure.
BYTE* PackBidiRequestRecord(const wchar_t* first, const wchar_t* second, const wchar_t* third, DWORD value,
                            const void* data, DWORD dataSize);

// The form with the 48-byte header, into a record that the caller has made large enough.
bool FillPackedBidiRecord(BYTE* record, DWORD value1, uint64_t value2, const wchar_t* first, const wchar_t* second,
                          DWORD value3, const void* data, DWORD dataSize);

}  // namespace zorsc::sc
