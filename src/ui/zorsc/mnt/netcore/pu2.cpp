#include "netcore/pu2.h"

#include <atomic>

#include "base/scope_exit.h"
#include "netcore/handle/zorpu2_core.h"

namespace zorsc::netcore {
namespace {

using Wrapper = CZorpu2ObjectThreadingWrapper;

// Taken in this order. The API lock keeps an open apart from the close that stops the socket thread.
CCriticalSectionLock g_apiLock;
CCriticalSectionLock g_coreLock;

// There, like the socket thread, while any handle is open. Changed only under both locks.
std::unique_ptr<CZorpu2Core> g_core;

// When the process ends, a library that was loaded before this one may still call. By then the locks are gone and so
// are the threads, for which a call would wait for ever.
std::atomic<bool> g_detached = false;
const ScopeExit g_noteDetach([] { g_detached = true; });

// Null unless the handle is open.
Wrapper* Find(ZORPU2_HANDLE handle) noexcept {
    if (g_detached) return nullptr;
    auto* wrapper = static_cast<Wrapper*>(handle);
    const ScopedLock lock(g_coreLock);
    return g_core && g_core->IsValidHandle(wrapper) ? wrapper : nullptr;
}

bool ShutDownIfUnused() noexcept {
    if (g_core && g_core->GetCount() > 0) return false;
    g_core.reset();
    CSocketManager::FinalizeSocketManager();
    return true;
}

void LogCall(const wchar_t* format, ZORPU2_HANDLE handle, const auto&... arguments) noexcept {
    CLogger::WriteDebug(format, handle, GetCurrentThreadId, arguments...);
}

template <typename Body>
int32_t WithHandle(ZORPU2_HANDLE handle, Body body) noexcept {
    Wrapper* wrapper = Find(handle);
    return wrapper ? Guarded(ZORPU2_ERR_FATAL, [&] { return body(*wrapper); }) : ZORPU2_ERR_INVALID_HANDLE;
}

// Only a call that has reached the session logs its end.
int32_t Ended(const wchar_t* line, int32_t result) noexcept {
    CLogger::WriteDebug(line);
    return result;
}

void Query(ZORPU2_HANDLE handle, void (Wrapper::*get)(CWideString&) const, CWideString& text) noexcept {
    text.Clear();
    WithHandle(handle, [&](const Wrapper& wrapper) {
        (wrapper.*get)(text);
        return ZORPU2_ERR_SUCCESS;
    });
}

const wchar_t* NameOf(int32_t code) noexcept {
    switch (code) {
        case ZORPU2_ERR_NOCONTENT: return L"ZORPU2_ERR_NOCONTENT";
        case ZORPU2_ERR_SUCCESS: return L"ZORPU2_ERR_SUCCESS";
        case ZORPU2_ERR_FATAL: return L"ZORPU2_ERR_FATAL";
        case ZORPU2_ERR_UNKNOWN_IF_TYPE: return L"ZORPU2_ERR_UNKNOWN_IF_TYPE";
        case ZORPU2_ERR_INVALID_HANDLE: return L"ZORPU2_ERR_INVALID_HANDLE";
        case ZORPU2_ERR_INVALID_OPERATION: return L"ZORPU2_ERR_INVALID_OPERATION";
        case ZORPU2_ERR_INVALID_IP_FORMAT: return L"ZORPU2_ERR_INVALID_IP_FORMAT";
        case ZORPU2_ERR_FAILED_TO_RESOLVE: return L"ZORPU2_ERR_FAILED_TO_RESOLVE";
        case ZORPU2_ERR_FAILED_TO_CONNECT: return L"ZORPU2_ERR_FAILED_TO_CONNECT";
        case ZORPU2_ERR_TOO_MATCH_SESSIONS: return L"ZORPU2_ERR_TOO_MATCH_SESSIONS";
        case ZORPU2_ERR_CONNECTION_CLOSED: return L"ZORPU2_ERR_CONNECTION_CLOSED";
        case ZORPU2_ERR_OPERATION_CONFLICTED: return L"ZORPU2_ERR_OPERATION_CONFLICTED";
        case ZORPU2_ERR_WRITING_TIMEOUT: return L"ZORPU2_ERR_WRITING_TIMEOUT";
        case ZORPU2_ERR_READING_TIMEOUT: return L"ZORPU2_ERR_READING_TIMEOUT";
        case ZORPU2_ERR_CONNECTION_ABORTED: return L"ZORPU2_ERR_CONNECTION_ABORTED";
        case ZORPU2_ERR_INVALID_PARAMETER: return L"ZORPU2_ERR_INVALID_PARAMETER";
        case ZORPU2_ERR_UNKNOWN_OPTION_TYPE: return L"ZORPU2_ERR_UNKNOWN_OPTION_TYPE";
        case ZORPU2_ERR_INSUFFICIENT_BUFFER: return L"ZORPU2_ERR_INSUFFICIENT_BUFFER";
        default: return L"UNKNOWN CODE";
    }
}

}  // namespace

ZORPU2_HANDLE pu2Open() noexcept {
    if (g_detached) return nullptr;
    const ScopedLock api(g_apiLock);

    // Without the socket thread a handle is still made; it fails when it first needs a socket.
    if (!g_core) CSocketManager::InitializeSocketManager();

    const ScopedLock core(g_coreLock);
    Wrapper* handle = Guarded(nullptr, [] {
        if (!g_core) {
            g_core = std::make_unique<CZorpu2Core>();
            CLogger::WriteDebug(L"pu2Open() CZorpu2Core was initialized.");
        }
        return g_core->CreateObject();
    });

    // No close may ever come to do it, and the library must not be unloaded under a running thread.
    if (!handle) ShutDownIfUnused();
    return handle;
}

int32_t pu2Close(ZORPU2_HANDLE handle) noexcept {
    LogCall(L"pu2Close() called. handle=[ %ld ] threadID=[ %ld ]", handle);
    if (g_detached) return ZORPU2_ERR_INVALID_HANDLE;
    const ScopedLock api(g_apiLock);
    const ScopedLock core(g_coreLock);
    Wrapper* wrapper = Find(handle);
    if (!wrapper) return ZORPU2_ERR_INVALID_HANDLE;

    g_core->DeleteObject(wrapper);
    if (ShutDownIfUnused()) {
        CLogger::WriteDebug(L"pu2Close() CZorpu2Core was finalized.");
        CLogger::WriteDebug(L"pu2Close() CSocketManager was finalized.");
    }
    return Ended(L"pu2Close() end.", ZORPU2_ERR_SUCCESS);
}

int32_t pu2SetIF(ZORPU2_HANDLE handle, int32_t interfaceType) noexcept {
    LogCall(L"pu2SetIF() called. handle=[ %ld ] threadID=[ %ld ] ifType=[ %d ]", handle, interfaceType);
    return WithHandle(handle,
                      [&](Wrapper& wrapper) { return Ended(L"pu2SetIF() end.", wrapper.SetIF(interfaceType)); });
}

int32_t pu2SetIP(ZORPU2_HANDLE handle, const wchar_t* address) noexcept {
    LogCall(L"pu2SetIP() called. handle=[ %ld ] threadID=[ %ld ] address=[ %s ]", handle, address);
    return WithHandle(handle, [&](Wrapper& wrapper) {
        CLogger::WriteDebug(L"pu2SetIP() end.");
        return wrapper.SetIP(address);
    });
}

int32_t pu2SetPortName(ZORPU2_HANDLE handle, const wchar_t* portName) noexcept {
    LogCall(L"pu2SetPortName() called. handle=[ %ld ] threadID=[ %ld ] portName=[ %s ]", handle, portName);
    return WithHandle(handle, [&](Wrapper& wrapper) {
        if (!portName) return ZORPU2_ERR_FATAL;
        return Ended(L"pu2SetPortName() end.", wrapper.SetPortName(portName));
    });
}

int32_t pu2SetPrinterName(ZORPU2_HANDLE handle, const wchar_t* printerName) noexcept {
    LogCall(L"pu2SetPrinterName() called. handle=[ %ld ] threadID=[ %ld ] printerName=[ %s ]", handle, printerName);
    return WithHandle(handle, [&](Wrapper& wrapper) {
        if (!printerName) return ZORPU2_ERR_INVALID_PARAMETER;
        return Ended(L"pu2SetPrinterName() end.", wrapper.SetPrinterName(printerName));
    });
}

int32_t pu2SetUrl(ZORPU2_HANDLE handle, const wchar_t* path) noexcept {
    LogCall(L"pu2SetUrl() called. handle=[ %ld ] threadID=[ %ld ] url=[ %s ]", handle, path);
    return WithHandle(handle, [&](Wrapper& wrapper) { return Ended(L"pu2SetUrl() end.", wrapper.SetUrl(path)); });
}

int32_t pu2SetTimeout(ZORPU2_HANDLE handle, int32_t kind, uint32_t seconds) noexcept {
    LogCall(L"pu2SetTimeout() called. handle=[ %ld ] threadID=[ %ld ] second=[ %d ]", handle, seconds);
    return WithHandle(handle, [&](Wrapper& wrapper) {
        if (kind != kTimeoutHeader && kind != kTimeoutConnection) return ZORPU2_ERR_INVALID_PARAMETER;
        return Ended(L"pu2SetTimeout() end.", kind == kTimeoutHeader ? wrapper.SetHeaderTimeout(seconds)
                                                                     : wrapper.SetConnectionTimeout(seconds));
    });
}

int32_t pu2SetMasterPortOption(ZORPU2_HANDLE handle, uint32_t option) noexcept {
    LogCall(L"pu2SetMasterPortOption() called. handle=[ %ld ] threadID=[ %ld ] optionType=[ %d ]", handle, option);
    return WithHandle(handle, [&](Wrapper& wrapper) {
        return Ended(L"pu2SetMasterPortOption() end.", wrapper.SetMasterPortOption(option));
    });
}

int32_t pu2SetEventType(ZORPU2_HANDLE handle, uint32_t eventType) noexcept {
    LogCall(L"pu2SetEventType() called. handle=[ %ld ] threadID=[ %ld ] eventType=[ %d ]", handle, eventType);
    return WithHandle(
        handle, [&](Wrapper& wrapper) { return Ended(L"pu2SetEventType() end.", wrapper.SetEventType(eventType)); });
}

int32_t pu2SetCommandType(ZORPU2_HANDLE handle, uint32_t commandType) noexcept {
    LogCall(L"pu2SetCommandType() called. handle=[ %ld ] threadID=[ %ld ] commandType=[ %d ]", handle, commandType);
    return WithHandle(handle, [&](Wrapper& wrapper) {
        return Ended(L"pu2SetCommandType() end.", wrapper.SetCommandType(commandType));
    });
}

int32_t pu2SetEventBufferSize(ZORPU2_HANDLE handle, uint32_t size) noexcept {
    LogCall(L"pu2SetEventBufferSize() called. handle=[ %ld ] threadID=[ %ld ] size=[ %d ]", handle, size);
    return WithHandle(handle, [&](Wrapper& wrapper) {
        return Ended(L"pu2SetEventBufferSize() end.", wrapper.SetEventBufferSize(size));
    });
}

int32_t pu2Write(ZORPU2_HANDLE handle, const void* data, uint32_t size, uint32_t needContinue) noexcept {
    LogCall(L"pu2Write() called. handle=[ %ld ] threadID=[ %ld ] bufferSize=[ %ld ] needContinue=[ %s ]", handle, size,
            needContinue == 1);
    return WithHandle(handle, [&](Wrapper& wrapper) {
        if (!data) return ZORPU2_ERR_INVALID_PARAMETER;
        return Ended(L"pu2Write() end.", wrapper.Write(static_cast<const uint8_t*>(data), size, needContinue));
    });
}

int32_t pu2Read(ZORPU2_HANDLE handle, void* buffer, uint32_t* size, uint32_t* needContinue) noexcept {
    LogCall(L"pu2Read() called. handle=[ %ld ] threadID=[ %ld ] bufferSize=[ %ld ]", handle,
            [&] { return size ? *size : 0; });
    return WithHandle(handle, [&](Wrapper& wrapper) {
        if (!buffer || !size || !needContinue) return ZORPU2_ERR_INVALID_PARAMETER;
        const int32_t result = wrapper.Read(static_cast<uint8_t*>(buffer), size, needContinue);
        CLogger::WriteDebug(L"pu2Read() end. bufferSize=[ %ld ] needContinue=[ %s ]", *size, *needContinue == 1);
        return result;
    });
}

int32_t pu2SetReadDeadline(ZORPU2_HANDLE handle, uint32_t milliseconds) noexcept {
    LogCall(L"pu2SetReadDeadline() called. handle=[ %ld ] threadID=[ %ld ] milliseconds=[ %d ]", handle, milliseconds);
    return WithHandle(handle, [&](Wrapper& wrapper) {
        return Ended(L"pu2SetReadDeadline() end.", wrapper.SetReadDeadline(milliseconds));
    });
}

int32_t pu2RequireNewConnection(ZORPU2_HANDLE handle) noexcept {
    LogCall(L"pu2RequireNewConnection() called. handle=[ %ld ] threadID=[ %ld ]", handle);
    return WithHandle(handle, [&](Wrapper& wrapper) {
        return Ended(L"pu2RequireNewConnection() end.", wrapper.RequireNewConnection());
    });
}

int32_t pu2IsValidHandle(ZORPU2_HANDLE handle) noexcept {
    return Find(handle) ? 1 : 0;
}

void pu2GetIP(ZORPU2_HANDLE handle, CWideString& address) noexcept {
    Query(handle, &Wrapper::GetIP, address);
}

void pu2GetUrl(ZORPU2_HANDLE handle, CWideString& path) noexcept {
    Query(handle, &Wrapper::GetUrl, path);
}

int32_t pu2GetErrorString(int32_t code, CWideString& name) noexcept {
    name.Clear();
    return Guarded(false, [&] { return name.Append(NameOf(code)); }) ? 1 : 0;
}

}  // namespace zorsc::netcore
