#pragma once

// One request to the spooler's bidi interface, step by step. Output buffers are global memory.

#include <windows.h>

#include "base/bidi.h"

namespace zorsc::sc {

// No spooler knows this action. It stands for the preamble that tells the maker's extension which printer the next
// request is for.
inline constexpr wchar_t kSendPrinterNameAction[] = L" OrviaQV_Send_PrinterName";

// What an open session has to undo.
enum BidiStep : DWORD {
    kComInitialized = 1,
    kSpoolerCreated = 2,
    kDeviceBound = 4,
    kRequestCreated = 8,
};

// Sends the request, as the user of `token` when that is given, and checks its result. Only a success leaves anything
// to close.
bool BidiOpenSession(const wchar_t* printerName, const wchar_t* schema, const wchar_t* action, DWORD inputSize,
                     const void* input, IBidiSpl** spooler, IBidiRequest** request, DWORD* steps, HANDLE token);

// False when a step names an object that is null.
bool BidiCloseSession(IBidiSpl* spooler, IBidiRequest* request, DWORD steps);

// Joins the output items in a new buffer.
bool BidiCollectOutputAlloc(IBidiSpl* spooler, IBidiRequest* request, const wchar_t* action, DWORD* size,
                            BYTE** buffer);

// Joins them in the caller's buffer or, for a capacity of 0, in a new one.
bool BidiCollectOutputToBuffer(IBidiSpl* spooler, IBidiRequest* request, const wchar_t* action, DWORD capacity,
                               BYTE** buffer);

// The owner of a session with a printer that is given by its name, or else by its handle.
class BidiSession {
public:
    BidiSession(HANDLE printer, const wchar_t* printerName, const wchar_t* schema, const wchar_t* action,
                DWORD inputSize, const void* input, HANDLE token);
    BidiSession(const BidiSession&) = delete;
    BidiSession& operator=(const BidiSession&) = delete;
    ~BidiSession() { BidiCloseSession(m_spooler, m_request, m_steps); }

    explicit operator bool() const { return m_request != nullptr; }
    IBidiSpl* Spooler() const { return m_spooler; }
    IBidiRequest* Request() const { return m_request; }

private:
    IBidiSpl* m_spooler = nullptr;
    IBidiRequest* m_request = nullptr;
    DWORD m_steps = 0;
};

}  // namespace zorsc::sc
