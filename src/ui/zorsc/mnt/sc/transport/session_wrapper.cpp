#include "sc/transport/session_wrapper.h"

#include <algorithm>

#include "base/read_on.h"
#include "base/receive_timeouts.h"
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

// A printer that has no answer yet is asked again after this pause.
constexpr DWORD kNoContentPauseMs = 1000;
constexpr uint32_t kMsPerSecond = 1000;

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
    m_timeouts = {};
    m_printer = printer;
    const SCResultCode result = StartSession();
    m_open = result == SC_OK;
    return result;
}

SCResultCode SCSessionWrapper::StartSession() {
    m_answerTaken = true;
    m_session = m_library.open ? m_library.open() : nullptr;
    if (!m_session) return SC_ERR_FAILED;

    ScopeExit drop([this] { DropSession(); });
    if (const SCResultCode failure = Configure(m_printer)) return failure;
    drop.Dismiss();
    return SC_OK;
}

// A session whose last command did not have its whole answer taken may still owe a reply, or hold the rest of one,
// which the next command would take for its own. That command goes out on a new session, set up as the old one was.
// Should none be had, the open is left without a session, and the next command tries again.
SCResultCode SCSessionWrapper::RenewSession() {
    DropSession();
    if (const SCResultCode failure = StartSession()) return failure;

    ScopeExit drop([this] { DropSession(); });
    if (m_channel) {
        if (const SCResultCode failure = MapError(m_library.setUrl(m_session, OdraChannelTable[*m_channel]))) {
            return failure;
        }
    }
    for (const TimeoutType type : kTimeoutTypes) {
        const std::optional<uint32_t> value = TimeoutOf(type);
        if (!value) continue;
        if (const SCResultCode failure = MapError(m_library.setTimeout(m_session, type, *value))) return failure;
    }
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
    m_printer = nullptr;
    if (m_session) {
        if (const SCResultCode failure = MapError(m_library.close(m_session))) return failure;
        m_session = nullptr;
    }
    m_open = false;
    return SC_OK;
}

SCResultCode SCSessionWrapper::SelectChannel(int32_t channel) {
    if (!m_open || channel < 0 || channel > m_lastChannel) return SC_ERR_FAILED;
    if (!m_session) {
        if (const SCResultCode failure = RenewSession()) return failure;
    }
    if (m_channel) return channel == *m_channel ? SC_OK : SC_ERR_FAILED;

    if (const SCResultCode failure = MapError(m_library.setUrl(m_session, OdraChannelTable[channel]))) return failure;
    m_channel = channel;
    return SC_OK;
}

SCResultCode SCSessionWrapper::SetLibraryTimeout(TimeoutType type, uint32_t value) {
    if (!m_session) return SC_ERR_FAILED;
    const SCResultCode result = MapError(m_library.setTimeout(m_session, type, value));
    if (result == SC_OK) TimeoutOf(type) = value;
    return result;
}

// As the library reckons it.
uint32_t SCSessionWrapper::ReceiveTimeoutMs() const {
    if (const std::optional<uint32_t> seconds = TimeoutOf(TimeoutType::Connection)) {
        return std::min(*seconds, UINT32_MAX / kMsPerSecond) * kMsPerSecond;
    }
    return m_channel == kResourceChannel ? kSlowPathSessionTimeoutMs : kDefaultSessionTimeoutMs;
}

SCResultCode SCSessionWrapper::Write(const char* bytes, uint32_t count) {
    if (!m_open) return SC_ERR_FAILED;
    if (!m_session || !m_answerTaken) {
        if (const SCResultCode failure = RenewSession()) return failure;
    } else if (WritesCommandWithEffects() && m_library.requireNewConnection) {
        // A new session connects anew anyway.
        m_library.requireNewConnection(m_session);
    }
    m_answerTaken = false;
    return MapWriteError(m_library.write(m_session, bytes, count, FALSE));
}

SCResultCode SCSessionWrapper::ReadRaw(bool append) {
    if (!m_session) return SC_ERR_FAILED;
    if (!append) ResetBuffer();

    const uint32_t receiveTimeoutMs = ReceiveTimeoutMs();
    for (;;) {
        auto size = static_cast<uint32_t>(FreeSpace().size());
        uint32_t moreFollows = FALSE;
        const int32_t result = m_library.read(m_session, FreeSpace().data(), &size, &moreFollows);
        if (result == kNoContent) {
            PauseWithin(m_deadline, kNoContentPauseMs);
            if (m_deadline.HasPassed()) return SC_ERR_TIMEOUT;
            continue;
        }
        if (result != kSuccess) return MapError(result);
        if (const SCResultCode failure = Accept(size)) return failure;
        if (!moreFollows) return SC_OK;

        // Only past the deadline is a read cut short; the library's own time-out is the wait until then.
        const bool goesOn = PrepareReadOn(m_deadline, receiveTimeoutMs, [&](uint32_t wait) {
            if (m_library.setReadDeadline) m_library.setReadDeadline(m_session, wait);
        });
        if (!goesOn) return SC_ERR_TIMEOUT;
    }
}

}  // namespace zorsc::sc
