// CTcpCore: its states, and the life of its socket.

#include "netcore/tcp/tcp_core.h"

#include "netcore/log/logger.h"

namespace zorsc::netcore {
namespace {

using enum TcpState;

// clang-format off
constexpr TcpTransition kTransitions[] = {
    {Started, Disconnected},       {Started, Error},
    {Disconnected, Connecting},    {Disconnected, End},     {Disconnected, Error},
    {Connecting, Disconnected},    {Connecting, Connected}, {Connecting, Error},
    {Connected, Disconnecting},    {Connected, Error},
    {Disconnecting, Disconnected}, {Disconnecting, Error},
};
// clang-format on

const wchar_t* NameOf(TcpState state) noexcept {
    switch (state) {
        case Started: return L"STARTED";
        case Disconnected: return L"DISCONNECTED";
        case Connecting: return L"CONNECTING";
        case Connected: return L"CONNECTED";
        case Disconnecting: return L"DISCONNECTING";
        case End: return L"END";
        case Error: return L"ERROR";
    }
    return nullptr;
}

}  // namespace

SocketResult CTcpCore::Initialize(uint32_t sendTimeout, uint32_t receiveTimeout, int family) noexcept {
    constexpr wchar_t kFailed[] = L"CTcpCore[ %ld ]::Initialize() end. Error=[ %s ]";

    CLogger::WriteInfo(L"CTcpCore[ %ld ]::Initialize() called.", this);
    if (m_initialized) return Report(kFailed, &kAlreadyInitialized);

    const SOCKET socket =
        CSocketManager::CreateSocket(family, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED);
    if (socket == INVALID_SOCKET) return Abort(kFailed, LastSocketError());
    m_socket.reset(socket);
    m_initialized = true;
    if (!ChangeState(Disconnected)) return Abort(kFailed, &kInvalidOperation);

    m_sendTimeout = sendTimeout;
    m_receiveTimeout = receiveTimeout;
    CLogger::WriteInfo(L"CTcpCore[ %ld ]::Initialize() end. socket handle=[ %ld ]", this, socket);
    return &kOk;
}

SocketResult CTcpCore::Disconnect() noexcept {
    constexpr wchar_t kRefused[] = L"CTcpCore[ %ld ]::Disconnect() end. error=[ %s ]";

    CLogger::WriteInfo(L"CTcpCore[ %ld ]::Disconnect() started.", this);
    if (!m_initialized) return Report(kRefused, &kNotInitialized);
    if (!ChangeState(Disconnecting)) return Report(kRefused, &kInvalidOperation);
    if (shutdown(m_socket.get(), SD_BOTH) != 0) {
        return Abort(L"CTcpCore[ %ld ]::Disconnect() end. Error=[ %s ]", LastSocketError());
    }
    if (!ChangeState(Disconnected)) return Report(kRefused, &kInvalidOperation);
    CLogger::WriteInfo(L"CTcpCore[ %ld ]::Disconnect() end.", this);
    return &kOk;
}

void CTcpCore::FinalizeAs(const wchar_t* className) noexcept {
    CLogger::WriteInfo(L"%s[ %ld ]::Finalize() started.", className, this);
    if (m_state == End || m_state == Error) {
        CLogger::WriteInfo(L"%s[ %ld ]::Finalize() end. status is already [ %s ].", className, this, NameOf(m_state));
        return;
    }

    if (!m_initialized) {
        CLogger::WriteWarning(L"%s[ %ld ]::Finalize() warning. [ NOT INITIALIZED ]", className, this);
    } else if (!m_socket) {
        CLogger::WriteWarning(L"%s[ %ld ]::Finalize() warning. [ NO SOCKET ]", className, this);
    } else {
        CLogger::WriteInfo(L"%s[ %ld ]::Finalize() delete socket. handle=[ %ld ]", className, this, m_socket.get());
    }
    m_initialized = false;
    m_socket.reset();
    ChangeState(End);
    CLogger::WriteInfo(L"%s[ %ld ]::Finalize() end.", className, this);
}

void CTcpCore::GetStateName(TcpState state, CWideString& name) const {
    if (const wchar_t* known = NameOf(state)) {
        name = known;
    } else if (!GetStateNameHook(state, name)) {
        name = L"UNKNOWN";
    }
}

bool CTcpCore::ChangeState(TcpState target) noexcept {
    bool allowed = false;
    if (!CanChangeStateHook(target, allowed)) allowed = TcpTransition{m_state, target}.IsIn(kTransitions);
    if (allowed) m_state = target;
    return allowed;
}

void CTcpCore::GotoError() noexcept {
    CLogger::WriteInfo(L"CTcpCore[ %ld ]::GotoError() started.", this);
    OnErrorHook();
    m_socket.reset();
    ChangeState(Error);
    CLogger::WriteInfo(L"CTcpCore[ %ld ]::GotoError() end.", this);
}

bool CTcpCore::Decide(bool (CTcpCore::*hook)(bool&) const noexcept) const noexcept {
    bool answer = false;
    return (this->*hook)(answer) ? answer : m_state == Connected;
}

SocketResult CTcpCore::Report(const wchar_t* format, SocketResult result) const noexcept {
    CLogger::WriteError(format, this, result);
    return result;
}

SocketResult CTcpCore::Abort(const wchar_t* format, SocketResult result) noexcept {
    Report(format, result);
    GotoError();
    return result;
}

}  // namespace zorsc::netcore
