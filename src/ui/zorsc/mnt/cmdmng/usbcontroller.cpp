#include "cmdmng/usbcontroller.h"

#include "base/read_on.h"
#include "base/write_all.h"
#include "cmdmng/cmutillib/log.h"
#include "cmdmng/cmutillib/memory.h"
#include "cmdmng/cmutillib/text.h"
#include "cmdmng/controller_steps.h"
#include "cmdmng/exchange_deadline.h"
#include "cmdmng/odracontroller.h"
#include "cmdmng/reply_buffer.h"

namespace zorsc::cmdmng {
namespace {

using namespace usbport;

constexpr Log kSendLog("CUSBController::SendRequest");
constexpr DWORD kResponseWindowMs = 2000;
constexpr DWORD kReadSize = 4096;
constexpr DWORD kDeviceIdRoom = 10'240;

// Only the last piece can have ended the packet, so a long run of white space is not walked again for each.
bool EndsPacket(std::span<const BYTE> bytes, size_t lastPieceSize) {
    const std::span tail = bytes.last(std::min(bytes.size(), lastPieceSize + sizeof "</odra:cmd>"));
    return CmUtil_IsODRAPacketEnd(tail.data(), tail.size());
}

}  // namespace

BOOL CUSBController::Initialize(CPrinterInfoHolder* holder) {
    constexpr Log log("CUSBController::Initialize");
    m_printerName = CopyPrinterName(log, holder);
    return m_printerName ? TRUE : FALSE;
}

BOOL CUSBController::SendRequest(CRequestContainer* request) {
    constexpr Log log = kSendLog;
    if (!request) return FALSE;
    const ExchangeDeadline deadline(*request);
    m_response = {};

    const std::span input = request->Input();
    const auto type = ClassifyRequest(log, input);
    if (!type) return FALSE;

    const UniqueUsbPort port(UsbPort_OpenByPrinterNameW(m_printerName.get(), kOpenSkipDriverCheck));
    if (!port) return FALSE;
    // The device may take less than it was given; a write that takes nothing ends the exchange.
    const auto write = [&](const BYTE* rest, DWORD count, DWORD* written) {
        return UsbPort_Write(port.get(), rest, count, written, kDefaultTimeout);
    };
    if (*type != PacketType::GetPrintStatus && !WriteAll(input, write)) return FALSE;
    return AwaitReply(port.get(), CODRAController::GetResponsePacketType(*type), deadline);
}

BOOL CUSBController::AwaitReply(UsbPortContext* port, PacketType expected, const ExchangeDeadline& deadline) {
    constexpr Log log = kSendLog;
    const DWORD start = GetTickCount();
    do {
        GlobalBytes packet;
        if (!RetreiveODRAPacket(packet.data.put(), &packet.size, port, deadline)) continue;

        const auto type = Classify(packet.Bytes());
        if (!type) return FALSE;
        if (*type == expected) {
            log("RecvResponse - Response packet match!: %d", *type);
            m_response = std::move(packet);
            return TRUE;
        }
        log("RecvResponse - Response packet unmatch.: %d\n%.*s", *type, packet.size, packet.data.get());
    } while (GetTickCount() - start <= kResponseWindowMs && !deadline.HasPassed());
    return FALSE;
}

// Its texts are written whatever the log's level. A packet that has begun is read on past the deadline as ReadOnWaitMs
// has it, with the read time-out; one that is still arriving then is lost.
BOOL CUSBController::RetreiveODRAPacket(BYTE** packet, DWORD* size, UsbPortContext* port,
                                        const ExchangeDeadline& deadline) {
    const auto fail = [](const char* text) {
        CmUtil_WriteLog(text);
        return FALSE;
    };
    if (!packet || !size) return fail("RetreiveODRAPacket - Invalid Parameter.\n");

    ReplyBuffer buffer;
    for (DWORD timeout = kDefaultTimeout;;) {
        BYTE piece[kReadSize];
        DWORD count = 0;
        if (!UsbPort_Read(port, piece, kReadSize, &count, timeout) || count == 0) return FALSE;
        if (!buffer.Reserve(count)) return fail("RetreiveODRAPacket - Failed ReAllocReadBuffer()!\n");
        if (!buffer.Append({piece, count})) return fail("RecvODRAResponse - memcpy_s returned FALSE.\n");
        if (EndsPacket(buffer.Bytes(), count)) break;
        const std::optional<uint32_t> wait = ReadOnWaitMs(deadline, kDefaultReadTimeoutMs);
        if (!wait) return FALSE;
        timeout = *wait;
        CmUtil_WriteLog("RetreiveODRAPacket - Not detect Packet end. Retry read.\n");
    }

    buffer.HandOut(packet, size);
    CmUtil_WriteLog("RecvODRAResponse - Detect ODRA Packet end. Break loop.\n");
    CmUtil_WriteLog("RecvODRAResponse - Packet raw data:\n%.*s\n", *size, *packet);
    return TRUE;
}

BOOL CUSBController::RecvResponse(BYTE** data, DWORD* size, SYSTEMTIME* time) {
    if (!data || !size || !time) return FALSE;
    GetSystemTime(time);
    return HandOutCopy(std::exchange(m_response, {}).Bytes(), data, size);
}

BOOL CUSBController::GetDeviceID(BYTE** data, DWORD* size) {
    if (!data || !size) return FALSE;
    HandOutCopy({}, data, size);

    const UniqueUsbPort port(
        UsbPort_OpenByPrinterNameW(m_printerName.get(), kOpenSkipDriverCheck | kOpenWithoutPortMutex));
    BYTE deviceId[kDeviceIdRoom];
    DWORD length = 0;
    if (!port || !UsbPort_GetDeviceID(port.get(), deviceId, kDeviceIdRoom, &length)) return FALSE;
    return length == 0 || HandOutCopy({deviceId, length}, data, size);
}

void CUSBController::Uninitialize() {
    m_printerName.reset();
    m_response = {};
}

}  // namespace zorsc::cmdmng
