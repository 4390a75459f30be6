#include "sc/transport/factories.h"

#include <new>

#include "sc/transport/cmdmng_wrapper.h"
#include "sc/transport/lm_wrapper.h"
#include "sc/transport/pu1_wrapper.h"
#include "sc/transport/pu2_wrapper.h"
#include "sc/transport/pu3_wrapper.h"

namespace zorsc::sc {
namespace {

template <typename Transport>
SCResultCode Create(const wchar_t* text, ISCPuWrapper** transport) {
    if (!transport) return SC_ERR_BAD_ARGUMENT;
    *transport = nullptr;

    UniqueTransport made(new (std::nothrow) Transport);
    if (!made) return SC_ERR_FAILED;
    if (const SCResultCode failure = made->Initialize(text)) return failure;
    *transport = made.release();
    return SC_OK;
}

}  // namespace

SCResultCode CreatePu1Wrapper(HANDLE /*printer*/, const wchar_t* modulePath, ISCPuWrapper** transport) {
    return Create<SCPu1Wrapper>(modulePath, transport);
}

SCResultCode CreatePu2Wrapper(HANDLE /*printer*/, const wchar_t* modulePath, ISCPuWrapper** transport) {
    return Create<SCPu2Wrapper>(modulePath, transport);
}

SCResultCode CreatePu3Wrapper(HANDLE /*printer*/, const wchar_t* modulePath, ISCPuWrapper** transport) {
    return Create<SCPu3Wrapper>(modulePath, transport);
}

SCResultCode CreateLmWrapper(HANDLE /*printer*/, const wchar_t* documentName, ISCPuWrapper** transport) {
    return Create<SCLmWrapper>(documentName, transport);
}

SCResultCode CreateCmdMngWrapper(HANDLE /*printer*/, const wchar_t* documentName, ISCPuWrapper** transport) {
    return Create<SCCmdMngWrapper>(documentName, transport);
}

}  // namespace zorsc::sc
