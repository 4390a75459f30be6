#include "cmdmng/portcontroller.h"

#include "cmdmng/BidiController.h"
#include "cmdmng/httpcontroller.h"
#include "cmdmng/usbcontroller.h"
#include "cmdmng/wsdcontroller.h"

namespace zorsc::cmdmng {

IPortController* CPortControllerFactory::CreateInstance(ProtocolType type) {
    switch (type) {
        case ProtocolType::Usb: return new CUSBController;
        case ProtocolType::Wsd: return new CWSDController;
        case ProtocolType::Http: return new CHTTPController;
        case ProtocolType::Bidi: return new CBIDIController;
        default: return nullptr;
    }
}

}  // namespace zorsc::cmdmng
