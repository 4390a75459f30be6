#include "sc/transport/pu1_wrapper.h"

#include "sc/spooler/printer_facts.h"
#include "sc/text/heap_string.h"
#include "sc/transport/error_map.h"

namespace zorsc::sc {
namespace {

constexpr DWORD kAcceptWsdPorts = 0x10;
constexpr DWORD kSkipPrinterChecks = 0x02;

constexpr ErrorRow kErrorMap[] = {
    {0x20070001, SC_ERR_TIMEOUT},      // The port is busy.
    {0x20070007, SC_ERR_UNREACHABLE},  // The port is not supported.
    {0x20070008, SC_ERR_UNREACHABLE},  // Bidirectional support is off.
    {0x20070009, SC_ERR_UNREACHABLE},  // The printer is offline.
    {0x2007000B, SC_ERR_TIMEOUT},      // A write timed out.
    {0x2007000F, SC_ERR_UNREACHABLE},  // There is no device.
    {0x20070013, SC_ERR_TIMEOUT},      // These three are the library's own.
    {0x20070014, SC_ERR_TIMEOUT},      //
    {0x20070015, SC_ERR_TRANSPORT},    //
};

}  // namespace

SCResultCode SCPu1Wrapper::MapError(int32_t error) const {
    return LookUpError(kErrorMap, error, SC_ERR_FAILED);
}

bool SCPu1Wrapper::LoadModule(const wchar_t* modulePath) {
    m_module = LoadSilently(modulePath);
    const auto bind = [&](const char* name, auto& entry) { return BindEntryPoint(m_module.get(), name, entry); };
    return m_module && bind("puOpenW", m_library.puOpenW) && bind("puClose", m_library.puClose) &&
           bind("puDeviceID", m_library.puDeviceID) && bind("puWrite", m_library.puWrite) &&
           bind("puRead", m_library.puRead) && bind("puRefreshPort", m_library.puRefreshPort) &&
           bind("puInputPrime", m_library.puInputPrime);
}

SCResultCode SCPu1Wrapper::Initialize(const wchar_t* modulePath) {
    if (LoadModule(modulePath) && AllocBuffer()) return SC_OK;
    m_library = {};
    return SC_ERR_FAILED;
}

SCResultCode SCPu1Wrapper::Open(HANDLE printer) {
    // A port that is still held would stay locked for good. One that cannot be closed must not bar every later open.
    Close();
    m_port = nullptr;

    HeapPtr<wchar_t> name;
    if (!m_library.puOpenW || GetPrinterNameForPort(printer, name.put()) == kFailed) return SC_ERR_FAILED;
    const DWORD flags = kAcceptWsdPorts | (GetDriverVersion(printer) == kVersion4Driver ? kSkipPrinterChecks : 0);
    m_port = m_library.puOpenW(name.get(), flags);
    return m_port ? SC_OK : LastFailure();
}

SCResultCode SCPu1Wrapper::Close() {
    if (m_port && !m_library.puClose(m_port)) return LastFailure();
    m_port = nullptr;
    return SC_OK;
}

SCResultCode SCPu1Wrapper::Write(const char* bytes, uint32_t count) {
    if (!m_port) return SC_ERR_FAILED;
    // Each write waits no longer than the write time-out, and a port that takes some of the command within it gets
    // the rest too: a cut command would do the printer no good.
    const auto write = [&](const char* rest, DWORD size, DWORD* written) {
        return m_library.puWrite(m_port, rest, size, written, m_writeTimeoutMs);
    };
    return WriteAll(std::span(bytes, count), write) ? SC_OK : SC_ERR_EXCHANGE;
}

SCResultCode SCPu1Wrapper::ReadRaw(bool append) {
    if (!m_port) return SC_ERR_FAILED;
    if (!append) ResetBuffer();

    const auto room = static_cast<DWORD>(FreeSpace().size());
    DWORD count = 0;
    if (!m_library.puRead(m_port, FreeSpace().data(), room, &count, 0)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || count == 0 || !FitsResponse(count)) return SC_ERR_EXCHANGE;
        return ReserveBuffer(count) ? SC_ERR_RESEND : SC_ERR_FAILED;
    }

    if (count == 0) return kNoDataYet;
    if (const SCResultCode failure = Accept(count)) return failure;
    return count == room ? kBufferFilled : SC_OK;
}

SCResultCode SCPu1Wrapper::ReadDeviceID() {
    if (!m_port) return SC_ERR_FAILED;
    ResetBuffer();

    DWORD count = 0;
    if (!m_library.puDeviceID(m_port, FreeSpace().data(), static_cast<DWORD>(Capacity()), &count)) return LastFailure();
    return Accept(count);
}

SCResultCode SCPu1Wrapper::SoftReset() {
    if (!m_port) return SC_ERR_FAILED;
    return m_library.puInputPrime(m_port) ? SC_OK : LastFailure();
}

SCResultCode SCPu1Wrapper::SetWriteTimeout(uint32_t milliseconds) {
    m_writeTimeoutMs = milliseconds;
    return SC_OK;
}

}  // namespace zorsc::sc
