#include "cmdmng/BidiController.h"

#include <new>

#include "base/text.h"
#include "cmdmng/controller_steps.h"
#include "cmdmng/exchange_deadline.h"

namespace zorsc::cmdmng {
namespace {

constexpr wchar_t kRequestSchema[] = L"\\Printer.Orvia.QV.Info.SendRAWData:Value";
constexpr wchar_t kResponseSchema[] = L"\\Printer.Orvia.QV.Info.GetResponse:Value";

}  // namespace

BOOL CBIDIController::Initialize(CPrinterInfoHolder* holder) {
    constexpr Log log("CBIDIController::Initialize");
    GlobalPtr<wchar_t> name = CopyPrinterName(log, holder);
    if (!name) return FALSE;

    // The proxy points at the name that it replaces.
    Uninitialize();
    m_printerName = std::move(name);
    m_proxy.reset(new (std::nothrow) CBidiProxy);
    return m_proxy ? m_proxy->Open(m_printerName.get()) : log.Fail("Creating an instance of BidiProxy failed.");
}

BOOL CBIDIController::SendRequest(CRequestContainer* request) {
    constexpr Log log("CBIDIController::SendRequest");
    if (!request || !m_proxy) return FALSE;
    const ExchangeDeadline deadline(*request);
    const std::span input = request->Input();
    const auto type = ClassifyRequest(log, input);
    if (!type) return FALSE;

    // Only a fitting reply counts, whatever the extension says of the single steps.
    if (*type != PacketType::GetPrintStatus) {
        m_proxy->SendBidiRequest(BIDI_ACTION_SET, kRequestSchema, BIDI_BLOB, input.data(),
                                 static_cast<DWORD>(input.size()));
    }
    // Only the time-out makes it poll again: without one that is one round, or a few while the tick count stands
    // still. The deadline only cuts that short. Neither cuts a call into the spooler short.
    const DWORD start = GetTickCount();
    do {
        GlobalBytes reply;
        m_proxy->SendBidiRequest(BIDI_ACTION_GET, kResponseSchema, BIDI_BLOB, nullptr, 0);
        if (!m_proxy->RecvBidiResponse(reply.data.put(), &reply.size, nullptr)) continue;

        const auto replyType = Classify(reply.Bytes());
        if (!replyType) return FALSE;
        if (*replyType == CODRAController::GetResponsePacketType(*type)) {
            log("Response packet match!: %d", *replyType);
            return TRUE;
        }
        log("Response packet unmatch.: %d\n%.*s", *replyType, reply.size, reply.data.get());
    } while (GetTickCount() - start <= request->GetTimeout() && !deadline.HasPassed());
    return FALSE;
}

BOOL CBIDIController::RecvResponse(BYTE** data, DWORD* size, SYSTEMTIME* time) {
    return data && size && time && m_proxy && m_proxy->RecvBidiResponse(data, size, time);
}

BOOL CBIDIController::GetDeviceID(BYTE** data, DWORD* size) {
    if (!data || !size || !m_proxy) return FALSE;
    const GlobalBytes reply = m_proxy->ReadText(kDeviceIdSchema);
    char* text = reply.data ? WideToAnsi(TextWithin<wchar_t>(reply.Bytes())) : nullptr;
    if (!text) return FALSE;

    const GlobalPtr<BYTE> old(std::exchange(*data, reinterpret_cast<BYTE*>(text)));
    *size = CmUtil_StrLenA(text) + 1;
    return TRUE;
}

void CBIDIController::Uninitialize() {
    m_proxy.reset();
    m_printerName.reset();
}

}  // namespace zorsc::cmdmng
