#include "cmdmng/responsecontainer.h"

#include "cmdmng/cmutillib/log.h"
#include "cmdmng/cmutillib/memory.h"

namespace zorsc::cmdmng {

void CResponseContainer::GetResponseData(BYTE** data, DWORD* size) {
    constexpr Log log("CResponseContainer::GetResponseData");
    if (!data || !size || !HandOutCopy(m_response.Bytes(), data, size)) return;
    log("Return response. Response size: %d byte.\n%.*s", *size, *size, *data);
}

void CResponseContainer::GetResponseTime(SYSTEMTIME* time) {
    if (time) *time = m_time;
}

void CResponseContainer::FreeMemory(BYTE* data) {
    const GlobalPtr<BYTE> owner(data);
}

BOOL CResponseContainer::SetResponseData(const BYTE* data, DWORD size) {
    const std::span bytes(data, data ? size : 0);
    return HandOutCopy(bytes, m_response.data.put(), &m_response.size) || bytes.empty();
}

BOOL CResponseContainer::SetResponseTime(const SYSTEMTIME* time) {
    if (time) m_time = *time;
    return time != nullptr;
}

}  // namespace zorsc::cmdmng
