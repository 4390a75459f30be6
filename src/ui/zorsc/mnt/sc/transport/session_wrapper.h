#pragma once

#include <array>
#include <optional>

#include "sc/transport/transport.h"

namespace zorsc::sc {

// What zorzqu2.dll and zorzqu3.dll have in common: a session that speaks KEMT on one request path.
//
// An answer that has begun is read on past the deadline as PrepareReadOn has it, and given up with SC_ERR_TIMEOUT once
// nothing is left of that; the library is told where a read is cut through pu2SetReadDeadline. A
// zorzqu2.dll without that entry point, and zorzqu3.dll, which has none, keep their own waits: a read that has begun
// then ends within the library's time-out.
class SCSessionWrapper : public ISCPuWrapper {
public:
    ~SCSessionWrapper() override;

    SCResultCode Initialize(const wchar_t* modulePath) final;
    SCResultCode Open(HANDLE printer) final;
    SCResultCode Close() final;
    SCResultCode SelectChannel(int32_t channel) final;
    SCResultCode Write(const char* bytes, uint32_t count) final;
    SCResultCode ReadRaw(bool append) final;
    uint32_t GetSpoolJobId() const final { return 0; }

    virtual bool LoadModule(const wchar_t* modulePath) = 0;

protected:
    // The results of both libraries.
    enum LibraryResult : int32_t {
        kSuccess = 0,
        kNoContent = 1,
        kFailedToResolve = -6,
        kFailedToConnect = -7,
        kTooManySessions = -8,
        kConnectionClosed = -9,
        kWritingTimeout = -11,
        kReadingTimeout = -12,
        kConnectionAborted = -13,
        kNotSupported = -18,
    };

    enum class TimeoutType : int32_t { Announced = 1, Connection = 2 };

    using SetText = int32_t(void* session, const wchar_t* text);

    explicit SCSessionWrapper(int32_t lastChannel) : ISCPuWrapper(SC_TRANSPORT_KEMT), m_lastChannel(lastChannel) {}

    // Only a write can be dropped unanswered, and only zorzqu2.dll says so.
    virtual SCResultCode MapWriteError(int32_t error) const { return MapError(error); }

    // Tells a new session which printer it is for.
    virtual SCResultCode Configure(HANDLE printer) = 0;

    SCResultCode SetPrinterName(HANDLE printer);
    SCResultCode SetLibraryTimeout(TimeoutType type, uint32_t value);

    struct {
        void* (*open)();
        int32_t (*close)(void* session);
        SetText* setPrinterName;
        SetText* setUrl;
        int32_t (*setTimeout)(void* session, TimeoutType type, uint32_t value);
        int32_t (*write)(void* session, const void* bytes, uint32_t count, uint32_t moreFollows);
        int32_t (*read)(void* session, void* buffer, uint32_t* size, uint32_t* moreFollows);
        int32_t (*setReadDeadline)(void* session, uint32_t milliseconds);  // Null where the library has none.
        int32_t (*requireNewConnection)(void* session);                    // Likewise.
    } m_library = {};
    void* m_session = nullptr;

private:
    static constexpr TimeoutType kTimeoutTypes[] = {TimeoutType::Announced, TimeoutType::Connection};

    SCResultCode StartSession();
    SCResultCode RenewSession();
    void DropSession();
    std::optional<uint32_t>& TimeoutOf(TimeoutType type) { return m_timeouts[static_cast<size_t>(type) - 1]; }
    std::optional<uint32_t> TimeoutOf(TimeoutType type) const { return m_timeouts[static_cast<size_t>(type) - 1]; }
    uint32_t ReceiveTimeoutMs() const;

    int32_t m_lastChannel;
    std::optional<int32_t> m_channel;
    HANDLE m_printer = nullptr;

    // What the caller has set on the session, for a new one to be set up alike.
    std::array<std::optional<uint32_t>, std::size(kTimeoutTypes)> m_timeouts;

    // From an open that succeeded until Close. It outlasts a renewal that failed, which leaves no session.
    bool m_open = false;
};

}  // namespace zorsc::sc
