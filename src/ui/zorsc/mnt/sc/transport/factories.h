#pragma once

// Each makes and initialises one transport, which becomes the caller's. After a failure `*transport` is null.

#include "base/unique.h"
#include "sc/transport/transport.h"

namespace zorsc::sc {

struct TransportTraits : NullIsNone<ISCPuWrapper*> {
    static void Close(ISCPuWrapper* transport) noexcept { delete transport; }
};
using UniqueTransport = Unique<TransportTraits>;

SCResultCode CreatePu1Wrapper(HANDLE printer, const wchar_t* modulePath, ISCPuWrapper** transport);
SCResultCode CreatePu2Wrapper(HANDLE printer, const wchar_t* modulePath, ISCPuWrapper** transport);
SCResultCode CreatePu3Wrapper(HANDLE printer, const wchar_t* modulePath, ISCPuWrapper** transport);
SCResultCode CreateLmWrapper(HANDLE printer, const wchar_t* documentName, ISCPuWrapper** transport);
SCResultCode CreateCmdMngWrapper(HANDLE printer, const wchar_t* documentName, ISCPuWrapper** transport);

}  // namespace zorsc::sc
