#include "sc/transport/pu3_wrapper.h"

#include "sc/transport/error_map.h"

namespace zorsc::sc {

SCResultCode SCPu3Wrapper::MapError(int32_t error) const {
    static constexpr ErrorRow kErrorMap[] = {
        {kSuccess, SC_OK},
        {kNoContent, SC_ERR_TIMEOUT},
        {kTooManySessions, SC_ERR_TIMEOUT},
        {kWritingTimeout, SC_ERR_TIMEOUT},
        {kFailedToResolve, SC_ERR_UNREACHABLE},
        {kFailedToConnect, SC_ERR_UNREACHABLE},
        {kConnectionAborted, SC_ERR_UNREACHABLE},
        {kReadingTimeout, SC_ERR_TRANSPORT},
        {kNotSupported, SC_ERR_UNSUPPORTED},
    };
    return LookUpError(kErrorMap, error, SC_ERR_EXCHANGE);
}

bool SCPu3Wrapper::LoadModule(const wchar_t* modulePath) {
    m_module = LoadSilently(modulePath);
    const auto bind = [&](const char* name, auto& entry) { return BindEntryPoint(m_module.get(), name, entry); };
    return m_module && bind("pu3Open", m_library.open) && bind("pu3Close", m_library.close) &&
           bind("pu3SetPrinterName", m_library.setPrinterName) && bind("pu3SetPortName", m_setPortName) &&
           bind("pu3SetUrl", m_library.setUrl) && bind("pu3SetTimeout", m_library.setTimeout) &&
           bind("pu3Write", m_library.write) && bind("pu3Read", m_library.read);
}

SCResultCode SCPu3Wrapper::SetTimeout(int32_t kind, uint32_t value) {
    return kind == SC_TIMEOUT_CONNECTION ? SetLibraryTimeout(TimeoutType::Connection, value) : SC_ERR_FAILED;
}

}  // namespace zorsc::sc
