// The functions of zorsc.h: each tests its handle, hands the call on, and lets no exception out.

#include <memory>

#include "base/guard.h"
#include "sc/sc_main.h"
#include "zorsc.h"

using zorsc::Guarded;
using zorsc::sc::SCMain;

namespace {

SCMain* ObjectOf(SCHandle handle) {
    return reinterpret_cast<SCMain*>(handle);
}

template <typename Operation, typename... Arguments>
SCResultCode Forward(SCHandle handle, Operation operation, Arguments... arguments) {
    if (!handle) return SC_ERR_NULL_HANDLE;
    return Guarded(SC_ERR_FAILED, [&] { return (ObjectOf(handle)->*operation)(arguments...); });
}

}  // namespace

SCResultCode SCInitialize(void* printer, const wchar_t* documentName, SCHandle* handle) {
    if (!handle) return SC_ERR_BAD_ARGUMENT;
    return Guarded(SC_ERR_FAILED, [&] {
        auto object = std::make_unique<SCMain>();
        if (const SCResultCode failure = object->Initialize(printer, documentName)) return failure;
        *handle = reinterpret_cast<SCHandle>(object.release());
        return SC_OK;
    });
}

void SCTerminate(SCHandle handle) {
    delete ObjectOf(handle);
}

void SCReleaseMem(void* memory) {
    ::operator delete[](memory);
}

SCTransportKind SCGetConnectionType(SCHandle handle) {
    return handle ? ObjectOf(handle)->GetConnectionType() : SC_TRANSPORT_NONE;
}

SCResultCode SCOpen(SCHandle handle, uint32_t mode) {
    return Forward(handle, &SCMain::Open, mode);
}

SCResultCode SCOpen_mnt(SCHandle handle, uint32_t mode) {
    return Forward(handle, &SCMain::OpenMaintenance, mode);
}

SCResultCode SCClose(SCHandle handle) {
    return Forward(handle, &SCMain::Close);
}

SCResultCode SCGetDeviceID(SCHandle handle, wchar_t** deviceId) {
    return Forward(handle, &SCMain::GetDeviceID, deviceId);
}

SCResultCode SCSetPUWriteTimeout(SCHandle handle, uint32_t milliseconds) {
    return Forward(handle, &SCMain::SetPUWriteTimeout, milliseconds);
}

SCResultCode SCSetPUxTimeout(SCHandle handle, int32_t kind, uint32_t seconds) {
    return Forward(handle, &SCMain::SetPUxTimeout, kind, seconds);
}

SCResultCode SCSoftReset(SCHandle handle) {
    return Forward(handle, &SCMain::SoftReset);
}

SCResultCode Send_GetStatus(SCHandle handle, uint32_t service, uint32_t jobId, OdraStatusBlock* block) {
    return Forward(handle, &SCMain::SendGetStatus, service, jobId, block);
}

SCResultCode Send_GetCapability(SCHandle handle, uint32_t service, OdraQueryBlock* block) {
    return Forward(handle, &SCMain::SendGetCapability, service, block);
}

SCResultCode Send_GetConfiguration(SCHandle handle, uint32_t service, OdraQueryBlock* block) {
    return Forward(handle, &SCMain::SendGetConfiguration, service, block);
}

SCResultCode Send_StartJob(SCHandle handle, uint32_t service, uint32_t* jobId, uint32_t* spoolJobId,
                           const void* /*unused*/, const OdraParamBlock* block) {
    return Forward(handle, &SCMain::SendStartJob, service, jobId, spoolJobId, block);
}

SCResultCode Send_EndJob(SCHandle handle, uint32_t service, uint32_t jobId, const void* /*unused*/,
                         const OdraParamBlock* block) {
    return Forward(handle, &SCMain::SendEndJob, service, jobId, block);
}

SCResultCode Send_Cleaning(SCHandle handle, uint32_t service, uint32_t jobId, const void* /*unused*/,
                           const OdraParamBlock* block) {
    return Forward(handle, &SCMain::SendCleaning, service, jobId, block);
}

SCResultCode Send_RollerCleaning(SCHandle handle, uint32_t service, uint32_t jobId, const void* /*unused*/,
                                 const OdraParamBlock* block) {
    return Forward(handle, &SCMain::SendRollerCleaning, service, jobId, block);
}

SCResultCode Send_TestPrint(SCHandle handle, uint32_t service, uint32_t jobId, const void* /*unused*/,
                            const OdraParamBlock* block) {
    return Forward(handle, &SCMain::SendTestPrint, service, jobId, block);
}

SCResultCode Send_SetConfiguration(SCHandle handle, uint32_t service, uint32_t jobId, const void* /*unused*/,
                                   const OdraParamBlock* block) {
    return Forward(handle, &SCMain::SendSetConfiguration, service, jobId, block);
}

SCResultCode Send_SetJobConfiguration(SCHandle handle, uint32_t service, uint32_t jobId, const void* /*unused*/,
                                      const OdraParamBlock* block) {
    return Forward(handle, &SCMain::SendSetJobConfiguration, service, jobId, block);
}

SCResultCode Send_StartResource(SCHandle handle, uint32_t service, uint32_t* jobId, const OdraParamBlock* block) {
    return Forward(handle, &SCMain::SendStartResource, service, jobId, block);
}

SCResultCode Send_ReceiveData(SCHandle handle, uint32_t service, uint32_t jobId, OdraReceiveBlock* block) {
    return Forward(handle, &SCMain::SendReceiveData, service, jobId, block);
}

SCResultCode Send_EndResource(SCHandle handle, uint32_t service, uint32_t jobId, const OdraParamBlock* block) {
    return Forward(handle, &SCMain::SendEndResource, service, jobId, block);
}

SCResultCode Send_ResetCounter(SCHandle handle, const OdraParamBlock* block) {
    return Forward(handle, &SCMain::SendResetCounter, block);
}

SCResultCode Send_PowerOn(SCHandle handle, const OdraParamBlock* block) {
    return Forward(handle, &SCMain::SendPowerOn, block);
}

SCResultCode Send_PowerOff(SCHandle handle) {
    return Forward(handle, &SCMain::SendPowerOff);
}
