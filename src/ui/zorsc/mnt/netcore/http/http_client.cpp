// CHttpClient: the connection and the requests.

#include "netcore/http/http_client.h"

#include "base/text.h"

namespace zorsc::netcore {
namespace {

constexpr wchar_t kEndWithReason[] = L"CHttpClient[ %ld ]::%s() end. %s error=[ %s ]";

}  // namespace

CHttpClient::~CHttpClient() {
    CLogger::WriteInfo(L"CHttpClient[ %ld ]::~CHttpClient() called.", this);
    if (m_core) Finalize();
    CLogger::WriteInfo(L"CHttpClient[ %ld ]::~CHttpClient() end.", this);
}

SocketResult CHttpClient::Initialize(uint32_t sendTimeout, uint32_t receiveTimeout, int family) noexcept {
    CLogger::WriteInfo(L"CHttpClient[ %ld ]::Initialize() called.", this);
    if (m_core) return Fail(L"Initialize", &kAlreadyInitialized);

    auto core = TryMake<CHttpCore>();
    const SocketResult result = core ? core->Initialize(sendTimeout, receiveTimeout, family) : &kNotEnoughMemory;
    if (result->IsError()) return Fail(L"Initialize", result);
    m_core = std::move(core);
    CLogger::WriteInfo(L"CHttpClient[ %ld ]::Initialize() end.", this);
    return result;
}

SocketResult CHttpClient::Connect(const CWideString& host, uint16_t port, uint32_t timeout) {
    CLogger::WriteInfo(L"CHttpClient[ %ld ]::Connect() called.", this);
    const SocketResult result = m_core ? m_core->Connect(host, port, timeout) : &kNotInitialized;
    if (result->IsError()) return Fail(L"Connect", result);
    CLogger::WriteInfo(L"CHttpClient[ %ld ]::Connect() end.", this);
    return result;
}

SocketResult CHttpClient::Disconnect() noexcept {
    CLogger::WriteInfo(L"CHttpClient[ %ld ]::Disconnect() called.", this);
    if (!m_core) return Fail(L"Disconnect", &kNotInitialized);
    if (!m_core->IsConnected()) return Refuse(L"Disconnect", L"not connected.");
    return m_core->Disconnect();
}

void CHttpClient::Finalize() noexcept {
    CLogger::WriteInfo(L"CHttpClient[ %ld ]::Finalize() called.", this);
    m_core.reset();
    m_lastResponse.reset();
    m_lastRequest.reset();
    m_body.reset();
    m_connectionEnds = false;
    m_carried = false;
    CLogger::WriteInfo(L"CHttpClient[ %ld ]::Finalize() end.", this);
}

bool CHttpClient::CanCarryNextRequest() {
    return m_core && !m_connectionEnds && m_core->CanCarryNextRequest();
}

bool CHttpClient::WasDroppedUnanswered(SocketResult failure) const noexcept {
    const bool lost = failure->Is(kDisconnected) || failure->Is(kConnectionReset) || failure->Is(kConnectionAborted);
    return lost && m_core && m_carried && !m_core->HasReplyBegun();
}

SocketResult CHttpClient::Get(const CWideString& path, const CWideString& headers) {
    return SendRequest(L"Get", L"GET", path, headers, {}, true);
}

SocketResult CHttpClient::Post(const CWideString& path, const CWideString& headers, const CByteBuffer& body,
                               bool complete) {
    return SendRequest(L"Post", L"POST", path, headers, body, complete);
}

SocketResult CHttpClient::Head(const CWideString& path) {
    const CWideString headers(
        FormatText(L"Cache-Control: no-cache\r\n"
                   L"Connection: Keep-Alive\r\n"
                   L"Content-Type: application/x-www-form-urlencoded\r\n"
                   L"Accept: */*\r\n"
                   L"User-Agent: OrviaQV\r\n"
                   L"Host: %s\r\n",
                   m_headHost.GetLength() > 0 ? m_headHost.GetString() : L"localhost"));
    return SendRequest(L"Head", L"HEAD", path, headers, {}, true);
}

SocketResult CHttpClient::SendRequest(const wchar_t* operation, const CWideString& method, const CWideString& path,
                                      const CWideString& headers, const CByteBuffer& body, bool complete) {
    CLogger::WriteInfo(L"CHttpClient[ %ld ]::%s() called.", this, operation);
    if (!m_core) return Fail(operation, &kNotInitialized);
    if (!m_core->CanRequest()) return Refuse(operation, L"invalid state. can't request.");
    if (m_lastRequest) return Refuse(operation, L"last send request data is not NULL.");

    auto request = TryMake<CHttpRequest>();
    if (!request || !request->SetBody(body)) return Fail(operation, L"new operation failed.", &kNotEnoughMemory);
    request->SetMethod(method);
    request->SetPath(path);
    request->SetHeaders(headers);
    CLogger::WriteInfo(L"CHttpClient[ %ld ]::%s() header=[ %s ]", this, operation, [&] { return OnOneLine(headers); });

    SocketResult result = m_core->SendRequest(*request);
    if (result->IsError()) return Fail(operation, L"SendRequest failed.", result);
    m_lastResponse.reset();
    if (complete) result = m_core->EndSend();
    if (result->IsError()) return Fail(operation, L"EndSend failed.", result);
    m_lastRequest = std::move(request);
    return result;
}

SocketResult CHttpClient::SendData(const CByteBuffer& data, bool last) {
    CLogger::WriteInfo(L"CHttpClient[ %ld ]::SendData() called.", this);
    if (!m_core) return Fail(L"SendData", &kNotInitialized);
    if (!m_core->IsRequesting()) return Refuse(L"SendData", L"invalid state. can't request.");
    if (!m_lastRequest) return Refuse(L"SendData", L"last send request data is NULL.");

    // An empty chunk would end the body.
    if (data.GetSize() > 0) {
        CByteBuffer chunk;
        if (!MakeChunk(data, chunk)) return Fail(L"SendData", L"MakeChunk() failed.", &kInternalError);
        const SocketResult sent = m_core->SendData(chunk);
        if (sent->IsError()) return Fail(L"SendData", L"Send data failed.", sent);
    }
    if (!last) return &kOk;

    // The data has gone out, so a second try would send it twice.
    const SocketResult ended = SendLastChunk();
    if (ended->IsError() && m_core->IsConnected()) m_core->GotoError();
    return ended;
}

SocketResult CHttpClient::SendLastChunk() {
    CByteBuffer chunk;
    if (!MakeChunk({}, chunk)) return Fail(L"SendData", L"MakeChunk(0) failed.", &kInternalError);
    const SocketResult sent = m_core->SendData(chunk);
    if (sent->IsError()) return Fail(L"SendData", L"Send 0 chunk failed.", sent);
    const SocketResult ended = m_core->EndSend();
    return ended->IsError() ? Fail(L"SendData", L"EndSend failed.", ended) : ended;
}

bool CHttpClient::MakeChunk(const CByteBuffer& data, CByteBuffer& chunk) noexcept {
    const auto append = [&](std::string_view bytes) {
        return chunk.Append(bytes.data(), static_cast<uint32_t>(bytes.size()));
    };
    return Guarded(false, [&] {
        return chunk.Reset() && append(FormatText("%I64X\r\n", uint64_t{data.GetSize()})) &&
               append(AsText(data.Used())) && append("\r\n");
    });
}

CWideString CHttpClient::OnOneLine(const CWideString& headers) {
    CWideString line = headers;
    line.Replace(L"\r\n", L" | ");
    return line;
}

SocketResult CHttpClient::Refuse(const wchar_t* operation, const wchar_t* reason) const noexcept {
    CLogger::WriteWarning(kEndWithReason, this, operation, reason, &kInvalidOperation);
    return &kInvalidOperation;
}

SocketResult CHttpClient::Fail(const wchar_t* operation, const wchar_t* reason, SocketResult result) const noexcept {
    CLogger::WriteError(kEndWithReason, this, operation, reason, result);
    return result;
}

SocketResult CHttpClient::Fail(const wchar_t* operation, SocketResult result) const noexcept {
    CLogger::WriteError(L"CHttpClient[ %ld ]::%s() end. error=[ %s ]", this, operation, result);
    return result;
}

}  // namespace zorsc::netcore
