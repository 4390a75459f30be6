#include "cmdmng/wsprint/http.h"

#include <algorithm>

#include "base/text.h"
#include "base/url.h"
#include "cmdmng/wsprint/async_request.h"
#include "cmdmng/wsprint/results.h"
#include "cmdmng/wsprint/xml_reader.h"

namespace zorsc::wsprint {
namespace {

constexpr size_t kMaxUrlLength = 2'048;
constexpr DWORD kConnectTimeout = 4'000;  // Short enough to leave time for the device's next address.
// The envelope declares its own UTF-8, so the type needs no charset, and some stacks answer 400 to one.
constexpr wchar_t kHeaders[] = L"Content-Type: application/soap+xml";

bool Restrict(HINTERNET request, DWORD milliseconds) noexcept {
    DWORD disabled = WINHTTP_DISABLE_REDIRECTS | WINHTTP_DISABLE_AUTHENTICATION | WINHTTP_DISABLE_COOKIES |
                     WINHTTP_DISABLE_KEEP_ALIVE;
    const auto connect = static_cast<int>(std::min(milliseconds, kConnectTimeout));
    const auto transfer = static_cast<int>(milliseconds);
    return WinHttpSetOption(request, WINHTTP_OPTION_DISABLE_FEATURE, &disabled, sizeof disabled) &&
           WinHttpSetTimeouts(request, connect, connect, transfer, transfer);
}

HRESULT Exchange(AsyncRequest& request, std::string_view envelope, std::string& reply) {
    DWORD status = 0;
    if (const HRESULT sent = request.Send(kHeaders, envelope, status); FAILED(sent)) return sent;
    if (status != HTTP_STATUS_OK) return kRefused;

    reply.clear();
    std::string_view piece;
    do {
        if (const HRESULT read = request.Read(piece); FAILED(read)) return read;
        if (reply.size() + piece.size() > kMaxMessageSize) return kTooLarge;
        reply += piece;
    } while (!piece.empty());
    return S_OK;
}

}  // namespace

bool IsHttpUrl(std::wstring_view address) noexcept {
    return StartsWithNoCase(address, L"http://") && address.size() <= kMaxUrlLength &&
           std::ranges::none_of(address, [](wchar_t c) { return c <= L' '; });
}

HRESULT PostSoap(std::wstring_view url, std::string_view envelope, const Deadline& deadline, std::string& reply) {
    const DWORD remaining = deadline.Remaining();
    if (remaining == 0) return kTimedOut;
    const auto parts = SplitUrl(url);
    if (!parts || parts->host.empty()) return HRESULT_FROM_WIN32(ERROR_WINHTTP_INVALID_URL);

    const UniqueInternet session(WinHttpOpen(nullptr, WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                                             WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC));
    if (!session) return LastFailure();
    const UniqueInternet connection(WinHttpConnect(session.get(), parts->host.c_str(), parts->port, 0));
    if (!connection) return LastFailure();
    UniqueInternet handle(WinHttpOpenRequest(connection.get(), L"POST", parts->path.c_str(), nullptr,
                                             WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, 0));
    if (!handle || !Restrict(handle.get(), remaining)) return LastFailure();

    AsyncRequest request(std::move(handle), deadline);
    return Exchange(request, envelope, reply);
}

}  // namespace zorsc::wsprint
