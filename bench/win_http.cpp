#include <windows.h>

#include <winhttp.h>

#include "base/unique.h"
#include "bench/rivals.h"

namespace bench {
namespace {

struct InternetTraits : zorsc::NullIsNone<HINTERNET> {
    static void Close(HINTERNET handle) noexcept { WinHttpCloseHandle(handle); }
};
using UniqueInternet = zorsc::Unique<InternetTraits>;

// Gives the body of the reply.
std::string Request(HINTERNET connection, const wchar_t* method, const wchar_t* headers, std::string body) {
    constexpr DWORD kReadSize = 8192;

    const UniqueInternet request(
        WinHttpOpenRequest(connection, method, L"/orvia/qv/command2/port1", nullptr, nullptr, nullptr, 0));
    const auto size = static_cast<DWORD>(body.size());
    if (!WinHttpSendRequest(request.get(), headers, MAXDWORD, body.data(), size, size, 0) ||
        !WinHttpReceiveResponse(request.get(), nullptr)) {
        return {};
    }

    std::string reply;
    char piece[kReadSize];
    for (DWORD count = 0; WinHttpReadData(request.get(), piece, kReadSize, &count) && count > 0;) {
        reply.append(piece, count);
    }
    return reply;
}

}  // namespace

std::string ExchangeThroughWinHttp(uint16_t port, const std::string& command) {
    const UniqueInternet session(WinHttpOpen(nullptr, WINHTTP_ACCESS_TYPE_NO_PROXY, nullptr, nullptr, 0));
    const UniqueInternet connection(WinHttpConnect(session.get(), L"127.0.0.1", port, 0));
    Request(connection.get(), L"POST", L"Content-Type: application/octet-stream\r\nX-KEMT-Version: 1.0", command);

    // Or WinHTTP would keep the connection for the next exchange.
    return Request(connection.get(), L"GET", L"X-KEMT-Version: 1.0\r\nConnection: close", "");
}

}  // namespace bench
