#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/module.h"
#include "base/scope_exit.h"
#include "base/write_all.h"
#include "sc/deadline.h"
#include "sc/result.h"

namespace zorsc::sc {

// The channels that the commands use. One open of a transport serves one channel.
inline constexpr int32_t kCommandChannel = 1;
inline constexpr int32_t kResourceChannel = 2;

// A way to the printer, with the buffer that it receives into.
class ISCPuWrapper {
public:
    // From a result of the transport's own library.
    virtual SCResultCode MapError(int32_t error) const = 0;

    virtual ~ISCPuWrapper() = default;

    // Takes the path of the transport's library or, where there is none, the name of its spooler documents.
    virtual SCResultCode Initialize(const wchar_t* text) = 0;
    virtual SCResultCode SetAddress(const wchar_t* /*address*/) { return SC_ERR_FAILED; }
    virtual SCResultCode Open(HANDLE printer) = 0;
    virtual SCResultCode Close() = 0;
    virtual SCResultCode SelectChannel(int32_t channel) = 0;
    virtual SCResultCode SetTimeout(int32_t /*kind*/, uint32_t /*value*/) { return SC_OK; }
    virtual SCResultCode StartDoc() { return SC_OK; }
    virtual SCResultCode EndDoc() { return SC_OK; }
    virtual SCResultCode Write(const char* bytes, uint32_t count) = 0;

    // Receives into the buffer, behind what it holds or else from its start. Besides SC_OK and the failures there are
    // kBufferFilled (more may follow), kNoDataYet, and SC_ERR_RESEND (the response is lost, but would fit now).
    virtual SCResultCode Read(const wchar_t* /*command*/, bool append) { return ReadRaw(append); }
    virtual SCResultCode ReadRaw(bool append) = 0;

    virtual uint32_t GetSpoolJobId() const = 0;
    virtual SCResultCode SoftReset() { return SC_OK; }
    virtual SCResultCode SetWriteTimeout(uint32_t /*milliseconds*/) { return SC_OK; }
    virtual SCResultCode SetRequestAction(const wchar_t* /*action*/) { return SC_OK; }

    // False where reading cannot be had without writing: each Read is then a whole exchange of its command.
    virtual bool SupportsRead() const { return true; }
    virtual bool IsBidiJob() const { return SupportsRead(); }

    // Whether a Read that brought bytes ended an answer, so that the next one asks the printer anew: a session reads
    // until its library has the whole answer to a request, and the spooler and the command manager make an exchange
    // of each Read. Only zorzqu1.dll reads on in what the printer sends, whose rest may still be on its way.
    bool EndsAnswerWithEachRead() const { return m_kind != SC_TRANSPORT_LOCAL; }

    SCTransportKind Kind() const { return m_kind; }
    bool IsBidi() const { return m_bidi; }

    // What the transport was last chosen for. It outlasts Close.
    bool IsUsb() const { return m_usb; }
    bool IsNetwork() const { return m_network; }
    void SetPortFlags(bool usb, bool network) {
        m_usb = usb;
        m_network = network;
    }

    // A read that would go on waiting gives SC_ERR_TIMEOUT from then on.
    void SetDeadline(Deadline deadline) { m_deadline = deadline; }

    // Said by the send engine once its checker has given a verdict on a whole response: the command's exchange has
    // left nothing behind. Until then, from its write on, a transport that keeps a session takes it for spoilt.
    void AnswerTaken() { m_answerTaken = true; }

    // Whether a command changes something in the printer, which is a property of each write of it.
    enum class Effects : bool { None, Some };

    // Writes a command. One with effects is never sent twice, so a transport that keeps a connection sends it on one
    // that no idle timer of the printer can be about to close.
    SCResultCode WriteCommand(const char* bytes, uint32_t count, Effects effects) {
        m_writing = effects;
        const ScopeExit written([this] { m_writing = Effects::None; });
        return Write(bytes, count);
    }

    // The capacity is a multiple of kBufferUnit, and the bytes received are followed by at least one zero. Where
    // memory is exhausted these fail and leave the buffer as it was.
    static constexpr size_t kBufferUnit = 8192;
    bool AllocBuffer();
    bool ReserveBuffer(uint64_t needed);
    bool CommitBuffer(uint64_t count);
    bool TrimBuffer();

    size_t Capacity() const { return m_buffer.size(); }
    std::string_view Received() const { return {m_buffer.data(), m_received}; }

protected:
    explicit ISCPuWrapper(SCTransportKind kind) : m_kind(kind) {}

    void ResetBuffer();
    std::span<char> FreeSpace() { return std::span(m_buffer).subspan(m_received); }
    bool FitsResponse(uint64_t count) const;

    // Takes in the `count` bytes that a library says it has put into the free space.
    SCResultCode Accept(uint64_t count);

    // Makes a whole response the buffer's content.
    SCResultCode Store(std::span<const BYTE> response);

    UniqueModule m_module;
    Deadline m_deadline;
    bool m_bidi = true;
    bool m_answerTaken = true;

    // Within Write: whether the command that it writes has effects; only WriteCommand says so.
    bool WritesCommandWithEffects() const { return m_writing == Effects::Some; }

private:
    SCTransportKind m_kind;
    std::vector<char> m_buffer;
    size_t m_received = 0;
    Effects m_writing = Effects::None;
    bool m_usb = false;
    bool m_network = false;
};

}  // namespace zorsc::sc
