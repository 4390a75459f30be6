#pragma once

// Whole requests to the spooler's bidi interface. The printer is given by its name or, when that is null, by its
// handle; `token` may be null. New output buffers are freed with BidiFreeMemory.

#include <windows.h>

namespace zorsc::sc {

// The output lands in a new buffer; `*output` must be null beforehand.
bool BidiGetRequest(HANDLE printer, const wchar_t* printerName, const wchar_t* schema, const wchar_t* action,
                    DWORD inputSize, const void* input, DWORD* outputSize, BYTE** output, HANDLE token);

// Any output lands in the caller's buffer or, for a capacity of 0, in a new one.
bool BidiSendRequest(HANDLE printer, const wchar_t* printerName, const wchar_t* schema, const wchar_t* action,
                     DWORD inputSize, const void* input, DWORD capacity, BYTE** output, HANDLE token);

void BidiFreeMemory(void* buffer);

bool SendPrinterNamePreamble(HANDLE printer, HANDLE token = nullptr);

// A schema value as a text on the library's heap. An empty one is a failure.
bool BidiGetSchemaText(HANDLE printer, const wchar_t* schema, wchar_t** text);
bool GetIEEE1284DeviceID(HANDLE printer, wchar_t** deviceId);

}  // namespace zorsc::sc
