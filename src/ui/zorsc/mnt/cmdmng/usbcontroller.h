#pragma once

#include "cmdmng/exchange_deadline.h"
#include "cmdmng/packet_types.h"
#include "cmdmng/portcontroller.h"
#include "usbport/usb_port.h"

namespace zorsc::cmdmng {

// A printer on a local USB port, which is held for one exchange at a time. The printer also sends packets unasked, so
// the reply is told from the rest by its type.
class CUSBController final : public IPortController {
public:
    BOOL Initialize(CPrinterInfoHolder* holder) override;
    BOOL SendRequest(CRequestContainer* request) override;
    BOOL RecvResponse(BYTE** data, DWORD* size, SYSTEMTIME* time) override;
    BOOL GetDeviceID(BYTE** data, DWORD* size) override;
    void Uninitialize() override;

private:
    BOOL AwaitReply(usbport::UsbPortContext* port, PacketType expected, const ExchangeDeadline& deadline);
    static BOOL RetreiveODRAPacket(BYTE** packet, DWORD* size, usbport::UsbPortContext* port,
                                   const ExchangeDeadline& deadline);

    GlobalPtr<wchar_t> m_printerName;
    GlobalBytes m_response;
};

}  // namespace zorsc::cmdmng
