#pragma once

// The pu2 interface: one network session with one printer behind each handle.
//
//     pu2Open, pu2SetIF, an address, pu2SetUrl and any options; pu2Write and pu2Read; pu2Close.
//
// Any thread may call, and calls on one handle run one after the other. A handle must not be closed while another
// call on it is under way. Every function gives ZORPU2_ERR_INVALID_HANDLE for a handle that is not open, and
// ZORPU2_ERR_FATAL when memory is exhausted; none throws.
//
// Each wait for the printer is bounded as below, and no bound is cut short by another. The time-out is the session's:
// 3 s, 20 s on "/orvia/qv/command2/port2", or the seconds given to pu2SetTimeout.
//
//     | wait for                              | bound                   | when it runs out                        |
//     |---------------------------------------|-------------------------|-----------------------------------------|
//     | the connection                        | 2 s                     | ZORPU2_ERR_FAILED_TO_CONNECT            |
//     | room to send more of a request or job | the time-out, each time | ZORPU2_ERR_WRITING_TIMEOUT              |
//     | the head of an answer                 | the answer's time-out   | ZORPU2_ERR_READING_TIMEOUT              |
//     | more of the reply to a POST           | the answer's time-out   | ZORPU2_ERR_FATAL                        |
//     | more of a body, in pu2Read            | the answer's time-out,  | success with what came, needContinue 1; |
//     |                                       | and the read deadline   | ZORPU2_ERR_WRITING_TIMEOUT if none came |
//     | the tail of a chunked body            | those of its body       | the body stands; the next request goes  |
//     |                                       |                         | out on a new connection                 |
//
// The answer's time-out runs once: from when the request is out (the GET, or the POST with its last chunk), or from
// the start of a pu2Read that goes on with a body, so that an answer paced byte by byte still ends in time. The read
// that sends a GET hands over the body bytes that came with the head. A printer that takes some bytes within every
// time-out gets the whole request or job, however long that takes. The read deadline is the caller's, from
// pu2SetReadDeadline: where it comes first, it ends those waits in the same way.
//
// A chunked body is whole once its tail has come, the trailer lines and the empty line behind its last chunk: the read
// that brings its last chunk waits for the tail as for more of the body, so a tail that comes late holds that read up
// by as much. A tail that comes with the last chunk costs nothing. None is awaited behind a reply that ends its
// connection, nor behind a refusal, whose body is not awaited either; and a line that has begun so that it cannot
// become a trailer line, such as a status line, ends the wait at once.
//
// Over HTTP a session keeps one connection for as long as the printer keeps it in step. Where the printer has closed
// it, has said in its last reply that it would, has not sent that reply whole within the waits for it (a tail that has
// not come, or has brought what is no trailer line), or has left bytes behind it that no request asked for, the next
// request goes out on a new one; empty lines before a status line are passed over. A GET that the printer drops on a
// kept connection, closing or resetting it before any byte of the reply, goes out once more on a new connection; a POST
// dropped so gives ZORPU2_ERR_CONNECTION_CLOSED, and no other request is sent twice. Replies are framed as HTTP/1.1
// frames them: interim ones are passed over, a 204 or 304 has no body, a "Content-Length" must be one decimal number
// (or the same one repeated) and a "Transfer-Encoding" "chunked" alone, and a body with neither runs to the close of
// the connection. Chunks with a "Content-Length" too, or in HTTP/1.0, are read as chunks, and end their connection.
// Bytes that come behind a body's length in the same receive join that body.

#include <cstdint>

#include "base/receive_timeouts.h"

namespace zorsc::netcore {

class CWideString;

using ZORPU2_HANDLE = void*;

inline constexpr int32_t ZORPU2_ERR_NOCONTENT = 1;  // HTTP 204: the response is not ready yet.
inline constexpr int32_t ZORPU2_ERR_SUCCESS = 0;
inline constexpr int32_t ZORPU2_ERR_FATAL = -1;
inline constexpr int32_t ZORPU2_ERR_UNKNOWN_IF_TYPE = -2;
inline constexpr int32_t ZORPU2_ERR_INVALID_HANDLE = -3;
inline constexpr int32_t ZORPU2_ERR_INVALID_OPERATION = -4;
inline constexpr int32_t ZORPU2_ERR_INVALID_IP_FORMAT = -5;
inline constexpr int32_t ZORPU2_ERR_FAILED_TO_RESOLVE = -6;
inline constexpr int32_t ZORPU2_ERR_FAILED_TO_CONNECT = -7;
inline constexpr int32_t ZORPU2_ERR_TOO_MATCH_SESSIONS = -8;     // HTTP 503.
inline constexpr int32_t ZORPU2_ERR_CONNECTION_CLOSED = -9;      // See pu2Write.
inline constexpr int32_t ZORPU2_ERR_OPERATION_CONFLICTED = -10;  // HTTP 409, or a call out of turn.
inline constexpr int32_t ZORPU2_ERR_WRITING_TIMEOUT = -11;       // Also when no more of a response comes in time.
inline constexpr int32_t ZORPU2_ERR_READING_TIMEOUT = -12;
inline constexpr int32_t ZORPU2_ERR_CONNECTION_ABORTED = -13;
inline constexpr int32_t ZORPU2_ERR_INVALID_PARAMETER = -14;  // Also for an unexpected HTTP status.
inline constexpr int32_t ZORPU2_ERR_UNKNOWN_OPTION_TYPE = -15;
inline constexpr int32_t ZORPU2_ERR_INSUFFICIENT_BUFFER = -16;

// pu2SetIF
inline constexpr int32_t kInterfaceHttp = 1;      // KEMT over HTTP, to port 80.
inline constexpr int32_t kInterfacePort9100 = 2;  // Raw data; there is nothing to read.

// pu2SetTimeout
inline constexpr int32_t kTimeoutHeader = 1;      // What the printer is told in "X-KEMT-Timeout".
inline constexpr int32_t kTimeoutConnection = 2;  // Each wait of a send, and the answer's time-out.

// A session's time-out until pu2SetTimeout gives one.
using zorsc::kDefaultSessionTimeoutMs;
using zorsc::kSlowPathSessionTimeoutMs;

// pu2SetMasterPortOption: the device ID that a read asks for.
inline constexpr uint32_t kMasterPortPrint = 1;
inline constexpr uint32_t kMasterPortScan = 2;
inline constexpr uint32_t kMasterPortFax = 3;

// pu2SetEventType and pu2SetCommandType: a write to the event path needs both.
inline constexpr uint32_t kEventTypePuScan = 1;
inline constexpr uint32_t kCommandTypeKxnpNotify = 1;

extern "C" {

// Null on failure. The first open handle starts the socket thread and the last one to be closed stops it.
ZORPU2_HANDLE pu2Open() noexcept;
int32_t pu2Close(ZORPU2_HANDLE handle) noexcept;

// Once for each handle.
int32_t pu2SetIF(ZORPU2_HANDLE handle, int32_t interfaceType) noexcept;

// The other setters are refused with ZORPU2_ERR_INVALID_OPERATION once an exchange has begun.
// A numeric IPv4 address, or an IPv6 address with an optional "%" and zone index.
int32_t pu2SetIP(ZORPU2_HANDLE handle, const wchar_t* address) noexcept;
// These two take the address from the spooler's Standard TCP/IP or WSD port.
int32_t pu2SetPortName(ZORPU2_HANDLE handle, const wchar_t* portName) noexcept;
int32_t pu2SetPrinterName(ZORPU2_HANDLE handle, const wchar_t* printerName) noexcept;
int32_t pu2SetUrl(ZORPU2_HANDLE handle, const wchar_t* path) noexcept;
int32_t pu2SetTimeout(ZORPU2_HANDLE handle, int32_t kind, uint32_t seconds) noexcept;
int32_t pu2SetMasterPortOption(ZORPU2_HANDLE handle, uint32_t option) noexcept;
int32_t pu2SetEventType(ZORPU2_HANDLE handle, uint32_t eventType) noexcept;
int32_t pu2SetCommandType(ZORPU2_HANDLE handle, uint32_t commandType) noexcept;
// The largest event body that is accepted: 4096 bytes unless set, and at least 1024.
int32_t pu2SetEventBufferSize(ZORPU2_HANDLE handle, uint32_t size) noexcept;

// A non-zero `needContinue` says that more of the same request follows. Zero ends it and, over HTTP, reads the reply.
// A reply that does not begin in time gives ZORPU2_ERR_READING_TIMEOUT; a later pu2Write with a `needContinue` of 0
// waits for it again, sending nothing. ZORPU2_ERR_CONNECTION_CLOSED says that the printer closed or reset a connection
// that it had kept before any of the reply came, to a request that this call handed over whole: it may or may not have
// carried the request out, and the next pu2Write, which may repeat the request where that does no harm, goes out on a
// new connection. A request in chunks that is cut so fails as any other, and no later chunk of it goes out.
int32_t pu2Write(ZORPU2_HANDLE handle, const void* data, uint32_t size, uint32_t needContinue) noexcept;

// `*size` is the buffer's capacity on entry and the number of bytes delivered on success; `*needContinue` is then 1
// while more of the same response is waiting. A body that stalls is delivered as far as it came, and the next read
// goes on. Any other result leaves both as they were. A size of 0 is refused with ZORPU2_ERR_FATAL before a response
// is asked for; once one is being read, it delivers nothing.
int32_t pu2Read(ZORPU2_HANDLE handle, void* buffer, uint32_t* size, uint32_t* needContinue) noexcept;

// From now until the next pu2Write, no wait of pu2Read for more of a body goes past `milliseconds` from now; the wait
// for the head of an answer keeps its time-out. Accepted in any state. zorzqu2.dll exports it, but a caller may find a
// copy of the library without it.
int32_t pu2SetReadDeadline(ZORPU2_HANDLE handle, uint32_t milliseconds) noexcept;

// The next request that a pu2Write begins goes out on a new connection, made for it, and the kept one is closed; so a
// command that must not be sent twice meets no idle timer of the printer. Accepted in any state. zorzqu2.dll exports
// it, but a caller may find a copy of the library without it.
int32_t pu2RequireNewConnection(ZORPU2_HANDLE handle) noexcept;

// 1 for an open handle, else 0.
int32_t pu2IsValidHandle(ZORPU2_HANDLE handle) noexcept;

// Empty for a handle that is not open. Not to be called while a setter runs on the same handle.
void pu2GetIP(ZORPU2_HANDLE handle, CWideString& address) noexcept;
void pu2GetUrl(ZORPU2_HANDLE handle, CWideString& path) noexcept;

// The name of a result, or "UNKNOWN CODE". Gives 1, or 0 when memory is exhausted.
int32_t pu2GetErrorString(int32_t code, CWideString& name) noexcept;

}  // extern "C"

}  // namespace zorsc::netcore
