#include "netcore/handle/threading_wrapper.h"

#include <tuple>

#include "netcore/util/thread.h"

namespace zorsc::netcore {
namespace {

// One call. It lives on the stack of its caller, who waits for the event, and so do the arguments.
struct TaskCallContext {
    CZorpu2Object& object;
    UniqueHandle done;
    const void* arguments;
    int32_t result = ZORPU2_ERR_FATAL;
};

template <auto Operation>
struct TaskBody {
    template <typename Arguments>
    static void Run(void* context) noexcept {
        auto& call = *static_cast<TaskCallContext*>(context);
        const auto invoke = [&](const auto&... arguments) { return (call.object.*Operation)(arguments...); };
        call.result = Guarded(ZORPU2_ERR_FATAL,
                              [&] { return std::apply(invoke, *static_cast<const Arguments*>(call.arguments)); });
    }
};

using OnReadTask = TaskBody<&CZorpu2Object::Read>;
using OnWriteTask = TaskBody<&CZorpu2Object::Write>;
using OnSetIFTask = TaskBody<&CZorpu2Object::SetIF>;
using OnSetIPTask = TaskBody<&CZorpu2Object::SetIP>;
using OnSetPortNameTask = TaskBody<&CZorpu2Object::SetPortName>;
using OnSetPrinterNameTask = TaskBody<&CZorpu2Object::SetPrinterName>;
using OnSetUrlTask = TaskBody<&CZorpu2Object::SetUrl>;
using OnSetMasterPortOptionTask = TaskBody<&CZorpu2Object::SetMasterPortOption>;
using OnSetHeaderTimeoutTask = TaskBody<&CZorpu2Object::SetHeaderTimeout>;
using OnSetConnectionTimeoutTask = TaskBody<&CZorpu2Object::SetConnectionTimeout>;
using OnSetCommandTypeTask = TaskBody<&CZorpu2Object::SetCommandType>;
using OnSetEventTypeTask = TaskBody<&CZorpu2Object::SetEventType>;
using OnSetEventBufferSizeTask = TaskBody<&CZorpu2Object::SetEventBufferSize>;
using OnSetReadDeadlineTask = TaskBody<&CZorpu2Object::SetReadDeadline>;
using OnRequireNewConnectionTask = TaskBody<&CZorpu2Object::RequireNewConnection>;

void OnTaskDone(void* context) noexcept {
    SetEvent(static_cast<TaskCallContext*>(context)->done.get());
}

}  // namespace

bool CZorpu2ObjectThreadingWrapper::Initialize(CZorpu2Object* object) {
    if (!object) {
        CLogger::WriteError(L"CZorpu2ObjectThreadingWrapper::Initialize() failed. argument is NULL.");
        return false;
    }
    if (!m_thread.Initialize(L"CZorpu2ObjectThreadingWrapper")) {
        CLogger::WriteError(L"CZorpu2ObjectThreadingWrapper::Initialize() failed. failed to initialize the thread.");
        return false;
    }
    m_object.reset(object);
    return true;
}

bool CZorpu2ObjectThreadingWrapper::Finalize(CZorpu2Object** object) noexcept {
    if (!object) {
        CLogger::WriteError(L"CZorpu2ObjectThreadingWrapper::Finalize() failed. pObjectOutput = NULL.");
        return false;
    }
    m_thread.Finalize();
    *object = m_object.release();
    return true;
}

template <typename Body, typename... Arguments>
int32_t CZorpu2ObjectThreadingWrapper::Call(const Arguments&... arguments) {
    if (!m_object) return ZORPU2_ERR_FATAL;

    const auto tied = std::tie(arguments...);
    TaskCallContext call = {*m_object, CreateManualResetEvent(), &tied};
    if (call.done && m_thread.PostTask({Body::template Run<decltype(tied)>, OnTaskDone, &call, &call})) {
        Await(call.done);
    }
    return call.result;
}

int32_t CZorpu2ObjectThreadingWrapper::Read(uint8_t* buffer, uint32_t* size, uint32_t* needContinue) {
    return Call<OnReadTask>(buffer, size, needContinue);
}

int32_t CZorpu2ObjectThreadingWrapper::Write(const uint8_t* data, uint32_t size, uint32_t needContinue) {
    return Call<OnWriteTask>(data, size, needContinue);
}

int32_t CZorpu2ObjectThreadingWrapper::SetIF(int32_t interfaceType) {
    return Call<OnSetIFTask>(interfaceType);
}

int32_t CZorpu2ObjectThreadingWrapper::SetIP(const CWideString& address) {
    return Call<OnSetIPTask>(address);
}

int32_t CZorpu2ObjectThreadingWrapper::SetPortName(const CWideString& portName) {
    return Call<OnSetPortNameTask>(portName);
}

int32_t CZorpu2ObjectThreadingWrapper::SetPrinterName(const CWideString& printerName) {
    return Call<OnSetPrinterNameTask>(printerName);
}

int32_t CZorpu2ObjectThreadingWrapper::SetUrl(const CWideString& path) {
    return Call<OnSetUrlTask>(path);
}

int32_t CZorpu2ObjectThreadingWrapper::SetMasterPortOption(uint32_t option) {
    return Call<OnSetMasterPortOptionTask>(option);
}

int32_t CZorpu2ObjectThreadingWrapper::SetHeaderTimeout(uint32_t seconds) {
    return Call<OnSetHeaderTimeoutTask>(seconds);
}

int32_t CZorpu2ObjectThreadingWrapper::SetConnectionTimeout(uint32_t seconds) {
    return Call<OnSetConnectionTimeoutTask>(seconds);
}

int32_t CZorpu2ObjectThreadingWrapper::SetCommandType(uint32_t type) {
    return Call<OnSetCommandTypeTask>(type);
}

int32_t CZorpu2ObjectThreadingWrapper::SetEventType(uint32_t type) {
    return Call<OnSetEventTypeTask>(type);
}

int32_t CZorpu2ObjectThreadingWrapper::SetEventBufferSize(uint32_t size) {
    return Call<OnSetEventBufferSizeTask>(size);
}

int32_t CZorpu2ObjectThreadingWrapper::SetReadDeadline(uint32_t milliseconds) {
    return Call<OnSetReadDeadlineTask>(milliseconds);
}

int32_t CZorpu2ObjectThreadingWrapper::RequireNewConnection() {
    return Call<OnRequireNewConnectionTask>();
}

void CZorpu2ObjectThreadingWrapper::GetIP(CWideString& address) const {
    if (m_object) m_object->GetIP(address);
}

void CZorpu2ObjectThreadingWrapper::GetUrl(CWideString& path) const {
    if (m_object) m_object->GetUrl(path);
}

}  // namespace zorsc::netcore
