#pragma once

#include <windows.h>

#include "base/bidi.h"
#include "cmdmng/global_bytes.h"

namespace zorsc::cmdmng {

// One printer's bidi interface. Each request stands alone, with COM objects of its own; the last reply is kept.
class CBidiProxy {
public:
    CBidiProxy() = default;
    CBidiProxy(const CBidiProxy&) = delete;
    CBidiProxy& operator=(const CBidiProxy&) = delete;
    ~CBidiProxy() { Close(); }

    // The name is not copied.
    BOOL Open(const wchar_t* printerName) noexcept;
    void Close() noexcept;

    // Only "Set" takes the type and the data, and only the other actions replace the reply. A failure drops it; a reply
    // that the spooler has handed over is kept whole, however long it took.
    BOOL SendBidiRequest(const wchar_t* action, const wchar_t* schema, DWORD type, const BYTE* data,
                         DWORD size) noexcept;

    // Hands out a copy of the reply. `time` may be null.
    BOOL RecvBidiResponse(BYTE** data, DWORD* size, SYSTEMTIME* time) noexcept;

    // Both steps, for a schema value that is a text; it is UTF-16, and need not be terminated. No data on failure.
    GlobalBytes ReadText(const wchar_t* schema) noexcept;

private:
    struct Message {
        const wchar_t* action;
        const wchar_t* schema;
        DWORD type;
        std::span<const BYTE> data;
    };

    BOOL Send(const Message& message) noexcept;
    BOOL Exchange(IBidiSpl& spooler, IBidiRequest& request, const Message& message) noexcept;
    BOOL KeepReply(IBidiRequest& request) noexcept;

    const wchar_t* m_printerName = nullptr;
    GlobalBytes m_reply;
    SYSTEMTIME m_replyTime = {};
};

}  // namespace zorsc::cmdmng
