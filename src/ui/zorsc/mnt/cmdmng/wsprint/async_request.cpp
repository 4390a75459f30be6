#include "cmdmng/wsprint/async_request.h"

#include <algorithm>
#include <atomic>

#include "base/handle.h"
#include "base/module.h"
#include "cmdmng/wsprint/results.h"

namespace zorsc::wsprint {
namespace {

constexpr DWORD kPieceSize = 8'192;
constexpr DWORD kCloseTimeout = 500;

// For when a callback is still to come that nobody will wait for.
void KeepLibraryLoaded() noexcept {
    Pin(reinterpret_cast<const void*>(&KeepLibraryLoaded));
}

}  // namespace

// All that WinHTTP may touch until it reports the request as closed.
struct AsyncRequest::Shared {
    UniqueHandle stepDone{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    UniqueHandle closed = CreateManualResetEvent();
    std::atomic<bool> oneHasLeft = false;  // Of the request and WinHTTP; the second to leave frees this.
    std::atomic<HRESULT> result = S_OK;
    std::atomic<DWORD> count = 0;
    std::string body;
    char piece[kPieceSize] = {};
};

AsyncRequest::AsyncRequest(UniqueInternet request, const Deadline& deadline)
    : m_shared(std::make_unique<Shared>()), m_request(std::move(request)), m_deadline(deadline) {}

AsyncRequest::~AsyncRequest() {
    m_request.reset();
    if (!m_watched || WaitForSingleObject(m_shared->closed.get(), kCloseTimeout) == WAIT_OBJECT_0) return;

    KeepLibraryLoaded();
    Shared* shared = m_shared.release();
    if (!shared->oneHasLeft.exchange(true)) return;
    // The last callback came just now, and is about to set the event.
    m_shared.reset(shared);
    WaitForSingleObject(shared->closed.get(), INFINITE);
}

HRESULT AsyncRequest::Send(const wchar_t* headers, std::string_view body, DWORD& status) {
    m_shared->body = body;
    if (!Watch()) return LastFailure();

    const auto size = static_cast<DWORD>(body.size());
    const auto context = reinterpret_cast<DWORD_PTR>(m_shared.get());
    HRESULT result =
        Await(WinHttpSendRequest(m_request.get(), headers, MAXDWORD, m_shared->body.data(), size, size, context));
    if (SUCCEEDED(result)) result = Await(WinHttpReceiveResponse(m_request.get(), nullptr));
    if (FAILED(result)) return result;

    DWORD statusSize = sizeof status;
    const BOOL known = WinHttpQueryHeaders(m_request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                                           WINHTTP_HEADER_NAME_BY_INDEX, &status, &statusSize, WINHTTP_NO_HEADER_INDEX);
    return known ? S_OK : LastFailure();
}

HRESULT AsyncRequest::Read(std::string_view& piece) noexcept {
    piece = {};
    HRESULT result = Await(WinHttpQueryDataAvailable(m_request.get(), nullptr));
    if (FAILED(result) || m_shared->count == 0) return result;

    const DWORD size = std::min(m_shared->count.load(), kPieceSize);
    result = Await(WinHttpReadData(m_request.get(), m_shared->piece, size, nullptr));
    if (SUCCEEDED(result)) piece = {m_shared->piece, m_shared->count};
    return result;
}

void CALLBACK AsyncRequest::OnStatus(HINTERNET, DWORD_PTR context, DWORD status, void* information,
                                     DWORD length) noexcept {
    auto* shared = reinterpret_cast<Shared*>(context);
    switch (status) {
        case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
        case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE: break;
        case WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE: shared->count = *static_cast<DWORD*>(information); break;
        case WINHTTP_CALLBACK_STATUS_READ_COMPLETE: shared->count = length; break;
        case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
            SetLastError(static_cast<WINHTTP_ASYNC_RESULT*>(information)->dwError);
            shared->result = LastFailure();
            break;
        case WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING:
            if (shared->oneHasLeft.exchange(true)) {
                const std::unique_ptr<Shared> abandoned(shared);
            } else {
                SetEvent(shared->closed.get());
            }
            return;
        default: return;
    }
    SetEvent(shared->stepDone.get());
}

bool AsyncRequest::Watch() noexcept {
    constexpr DWORD kNotifications = WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_HANDLES;

    auto context = reinterpret_cast<DWORD_PTR>(m_shared.get());
    m_watched =
        m_shared->stepDone && m_shared->closed &&
        WinHttpSetOption(m_request.get(), WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof context) &&
        WinHttpSetStatusCallback(m_request.get(), OnStatus, kNotifications, 0) != WINHTTP_INVALID_STATUS_CALLBACK;
    return m_watched;
}

HRESULT AsyncRequest::Await(BOOL started) const noexcept {
    if (!started) return LastFailure();
    const DWORD remaining = m_deadline.Remaining();
    if (remaining == 0 || WaitForSingleObject(m_shared->stepDone.get(), remaining) != WAIT_OBJECT_0) return kTimedOut;
    return m_shared->result;
}

}  // namespace zorsc::wsprint
