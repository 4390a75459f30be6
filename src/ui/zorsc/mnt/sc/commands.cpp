#include <algorithm>

#include "base/guard.h"
#include "sc/odra/vocabulary.h"
#include "sc/options.h"
#include "sc/sc_main.h"

namespace zorsc::sc {

using namespace OdraCommandTemplates;

bool SCMain::HasVendorParams(const OdraParamBlock* block) {
    return block && std::ranges::any_of(EntriesOf(block->params), IsVendorElement, &OdraParamEntry::id);
}

// The document is ended whatever happens; until it has been, nothing in it has left for the printer.
template <typename Send>
SCResultCode SCMain::SendAndEndDocument(Send send) {
    const SCResultCode sent = Guarded(SC_ERR_FAILED, send);
    const SCResultCode ended = m_transport->EndDoc();
    return sent != SC_OK ? sent : ended;
}

// ---- Queries

SCResultCode SCMain::SendGetCapability(uint32_t service, OdraQueryBlock* block) {
    return SendQuery(service, block, kCommandChannel, kGetCapability);
}

SCResultCode SCMain::SendGetConfiguration(uint32_t service, OdraQueryBlock* block) {
    return SendQuery(service, block, kCommandChannel, kGetConfiguration);
}

SCResultCode SCMain::SendGetStatus(uint32_t service, uint32_t jobId, OdraStatusBlock* block) {
    if (!CanSend(service, block)) return SC_ERR_BAD_ARGUMENT;

    HeapPtr<wchar_t> command;
    const JobHeader header = JobHeader::UnlessZero(jobId);
    if (const SCResultCode failure = BuildCommand(command, kGetStatus.text, service, header, block->params)) {
        return failure;
    }
    if (const SCResultCode failure = m_transport->SelectChannel(kCommandChannel)) return failure;

    const bool reportsUnasked = m_transport->Kind() == SC_TRANSPORT_LOCAL && m_transport->IsUsb();
    const bool write = m_transport->SupportsRead() && (!reportsUnasked || IsOptionSet(block->options));
    SCOdraParse checker(kGetStatus.responseName, service, false, kStatusTimeoutMs);
    Response response;
    if (const SCResultCode failure = FetchDocument(command.get(), write, checker, response)) return failure;

    bool ok = false;
    if (const SCResultCode failure = checker.CheckAllResponses(&ok, &block->detail)) return failure;
    block->document = response.document.release();
    block->length = response.length;
    return ok ? SC_OK : SC_ERR_REFUSED;
}

// ---- Jobs

SCResultCode SCMain::SendStartJob(uint32_t service, uint32_t* jobId, uint32_t* spoolJobId,
                                  const OdraParamBlock* block) {
    if (!m_transport) return SC_ERR_FAILED;
    if (const SCResultCode failure = m_transport->StartDoc()) return failure;

    const SCResultCode result =
        Guarded(SC_ERR_FAILED, [&] { return ExchangeStartJob(service, jobId, spoolJobId, block); });
    if (result != SC_OK) m_transport->EndDoc();
    return result;
}

SCResultCode SCMain::SendEndJob(uint32_t service, uint32_t jobId, const OdraParamBlock* block) {
    if (!m_transport) return SC_ERR_FAILED;
    return SendAndEndDocument([&] { return SendCommand(service, jobId, block, kEndJob); });
}

SCResultCode SCMain::SendCleaning(uint32_t service, uint32_t jobId, const OdraParamBlock* block) {
    return SendCommand(service, jobId, block, kCleaning);
}

SCResultCode SCMain::SendRollerCleaning(uint32_t service, uint32_t jobId, const OdraParamBlock* block) {
    return SendCommand(service, jobId, block, kRollerCleaning);
}

SCResultCode SCMain::SendTestPrint(uint32_t service, uint32_t jobId, const OdraParamBlock* block) {
    return SendCommand(service, jobId, block, kTestPrint);
}

SCResultCode SCMain::SendSetConfiguration(uint32_t service, uint32_t jobId, const OdraParamBlock* block) {
    return SendCommand(service, jobId, block, HasVendorParams(block) ? kSetConfigurationVendor : kSetConfiguration);
}

SCResultCode SCMain::SendSetJobConfiguration(uint32_t service, uint32_t jobId, const OdraParamBlock* block) {
    return SendCommand(service, jobId, block, kSetJobConfiguration);
}

// ---- Resources

SCResultCode SCMain::SendStartResource(uint32_t service, uint32_t* jobId, const OdraParamBlock* block) {
    if (!CanSend(service, block) || !jobId) return SC_ERR_BAD_ARGUMENT;

    HeapPtr<wchar_t> command;
    const JobHeader header = {kProvisionalJobId, m_transport->IsBidi()};
    if (const SCResultCode failure = BuildCommand(command, kStartResource.text, service, header, block->params)) {
        return failure;
    }
    if (const SCResultCode failure = m_transport->SelectChannel(kResourceChannel)) return failure;

    SCOdraParse checker(kStartResource.responseName, service);
    if (const SCResultCode failure = ExchangeAndCheck(command.get(), checker)) return failure;
    return checker.GetJobID(jobId) ? SC_OK : SC_ERR_EXCHANGE;
}

SCResultCode SCMain::SendReceiveData(uint32_t service, uint32_t jobId, OdraReceiveBlock* block) {
    if (!block) return SC_ERR_FAILED;

    HeapPtr<wchar_t> command;
    if (const SCResultCode failure = BuildCommand(command, kReceiveData.text, service, {jobId}, block->params)) {
        return failure;
    }

    SCOdraParse checker(kReceiveData.responseName, service, true);
    if (const SCResultCode failure = ExchangeAndCheck(command.get(), checker)) {
        bool notFound = false;
        if (failure == SC_ERR_REFUSED) checker.IsResponseDetail("NotFoundFile", &notFound);
        return notFound ? SC_ERR_FILE_NOT_FOUND : failure;
    }

    HeapPtr<char> data;
    bool more = false;
    if (const SCResultCode failure = checker.GetPayload(data.put(), &block->size, &more)) return failure;
    block->data = reinterpret_cast<uint8_t*>(data.release());
    block->more = more;
    return SC_OK;
}

SCResultCode SCMain::SendEndResource(uint32_t service, uint32_t jobId, const OdraParamBlock* block) {
    return SendCommand(service, jobId, block, kEndResource);
}

// ---- The device

SCResultCode SCMain::SendResetCounter(const OdraParamBlock* block) {
    if (!m_transport || !block) return SC_ERR_FAILED;

    HeapPtr<wchar_t> command;
    if (const SCResultCode failure = BuildCommand(command, kResetCounter.text, SC_SERVICE_DEVICE, {}, block->params)) {
        return failure;
    }
    if (const SCResultCode failure = m_transport->SelectChannel(kCommandChannel)) return failure;
    if (const SCResultCode failure = m_transport->StartDoc()) return failure;

    return SendAndEndDocument([&] {
        if (!AwaitsResponses()) return WriteCommand(command.get());

        SCOdraParse checker(kResetCounter.responseName, SC_SERVICE_DEVICE);
        if (const SCResultCode failure = ExchangeAndCheck(command.get(), checker)) return failure;
        bool ok = false;
        if (const SCResultCode failure = checker.IsVendorResponseOK(&ok)) return failure;
        return ok ? SC_OK : SC_ERR_REFUSED;
    });
}

SCResultCode SCMain::SendPowerOn(const OdraParamBlock* block) {
    if (!m_transport) return SC_ERR_FAILED;
    if (const SCResultCode failure = m_transport->SelectChannel(kCommandChannel)) return failure;
    return SendCommand(SC_SERVICE_DEVICE, 0, block, kPowerOn);
}

SCResultCode SCMain::SendPowerOff() {
    if (!m_transport) return SC_ERR_FAILED;
    if (const SCResultCode failure = m_transport->SelectChannel(kCommandChannel)) return failure;
    if (const SCResultCode failure = m_transport->StartDoc()) return failure;

    const OdraParamBlock empty = {};
    return SendAndEndDocument([&] { return SendCommand(SC_SERVICE_DEVICE, 0, &empty, kPowerOff); });
}

}  // namespace zorsc::sc
