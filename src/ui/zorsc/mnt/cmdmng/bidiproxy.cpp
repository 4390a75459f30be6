#include "cmdmng/bidiproxy.h"

#include "base/text.h"
#include "cmdmng/cmutillib/log.h"
#include "cmdmng/cmutillib/memory.h"

namespace zorsc::cmdmng {
namespace {

constexpr Log kSendLog("CBidiProxy::SendBidiRequest");

}  // namespace

BOOL CBidiProxy::Open(const wchar_t* printerName) noexcept {
    constexpr Log log("CBidiProxy::Open");
    if (!printerName) return log.Fail("Invalid args.");
    m_printerName = printerName;
    log("success. Printer: %ws", printerName);
    return TRUE;
}

void CBidiProxy::Close() noexcept {
    constexpr Log log("CBidiProxy::Close");
    log("Printer: %ws", m_printerName);
    m_printerName = nullptr;
    m_reply = {};
}

BOOL CBidiProxy::SendBidiRequest(const wchar_t* action, const wchar_t* schema, DWORD type, const BYTE* data,
                                 DWORD size) noexcept {
    constexpr Log log = kSendLog;
    log("start");
    const BOOL sent =
        action && ViewOf(action) != BIDI_ACTION_ENUM_SCHEMA && Send({action, schema, type, {data, data ? size : 0}});
    if (!sent) m_reply = {};
    log("end (%s)", BoolText(sent));
    return sent;
}

BOOL CBidiProxy::Send(const Message& message) noexcept {
    constexpr Log log = kSendLog;

    std::optional<ComApartment> apartment(std::in_place, COINIT_APARTMENTTHREADED);
    if (apartment->Result() == RPC_E_CHANGED_MODE) {
        log("Current thread is not STA. Try to call CoInitializeEx with COINIT_MULTITHREADED");
        apartment.emplace(COINIT_MULTITHREADED);
    }
    if (FAILED(apartment->Result())) return log.Fail("CoInitializeEx() failed. GetLastError: %d", GetLastError());

    const ComPtr<IBidiSpl> spooler = CreateBidiSpooler();
    if (!spooler) return log.Fail("CoCreateInstance() failed. GetLastError: %d", GetLastError());
    const BidiBinding binding = BindBidiDevice(*spooler.get(), m_printerName);
    if (!binding) return log.Fail("BindDevice() failed. GetLastError: %d", GetLastError());
    const ComPtr<IBidiRequest> request = CreateBidiRequest();
    if (!request) return log.Fail("CoCreateInstance() failed. GetLastError: %d", GetLastError());
    return Exchange(*spooler.get(), *request.get(), message);
}

BOOL CBidiProxy::Exchange(IBidiSpl& spooler, IBidiRequest& request, const Message& message) noexcept {
    constexpr Log log = kSendLog;
    const auto& [action, schema, type, data] = message;
    const bool sets = ViewOf(action) == BIDI_ACTION_SET;

    if (FAILED(request.SetSchema(schema))) return log.Fail("SetSchema() failed. GetLastError: %d", GetLastError());
    if (sets && !data.empty() && FAILED(request.SetInputData(type, data.data(), static_cast<UINT>(data.size())))) {
        return log.Fail("SetInputData() failed. GetLastError: %d", GetLastError());
    }

    const HRESULT sent = spooler.SendRecv(action, &request);
    if (FAILED(sent) && sent != kBidiSentWithoutError) {
        return log.Fail("SendRecv() failed. hr = %x. GetLastError: %d", sent, GetLastError());
    }
    HRESULT result = E_FAIL;
    const HRESULT asked = request.GetResult(&result);
    if (FAILED(asked) || result != S_OK) {
        return log.Fail("GetResult() failed. hr = %x. hrResult = %x. GetLastError: %d", asked, result, GetLastError());
    }
    return sets || KeepReply(request);
}

BOOL CBidiProxy::KeepReply(IBidiRequest& request) noexcept {
    const DWORD count = CountBidiOutput(request);
    const auto measured = count != 0 ? MeasureBidiOutput(request, count) : std::nullopt;
    if (!measured) return FALSE;

    m_reply.data.reset(CmUtil_AllocMemory(*measured));
    if (*measured != 0 && !m_reply.data) return FALSE;
    const auto copied = CopyBidiOutput(request, count, {m_reply.data.get(), *measured});
    m_reply.size = copied.value_or(0);
    GetSystemTime(&m_replyTime);
    return copied.has_value();
}

BOOL CBidiProxy::RecvBidiResponse(BYTE** data, DWORD* size, SYSTEMTIME* time) noexcept {
    constexpr Log log("CBidiProxy::RecvBidiResponse");
    log("start");
    const BOOL copied = data && size && HandOutCopy(m_reply.Bytes(), data, size);
    if (!copied) log(m_reply.Bytes().empty() ? "Bidi response size is zero." : "Failed to allocate memory");
    if (copied && time) *time = m_replyTime;
    log("end (%s)", BoolText(copied));
    return copied;
}

GlobalBytes CBidiProxy::ReadText(const wchar_t* schema) noexcept {
    GlobalBytes text;
    if (SendBidiRequest(BIDI_ACTION_GET, schema, BIDI_STRING, nullptr, 0)) {
        RecvBidiResponse(text.data.put(), &text.size, nullptr);
    }
    return text;
}

}  // namespace zorsc::cmdmng
