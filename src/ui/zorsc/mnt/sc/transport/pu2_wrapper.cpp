#include "sc/transport/pu2_wrapper.h"

#include "sc/transport/error_map.h"

namespace zorsc::sc {

SCResultCode SCPu2Wrapper::MapError(int32_t error) const {
    static constexpr ErrorRow kErrorMap[] = {
        {kSuccess, SC_OK},
        {kNoContent, SC_ERR_TIMEOUT},
        {kFailedToResolve, SC_ERR_TIMEOUT},
        {kFailedToConnect, SC_ERR_UNREACHABLE},
        {kTooManySessions, SC_ERR_TIMEOUT},
        {kWritingTimeout, SC_ERR_TIMEOUT},
        {kReadingTimeout, SC_ERR_TRANSPORT},
        {kConnectionAborted, SC_ERR_UNREACHABLE},
    };
    return LookUpError(kErrorMap, error, SC_ERR_EXCHANGE);
}

SCResultCode SCPu2Wrapper::MapWriteError(int32_t error) const {
    return error == kConnectionClosed ? kDroppedUnanswered : MapError(error);
}

bool SCPu2Wrapper::LoadModule(const wchar_t* modulePath) {
    m_module = LoadSilently(modulePath);
    const auto bind = [&](const char* name, auto& entry) { return BindEntryPoint(m_module.get(), name, entry); };
    const bool bound = m_module && bind("pu2Open", m_library.open) && bind("pu2Close", m_library.close) &&
                       bind("pu2SetIF", m_setInterface) && bind("pu2SetPrinterName", m_library.setPrinterName) &&
                       bind("pu2SetIP", m_setAddress) && bind("pu2SetUrl", m_library.setUrl) &&
                       bind("pu2SetTimeout", m_library.setTimeout) && bind("pu2Write", m_library.write) &&
                       bind("pu2Read", m_library.read);
    // A copy of the library may lack these.
    if (bound) {
        bind("pu2SetReadDeadline", m_library.setReadDeadline);
        bind("pu2RequireNewConnection", m_library.requireNewConnection);
    }
    return bound;
}

SCResultCode SCPu2Wrapper::SetAddress(const wchar_t* address) {
    HeapPtr<wchar_t> copy;
    if (address && DupStringW(copy.put(), address) == kFailed) return SC_ERR_FAILED;
    m_address = std::move(copy);
    return SC_OK;
}

SCResultCode SCPu2Wrapper::Configure(HANDLE printer) {
    constexpr int32_t kHttpInterface = 1;

    if (const SCResultCode failure = MapError(m_setInterface(m_session, kHttpInterface))) return failure;
    return m_address ? MapError(m_setAddress(m_session, m_address.get())) : SetPrinterName(printer);
}

SCResultCode SCPu2Wrapper::SetTimeout(int32_t kind, uint32_t seconds) {
    switch (kind) {
        case SC_TIMEOUT_ANNOUNCED: return SetLibraryTimeout(TimeoutType::Announced, seconds);
        case SC_TIMEOUT_CONNECTION: return SetLibraryTimeout(TimeoutType::Connection, seconds);
        default: return SC_ERR_FAILED;
    }
}

}  // namespace zorsc::sc
