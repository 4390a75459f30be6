#include "cmdmng/PuHTTPProxy.h"

#include <memory>
#include <new>

#include "base/guard.h"
#include "cmdmng/cmutillib/memory.h"
#include "cmdmng/cmutillib/text.h"
#include "cmdmng/printerinfoholder.h"

namespace zorsc::cmdmng {

using namespace netcore;

BOOL PuProxy_CreateInstance(IPuProxy** proxy, const wchar_t* printerName) noexcept {
    if (!proxy || *proxy || !printerName) return FALSE;
    return Guarded(FALSE, [&] {
        CPrinterInfoHolder holder;
        if (!holder.Initialize(printerName) || !holder.GetHostName()) return FALSE;
        *proxy = std::make_unique<CPuHTTPProxy>(holder.GetHostName()).release();
        return TRUE;
    });
}

CPuHTTPProxy::CPuHTTPProxy(const wchar_t* hostName) : m_hostName(CmUtil_AllocCopyStringW(hostName)) {
    if (!m_hostName) throw std::bad_alloc();
}

BOOL CPuHTTPProxy::Open(ZORPU2_HANDLE* handle) {
    if (!handle) return FALSE;
    UniquePu2 opened(pu2Open());
    const bool ready = opened && Succeeded(pu2SetIF(opened.get(), kInterfaceHttp)) &&
                       Succeeded(pu2SetIP(opened.get(), m_hostName.get())) &&
                       Succeeded(pu2SetUrl(opened.get(), kResourcePath));
    *handle = ready ? opened.release() : nullptr;
    return ready;
}

BOOL CPuHTTPProxy::Write(ZORPU2_HANDLE handle, const BYTE* data, DWORD size) {
    return handle && data && size != 0 && Succeeded(pu2Write(handle, data, size, FALSE));
}

BOOL CPuHTTPProxy::Read(ZORPU2_HANDLE handle, BYTE** data, DWORD* size) {
    ReplyBuffer reply;
    if (!data || !size || !ReadWholeReply(handle, reply, ExchangeDeadline())) return FALSE;
    return HandOutCopy(reply.Bytes(), data, size) || reply.Bytes().empty();
}

BOOL CPuHTTPProxy::Close(ZORPU2_HANDLE handle) {
    return handle && Succeeded(pu2Close(handle));
}

void CPuHTTPProxy::FreeMemory(BYTE* data) {
    const GlobalPtr<BYTE> owner(data);
}

}  // namespace zorsc::cmdmng
