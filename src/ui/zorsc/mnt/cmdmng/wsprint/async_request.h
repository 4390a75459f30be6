#pragma once

#include <windows.h>
#include <winhttp.h>

#include <memory>
#include <string>
#include <string_view>

#include "base/deadline.h"
#include "base/unique.h"

namespace zorsc::wsprint {

struct InternetTraits : NullIsNone<HINTERNET> {
    static void Close(HINTERNET handle) noexcept { WinHttpCloseHandle(handle); }
};
using UniqueInternet = Unique<InternetTraits>;

// A request of an asynchronous WinHTTP session, each of whose steps is awaited until one deadline. WinHTTP's own
// time-outs begin anew with every byte, and only an asynchronous request can be given up halfway.
class AsyncRequest {
public:
    AsyncRequest(UniqueInternet request, const Deadline& deadline);
    AsyncRequest(const AsyncRequest&) = delete;
    AsyncRequest& operator=(const AsyncRequest&) = delete;
    ~AsyncRequest();

    // Sends the request, once, and gives the status of the reply.
    HRESULT Send(const wchar_t* headers, std::string_view body, DWORD& status);

    // The next piece of the reply's body, valid until the next call; empty at its end.
    HRESULT Read(std::string_view& piece) noexcept;

private:
    struct Shared;

    static void CALLBACK OnStatus(HINTERNET, DWORD_PTR context, DWORD status, void* information, DWORD length) noexcept;
    bool Watch() noexcept;
    HRESULT Await(BOOL started) const noexcept;

    std::unique_ptr<Shared> m_shared;
    UniqueInternet m_request;
    Deadline m_deadline;
    bool m_watched = false;
};

}  // namespace zorsc::wsprint
