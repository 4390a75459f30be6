#pragma once

// The status that the maker's extension reports through the bidi interface, as lists of records in global memory.
// A function that fails hands out no list.

#include <windows.h>

#include "base/bidi.h"

namespace zorsc::sc {

enum class BidiRecordKind : DWORD { None = 0, Text = 1, Bytes = 3, Number = 4 };

struct BidiRecord {
    DWORD id;
    BidiRecordKind kind;
    DWORD size;
    BYTE* data;
    DWORD reserved;
};

struct BidiRecordList {
    DWORD count;
    BidiRecord* records;
};

// The one id that QueryDeviceIdVeld serves, which is also the one mode of GetFsiFieldValue.
inline constexpr DWORD kFsiField = 1;

bool QueryPrinterStatusRecords(HANDLE printer, const wchar_t* printerName, DWORD inputSize, const void* input,
                               BidiRecordList** list, HANDLE token);
bool QueryDeviceIdVeld(HANDLE printer, const wchar_t* printerName, DWORD idCount, const DWORD* ids,
                       BidiRecordList** list, HANDLE token);

bool BidiCollectStatusRecords(IBidiSpl* spooler, IBidiRequest* request, BidiRecordList** list);

// One record for each id; those of other ids than kFsiField stay zero.
bool BuildVeldRecordList(const DWORD* ids, DWORD idCount, const wchar_t* statusText, const wchar_t* secondText,
                         BidiRecordList** list);

// The value of the "FSI:" field in global memory, or null.
wchar_t* GetFsiFieldValue(const wchar_t* text, DWORD mode);

void FreeBidiRecordList(BidiRecordList** list);

}  // namespace zorsc::sc
