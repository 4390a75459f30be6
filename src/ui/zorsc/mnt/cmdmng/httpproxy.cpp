#include "cmdmng/httpproxy.h"

#include <stdexcept>

namespace zorsc::cmdmng {

using namespace netcore;

CHTTPProxy::CHTTPProxy(CPrinterInfoHolder* holder) : m_holder(holder) {
    constexpr Log log("CHTTPProxy::CHTTPProxy");
    if (holder) return;
    log("Invalid args. pPrninfo: %p", holder);
    throw std::invalid_argument("Inputted invalid argument.");
}

BOOL CHTTPProxy::Open() noexcept {
    constexpr Log log("CHTTPProxy::Open");
    m_handle.reset();
    m_sent = false;

    UniquePu2 handle(pu2Open());
    if (!handle) {
        SetLastError(ERROR_OPEN_FAILED);
        return log.Fail("pu2Open failed.");
    }
    log("ZORPU2 Handle: %p", handle.get());
    if (!Succeeded(pu2SetIF(handle.get(), kInterfaceHttp))) {
        return log.Fail("pu2SetIF failed Close handle:%p.", handle.get());
    }
    if (!Succeeded(pu2SetIP(handle.get(), m_holder->GetHostName()))) {
        return log.Fail("pu2SetIP failed Close handle:%p.", handle.get());
    }
    m_handle = std::move(handle);
    return TRUE;
}

void CHTTPProxy::Close() noexcept {
    constexpr Log log("CHTTPProxy::Close");
    log("ZORPU2 Handle: %p", m_handle.get());
    m_handle.reset();
    m_sent = false;
    m_deadline = {};
    FreeResponse();
}

BOOL CHTTPProxy::SendHTTPRequest(const wchar_t* path, const BYTE* data, DWORD size, int32_t* result) noexcept {
    constexpr Log log("CHTTPProxy::SendHTTPRequest");
    if (!m_handle) return FALSE;
    log("ZORPU2 Handle: %p", m_handle.get());
    if (!Succeeded(pu2SetUrl(m_handle.get(), path))) return FALSE;

    const int32_t written = pu2Write(m_handle.get(), data, size, FALSE);
    if (result) *result = written;
    m_sent = Succeeded(written);
    return m_sent ? TRUE : log.Fail("Failed pu2Write:%d", written);
}

bool CHTTPProxy::BeginReception(const Log& log, BYTE** data, DWORD* size, const SYSTEMTIME* time) const noexcept {
    if (!data || !size || !time) return false;
    *data = nullptr;
    *size = 0;
    if (m_handle) log("ZORPU2 Handle: %p", m_handle.get());
    return static_cast<bool>(m_handle);
}

BOOL CHTTPProxy::RecvHTTPResponse(BYTE** data, DWORD* size, SYSTEMTIME* time) noexcept {
    if (!BeginReception(Log("CHTTPProxy::RecvHTTPResponse"), data, size, time)) return FALSE;
    if (m_pending.data || !m_sent || !ReadAll(data, size)) return FALSE;
    m_sent = false;
    GetSystemTime(time);
    return *data != nullptr;
}

BOOL CHTTPProxy::RecvPortInfo(DWORD option, BYTE** data, DWORD* size, SYSTEMTIME* time) noexcept {
    if (!BeginReception(Log("CHTTPProxy::RecvPortInfo"), data, size, time)) return FALSE;
    FreeResponse();
    if (m_sent || !Succeeded(pu2SetUrl(m_handle.get(), kDeviceIdPath)) ||
        !Succeeded(pu2SetMasterPortOption(m_handle.get(), option)) || !ReadAll(m_pending.data.put(), &m_pending.size)) {
        return FALSE;
    }
    GetSystemTime(time);
    *data = m_pending.data.get();
    *size = m_pending.size;
    return TRUE;
}

BOOL CHTTPProxy::ReadAll(BYTE** data, DWORD* size) noexcept {
    ReplyBuffer reply;
    if (!data || !size || !ReadWholeReply(m_handle.get(), reply, m_deadline)) return FALSE;
    reply.HandOut(data, size);
    return TRUE;
}

}  // namespace zorsc::cmdmng
