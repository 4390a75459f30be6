#include <algorithm>

#include "base/guard.h"
#include "sc/odra/vocabulary.h"
#include "sc/options.h"
#include "sc/sc_main.h"

namespace zorsc::sc {
namespace {

// The printer's breathing space: after a write, and before it is asked again after a read that brought nothing of use.
constexpr DWORD kPauseMs = 50;

// Reads until the transport's buffer holds what the checker accepts.
SCResultCode ReadWholeResponse(ISCPuWrapper& transport, const wchar_t* command, SCOdraParse& checker,
                               Deadline deadline) {
    transport.SetDeadline(deadline);
    bool append = false;
    do {
        const SCResultCode read = transport.Read(command, append);
        if (read == kNoDataYet) {
            PauseWithin(deadline, kPauseMs);
            continue;
        }
        if (read != SC_OK && read != kBufferFilled) return read;

        const std::string_view received = transport.Received();
        // Nothing came, and the road gave up at the deadline: the call ends without an answer. A whole answer that
        // came late is taken below, however late it came.
        if (received.empty() && deadline.HasPassed()) break;
        bool needMore = false;
        const SCResultCode parsed = checker.Parse(received.data(), received.size(), read == kBufferFilled, &needMore);
        if (needMore) {
            append = true;
        } else if (parsed != SC_ERR_EXCHANGE && parsed != kNoDataYet) {
            // A failure of the check is no verdict on the response.
            if (parsed != SC_ERR_FAILED) transport.AnswerTaken();
            return parsed;
        }
        // Another command's response: ours may still come. An answer that has ended, yet is not all of ours: the next
        // read asks the printer anew, and a printer in trouble is not to be asked in a flood. Both wait for the pause;
        // only the rest of an answer that is still on its way is read at once.
        if (parsed == SC_ERR_EXCHANGE || transport.EndsAnswerWithEachRead()) PauseWithin(deadline, kPauseMs);
    } while (!deadline.HasPassed());
    return SC_ERR_TIMEOUT;
}

}  // namespace

bool SCMain::CanSend(uint32_t service, const void* block) const {
    return m_transport && block && FindServiceTypeRow(service);
}

bool SCMain::AwaitsResponses() const {
    return m_transport->SupportsRead() && m_transport->IsBidi();
}

SCResultCode SCMain::BuildCommand(HeapPtr<wchar_t>& command, const wchar_t* commandTemplate, uint32_t service,
                                  JobHeader header, const OdraParamList& list) const {
    HeapPtr<wchar_t> params;
    const auto buildParams = [&] {
        if (!header.jobId) return m_builder.BuildParams(params.put(), list);
        if (!header.bidi) return m_builder.BuildParamsWithJobID(params.put(), *header.jobId, list);
        return m_builder.BuildParamsWithJobIDAndBidi(params.put(), *header.jobId, *header.bidi, list);
    };
    if (const SCResultCode failure = buildParams()) return failure;
    return m_builder.BuildCommand(command.put(), service, commandTemplate, params.get());
}

SCResultCode SCMain::WriteCommand(const wchar_t* command, bool repeatable) {
    HeapPtr<char> utf8;
    const int length = WideToUtf8(utf8.put(), command, kTerminated);
    if (!m_transport || length == kFailed) return SC_ERR_FAILED;

    // A printer may close a connection that it kept just as the next command comes. A query does no harm twice, so
    // it goes out once more, on a new connection; a command with effects is never sent again, and so goes out on a
    // connection made for it.
    using enum ISCPuWrapper::Effects;
    SCResultCode result = m_transport->WriteCommand(utf8.get(), length, repeatable ? None : Some);
    if (result == kDroppedUnanswered && repeatable) result = m_transport->WriteCommand(utf8.get(), length, None);
    return result == kDroppedUnanswered ? SC_ERR_EXCHANGE : result;
}

SCResultCode SCMain::ReceiveUntil(Deadline deadline, const wchar_t* command, char** document, uint64_t* length,
                                  SCOdraParse& checker) {
    SCResultCode result =
        Guarded(SC_ERR_FAILED, [&] { return ReadWholeResponse(*m_transport, command, checker, deadline); });

    const std::string_view received = SCOdraParse::DocumentOf(m_transport->Received());
    HeapPtr<char> copy;
    if (result == SC_OK && !DupMemory(copy.put(), received.data(), received.size())) result = SC_ERR_FAILED;
    if (!m_transport->TrimBuffer()) result = SC_ERR_FAILED;
    if (result != SC_OK) return result;

    *document = copy.release();
    *length = received.size();
    return SC_OK;
}

SCResultCode SCMain::ReceiveResponse(const wchar_t* command, char** document, uint64_t* length, SCOdraParse* checker) {
    if (!m_transport || !document || !length || !checker) return SC_ERR_FAILED;
    return ReceiveUntil(Deadline::After(checker->TimeoutMs()), command, document, length, *checker);
}

SCResultCode SCMain::Exchange(const wchar_t* command, char** document, uint64_t* length, SCOdraParse* checker) {
    if (!m_transport || !document || !length || !checker) return SC_ERR_FAILED;

    // The deadline is the response's: it starts once the command is out, since each wait of a write has its own bound.
    // The first one holds for the repetitions too, since a response can be too large to ever find room.
    std::optional<Deadline> deadline;
    do {
        if (const SCResultCode failure = WriteCommand(command, checker->MayResend())) return failure;
        Sleep(kPauseMs);
        if (!deadline) deadline = Deadline::After(checker->TimeoutMs());
        const SCResultCode result = ReceiveUntil(*deadline, command, document, length, *checker);
        if (result != SC_ERR_RESEND || !checker->MayResend()) return result;
    } while (!deadline->HasPassed());
    return SC_ERR_TIMEOUT;
}

// An exchange whose result must be "OK". The checker keeps the response for further questions.
SCResultCode SCMain::ExchangeAndCheck(const wchar_t* command, SCOdraParse& checker) {
    Response response;
    if (const SCResultCode failure = Exchange(command, response.document.put(), &response.length, &checker)) {
        return failure;
    }
    bool ok = false;
    if (const SCResultCode failure = checker.IsResponseOK(&ok)) return failure;
    return ok ? SC_OK : SC_ERR_REFUSED;
}

// The response to a query, which does no harm when it is sent twice.
SCResultCode SCMain::FetchDocument(const wchar_t* command, bool write, SCOdraParse& checker, Response& response) {
    checker.AllowResend();
    if (write) return Exchange(command, response.document.put(), &response.length, &checker);
    return ReceiveResponse(command, response.document.put(), &response.length, &checker);
}

SCResultCode SCMain::SendCommand(uint32_t service, uint32_t jobId, const OdraParamBlock* block,
                                 const OdraTemplate& form, uint64_t timeoutMs) {
    if (!m_transport || !block) return SC_ERR_FAILED;

    HeapPtr<wchar_t> command;
    const JobHeader header = JobHeader::UnlessZero(jobId);
    if (const SCResultCode failure = BuildCommand(command, form.text, service, header, block->params)) return failure;
    if (IsOptionSet(block->options) || !AwaitsResponses()) return WriteCommand(command.get());

    SCOdraParse checker(form.responseName, service, false, timeoutMs);
    return ExchangeAndCheck(command.get(), checker);
}

SCResultCode SCMain::SendQuery(uint32_t service, OdraQueryBlock* block, int32_t channel, const OdraTemplate& form) {
    if (!CanSend(service, block)) return SC_ERR_BAD_ARGUMENT;

    HeapPtr<wchar_t> command;
    if (const SCResultCode failure = BuildCommand(command, form.text, service, {}, block->params)) return failure;
    if (const SCResultCode failure = m_transport->SelectChannel(channel)) return failure;

    SCOdraParse checker(form.responseName, service, false, block->timeout);
    Response response;
    const bool write = m_transport->SupportsRead();
    if (const SCResultCode failure = FetchDocument(command.get(), write, checker, response)) return failure;

    bool ok = false;
    if (const SCResultCode failure = checker.IsResponseOK(&ok)) return failure;
    block->document = response.document.release();
    block->length = checker.ParsedEnd();
    return ok ? SC_OK : SC_ERR_REFUSED;
}

SCResultCode SCMain::ExchangeStartJob(uint32_t service, uint32_t* jobId, uint32_t* spoolJobId,
                                      const OdraParamBlock* block) {
    using namespace OdraCommandTemplates;
    if (!CanSend(service, block) || !jobId || !spoolJobId) return SC_ERR_FAILED;
    *jobId = kProvisionalJobId;

    HeapPtr<wchar_t> command;
    const OdraTemplate& form = HasVendorParams(block) ? kStartJobVendor : kStartJob;
    const JobHeader header = {kProvisionalJobId, m_transport->IsBidiJob()};
    if (const SCResultCode failure = BuildCommand(command, form.text, service, header, block->params)) return failure;
    if (const SCResultCode failure = m_transport->SelectChannel(kCommandChannel)) return failure;
    *spoolJobId = m_transport->GetSpoolJobId();
    if (!AwaitsResponses()) return WriteCommand(command.get());

    SCOdraParse checker(form.responseName, service);
    if (const SCResultCode failure = ExchangeAndCheck(command.get(), checker)) return failure;
    return checker.GetJobID(jobId) ? SC_OK : SC_ERR_FAILED;
}

SCResultCode SCMain::SendWithJobID(const wchar_t* commandTemplate, uint32_t service, uint32_t jobId,
                                   const OdraParamList& list, char** document, uint64_t* length, SCOdraParse* checker) {
    if (!document || !length || !FindServiceTypeRow(service)) return SC_ERR_FAILED;

    HeapPtr<wchar_t> command;
    if (const SCResultCode failure = BuildCommand(command, commandTemplate, service, {jobId}, list)) return failure;
    return Exchange(command.get(), document, length, checker);
}

}  // namespace zorsc::sc
