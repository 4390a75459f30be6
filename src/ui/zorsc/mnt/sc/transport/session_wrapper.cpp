#include "sc/transport/session_wrapper.h"

#include "base/scope_exit.h"
#include "sc/spooler/printer_facts.h"
#include "sc/text/heap_string.h"

namespace zorsc::sc {
namespace {

// By channel number.
constexpr const wchar_t* OdraChannelTable[] = {
    L"/orvia/qv/command1/port1", L"/orvia/qv/command2/port1", L"/orvia/qv/command2/port2", L"/orvia/qv/command2/port3",
    L"/orvia/qv/command2/port4", L"/orvia/qv/command1/port2", L"/orvia/qv/command2/port5", L"/orvia/qv/command1/port3",
};

constexpr DWORD kNoContentPauseMs = 1000;

}  // namespace

SCSessionWrapper::~SCSessionWrapper() {
    DropSession();
}

void SCSessionWrapper::DropSession() {
    if (m_session) m_library.close(std::exchange(m_session, nullptr));
}

SCResultCode SCSessionWrapper::Initialize(const wchar_t* modulePath) {
    if (LoadModule(modulePath) && AllocBuffer()) return SC_OK;
    m_library = {};
    return SC_ERR_FAILED;
}

SCResultCode SCSessionWrapper::Open(HANDLE printer) {
    // A session that is still held would be lost, and its channel would pass for the new one's.
    DropSession();
    m_channel.reset();

    m_session = m_library.open ? m_library.open() : nullptr;
    if (!m_session) return SC_ERR_FAILED;

    ScopeExit drop([this] { DropSession(); });
    if (const SCResultCode failure = Configure(printer)) return failure;
    drop.Dismiss();
    return SC_OK;
}

SCResultCode SCSessionWrapper::SetPrinterName(HANDLE printer) {
    HeapPtr<wchar_t> name;
    if (GetPrinterNameForPort(printer, name.put()) == kFailed) return SC_ERR_FAILED;
    return MapError(m_library.setPrinterName(m_session, name.get()));
}

SCResultCode SCSessionWrapper::Close() {
    m_channel.reset();
    if (!m_session) return SC_OK;
    if (const SCResultCode failure = MapError(m_library.close(m_session))) return failure;
    m_session = nullptr;
    return SC_OK;
}

SCResultCode SCSessionWrapper::SelectChannel(int32_t channel) {
    if (!m_session || channel < 0 || channel > m_lastChannel) return SC_ERR_FAILED;
    if (m_channel) return channel == *m_channel ? SC_OK : SC_ERR_FAILED;

    if (const SCResultCode failure = MapError(m_library.setUrl(m_session, OdraChannelTable[channel]))) return failure;
    m_channel = channel;
    return SC_OK;
}

SCResultCode SCSessionWrapper::SetLibraryTimeout(TimeoutType type, uint32_t value) {
    return m_session ? MapError(m_library.setTimeout(m_session, type, value)) : SC_ERR_FAILED;
}

SCResultCode SCSessionWrapper::Write(const char* bytes, uint32_t count) {
    return m_session ? MapError(m_library.write(m_session, bytes, count, FALSE)) : SC_ERR_FAILED;
}

SCResultCode SCSessionWrapper::ReadRaw(bool append) {
    if (!m_session) return SC_ERR_FAILED;
    if (!append) ResetBuffer();

    do {
        auto size = static_cast<uint32_t>(FreeSpace().size());
        uint32_t moreFollows = FALSE;
        const int32_t result = m_library.read(m_session, FreeSpace().data(), &size, &moreFollows);
        if (result == kNoContent) {
            Sleep(kNoContentPauseMs);
            continue;
        }
        if (result != kSuccess) return MapError(result);
        if (const SCResultCode failure = Accept(size)) return failure;
        if (!moreFollows) return SC_OK;
    } while (!m_deadline.HasPassed());
    return SC_ERR_TIMEOUT;
}

}  // namespace zorsc::sc
