#pragma once

#include <windows.h>

#include "cmdmng/printerinfoholder.h"
#include "cmdmng/requestcontainer.h"

namespace zorsc::cmdmng {

// One road to a printer. The buffers that it hands out are global ones, and become the caller's.
class IPortController {
public:
    virtual ~IPortController() = default;

    // The holder must outlive the controller.
    virtual BOOL Initialize(CPrinterInfoHolder* holder) = 0;
    virtual BOOL SendRequest(CRequestContainer* request) = 0;

    // The reply to the last request, and when it came.
    virtual BOOL RecvResponse(BYTE** data, DWORD* size, SYSTEMTIME* time) = 0;

    // In whichever form the road delivers it.
    virtual BOOL GetDeviceID(BYTE** data, DWORD* size) = 0;
    virtual void Uninitialize() = 0;
};

class CPortControllerFactory {
public:
    // Null for a type that has no controller. Throws std::bad_alloc.
    static IPortController* CreateInstance(ProtocolType type);
};

}  // namespace zorsc::cmdmng
