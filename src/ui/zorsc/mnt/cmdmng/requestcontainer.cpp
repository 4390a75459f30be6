#include "cmdmng/requestcontainer.h"

#include "cmdmng/cmutillib/log.h"
#include "cmdmng/cmutillib/text.h"

namespace zorsc::cmdmng {

void CRequestContainer::SetCacheUsage(BOOL use) {
    constexpr Log log("CRequestContainer::SetCacheUsage");
    m_cacheUsage = use;
    log("Cache usage: %s", BoolText(use));
}

void CRequestContainer::SetAction(const wchar_t* action) {
    constexpr Log log("CRequestContainer::SetAction");
    m_action.reset(CmUtil_AllocCopyStringW(action));
    log("Action: %ws", m_action.get());
}

BOOL CRequestContainer::SetInputData(const BYTE* data, DWORD size) {
    constexpr Log log("CRequestContainer::SetInputData");
    m_input = {UniqueGlobal<BYTE>(CopyBytesToGlobal({data, data ? size : 0}).release()), size};
    if (!m_input.data) return log.Fail("No input data.");
    log("Input data size: %d.", size);
    return TRUE;
}

void CRequestContainer::SetTimeout(DWORD milliseconds) {
    constexpr Log log("CRequestContainer::SetTimeout");
    m_timeoutMs = milliseconds;
    log("Timeout: %d.", milliseconds);
}

void CRequestContainer::SetDeadline(DWORD milliseconds) {
    constexpr Log log("CRequestContainer::SetDeadline");
    m_deadlineMs = milliseconds;
    log("Deadline: %d.", milliseconds);
}

BOOL CRequestContainer::GetInputData(BYTE** data, DWORD* size) const {
    if (!data || !size) return FALSE;
    // A caller that asks twice with the same variable must not free the input.
    const GlobalPtr<BYTE> old(*data != m_input.data.get() ? *data : nullptr);
    *data = m_input.data.get();
    *size = static_cast<DWORD>(Input().size());
    return TRUE;
}

void CRequestContainer::SetStringSet(const wchar_t* const* strings) {
    StringSet copies;
    for (size_t i = 0; strings && i < copies.size(); ++i) copies[i].reset(CmUtil_AllocCopyStringW(strings[i]));
    m_strings = strings ? std::optional(std::move(copies)) : std::nullopt;
}

}  // namespace zorsc::cmdmng
