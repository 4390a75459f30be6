/*
 * Creates the port wrappers for one printer and routes the client's calls to whichever of them is
 * open. Initialize comes first, since both Open calls choose among the wrappers that it makes. The
 * choice is kept in m_transport, on which closing, timeouts and resets act; while it is null they
 * give SC_ERR_FAILED.
 */
#include "sc/sc_main.h"

#include "base/scope_exit.h"
#include "base/windows_version.h"
#include "sc/spooler/bidi_request.h"
#include "sc/spooler/printer_facts.h"
#include "sc/transport/selection.h"

namespace zorsc::sc {

SCResultCode SCMain::Initialize(HANDLE printer, const wchar_t* documentName) {
    m_printer = printer;
    // The paths come first, since the pu wrappers below are created from them.
    if (const SCResultCode failure = BuildModulePaths()) return failure;
    if (const SCResultCode failure = CreatePu1Wrapper(printer, m_paths.pu1.get(), m_pu1.put())) return failure;
    if (const SCResultCode failure = CreatePu2Wrapper(printer, m_paths.pu2.get(), m_pu2.put())) return failure;

    // Without pu3, USB printers go through pu1.
    if (IsWindowsAtLeast(kWindowsVista)) CreatePu3Wrapper(printer, m_paths.pu3.get(), m_pu3.put());

    if (const SCResultCode failure = CreateLmWrapper(printer, documentName, m_spooler.put())) return failure;
    return CreateCmdMngWrapper(printer, documentName, m_manager.put());
}

// With A open, choosing B opens B first and closes A on return; choosing A again opens it a second
// time without a Close. If the selection or the Open fails, A is closed and nothing is open.
template <typename Select>
SCResultCode SCMain::OpenSelected(Select select) {
    // What was open before can no longer be closed by the client, unless it is open again afterwards.
    const ScopeExit closePrevious([this, previous = std::exchange(m_transport, nullptr)] {
        if (previous && previous != m_transport) previous->Close();
    });

    ISCPuWrapper* chosen = nullptr;
    if (const SCResultCode failure = select(&chosen)) return failure;
    if (const SCResultCode failure = chosen->Open(m_printer)) return failure;
    m_transport = chosen;
    return SC_OK;
}

SCResultCode SCMain::Open(uint32_t mode) {
    return OpenSelected([&](ISCPuWrapper** chosen) {
        return SelectTransport(m_printer, mode, m_pu1.get(), m_pu2.get(), m_pu3.get(), m_spooler.get(), chosen);
    });
}

// For a version 4 driver the selection is offered the manager in place of pu3 and the spooler.
SCResultCode SCMain::OpenMaintenance(uint32_t mode) {
    if (GetDriverVersion(m_printer) != kVersion4Driver) return Open(mode);
    return OpenSelected([&](ISCPuWrapper** chosen) {
        return SelectTransportV4(m_printer, mode, m_pu1.get(), m_pu2.get(), m_manager.get(), chosen);
    });
}

// The pointer is cleared before the transport closes, so a second Close gives SC_ERR_FAILED
// whatever the first one returned.
SCResultCode SCMain::Close() {
    return m_transport ? std::exchange(m_transport, nullptr)->Close() : SC_ERR_FAILED;
}

SCTransportKind SCMain::GetConnectionType() const {
    return m_transport ? m_transport->Kind() : SC_TRANSPORT_NONE;
}

SCResultCode SCMain::GetDeviceID(wchar_t** deviceId) {
    return GetIEEE1284DeviceID(m_printer, deviceId) ? SC_OK : SC_ERR_FAILED;
}

SCResultCode SCMain::SetPUWriteTimeout(uint32_t milliseconds) {
    return m_transport ? m_transport->SetWriteTimeout(milliseconds) : SC_ERR_FAILED;
}

SCResultCode SCMain::SetPUxTimeout(int32_t kind, uint32_t value) {
    return m_transport ? m_transport->SetTimeout(kind, value) : SC_ERR_FAILED;
}

SCResultCode SCMain::SoftReset() {
    return m_transport ? m_transport->SoftReset() : SC_ERR_FAILED;
}

}  // namespace zorsc::sc
