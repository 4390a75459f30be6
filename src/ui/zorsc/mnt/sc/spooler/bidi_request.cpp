/*
 * Runs whole bidi requests, each in a BidiSession of its own, and collects output only for the
 * actions that HasOutput names. BidiGetSchemaText builds on that: it sends the preamble unless the
 * driver is version 4, fetches the value into global memory and copies it to the library's heap.
 */
#include "sc/spooler/bidi_request.h"

#include "base/global_memory.h"
#include "base/text.h"
#include "sc/spooler/bidi_session.h"
#include "sc/spooler/printer_facts.h"
#include "sc/text/heap_string.h"

namespace zorsc::sc {
namespace {

bool HasOutput(const wchar_t* action) {
    const std::wstring_view name = ViewOf(action);
    return name == BIDI_ACTION_GET || name == BIDI_ACTION_GET_ALL || name == BIDI_ACTION_ENUM_SCHEMA;
}

}  // namespace

bool BidiGetRequest(HANDLE printer, const wchar_t* printerName, const wchar_t* schema, const wchar_t* action,
                    DWORD inputSize, const void* input, DWORD* outputSize, BYTE** output, HANDLE token) {
    if (!outputSize || !output || *output) return false;

    const BidiSession session(printer, printerName, schema, action, inputSize, input, token);
    if (!session) return false;
    // An action without output succeeds here with both output arguments untouched.
    return !HasOutput(action) ||
           BidiCollectOutputAlloc(session.Spooler(), session.Request(), action, outputSize, output);
}

bool BidiSendRequest(HANDLE printer, const wchar_t* printerName, const wchar_t* schema, const wchar_t* action,
                     DWORD inputSize, const void* input, DWORD capacity, BYTE** output, HANDLE token) {
    // An action with output needs a place for it: a null *output with capacity 0 asks for a new
    // buffer, while an existing buffer with capacity 0 is refused. Other actions may pass a null
    // output.
    if (HasOutput(action) && (!output || (*output && capacity == 0))) return false;

    const BidiSession session(printer, printerName, schema, action, inputSize, input, token);
    if (!session) return false;
    return !HasOutput(action) ||
           BidiCollectOutputToBuffer(session.Spooler(), session.Request(), action, capacity, output);
}

// For global memory only; a text from BidiGetSchemaText is on the library's heap and must not come
// here.
void BidiFreeMemory(void* buffer) {
    const GlobalPtr<void> owner(buffer);
}

bool SendPrinterNamePreamble(HANDLE printer, HANDLE token) {
    return BidiSendRequest(printer, nullptr, nullptr, kSendPrinterNameAction, 0, nullptr, 0, nullptr, token);
}

bool BidiGetSchemaText(HANDLE printer, const wchar_t* schema, wchar_t** text) {
    if (!schema || !text) return false;
    *text = nullptr;
    // Here a failed preamble ends the request, unlike in QueryDeviceIdVeld.
    if (GetDriverVersion(printer) != kVersion4Driver && !SendPrinterNamePreamble(printer)) return false;

    UniqueGlobal<BYTE> output;
    DWORD size = 0;
    return BidiGetRequest(printer, nullptr, schema, BIDI_ACTION_GET, 0, nullptr, &size, output.put(), nullptr) &&
           DupText(text, TextWithin<wchar_t>({output.get(), size})) != kFailed;
}

bool GetIEEE1284DeviceID(HANDLE printer, wchar_t** deviceId) {
    return BidiGetSchemaText(printer, kDeviceIdSchema, deviceId);
}

}  // namespace zorsc::sc
