#include "netcore/tcp/socket_manager.h"

#include "netcore/log/logger.h"
#include "netcore/util/thread.h"

namespace zorsc::netcore {

bool CSocketManager::InitializeSocketManager() noexcept {
    CLogger::WriteInfo(L"CSocketManager::InitializeSocketManager() called.");
    bool started = false;
    {
        const ScopedLock lock(m_taskLock);
        CLogger::WriteInfo(L"CSocketManager::InitializeSocketManager() m_taskLock.Lock() called.");
        if (!m_thread) {
            started = StartThread();
            m_initEvent.reset();
            if (!started) ReleaseThread();
        }
    }
    CLogger::WriteInfo(L"CSocketManager::InitializeSocketManager() m_taskLock.Unlock() called.");
    CLogger::WriteInfo(L"CSocketManager::InitializeSocketManager() end.");
    return started;
}

bool CSocketManager::StartThread() noexcept {
    m_bThreadInit = false;
    m_initEvent = CreateAutoResetEvent();
    m_hTaskRequested = CreateAutoResetEvent();
    m_hTaskFinished = CreateAutoResetEvent();
    if (!m_initEvent || !m_hTaskRequested || !m_hTaskFinished) {
        CLogger::WriteInfo(L"CSocketManager::InitializeSocketManager() ::CreateEvent() m_initEvent failed.");
        return false;
    }

    m_thread = CreateSuspendedThread(ThreadProc, nullptr);
    if (!m_thread) {
        CLogger::WriteInfo(L"CSocketManager::InitializeSocketManager() ::CreateThread() failed.");
        return false;
    }
    const DWORD resumed = BeginThread(m_thread);
    CLogger::WriteDebug(L"CSocketManager::InitializeSocketManager() ::ResumeThread(hThread) result = %d", resumed);
    if (!m_thread) return false;

    CLogger::WriteInfo(L"CSocketManager::InitializeSocketManager() wait m_initEvent start.");
    Await(m_initEvent);
    CLogger::WriteInfo(L"CSocketManager::InitializeSocketManager() m_initEvent signaled.");
    CLogger::WriteInfo(m_bThreadInit ? L"CSocketManager::InitializeSocketManager() init succeeded."
                                     : L"CSocketManager::InitializeSocketManager() init failed.");
    return m_bThreadInit;
}

void CSocketManager::FinalizeSocketManager() noexcept {
    const ScopedLock lock(m_taskLock);
    if (!m_thread) return;
    Task quit = {.code = TaskCode::Quit};
    RunTask(quit);
    ReleaseThread();
}

// The thread must be gone before the library can be unloaded under it.
void CSocketManager::ReleaseThread() noexcept {
    if (m_thread) Await(m_thread);
    m_thread.reset();
    m_hTaskFinished.reset();
    m_hTaskRequested.reset();
}

SOCKET CSocketManager::CreateSocket(int family, int type, int protocol, WSAPROTOCOL_INFOW* protocolInfo, GROUP group,
                                    DWORD flags) noexcept {
    CLogger::WriteInfo(L"CSocketManager::CreateSocket() called.");
    Task task = {TaskCode::Create, family, type, protocol, protocolInfo, group, flags};
    {
        const ScopedLock lock(m_taskLock);
        CLogger::WriteInfo(L"CSocketManager::CreateSocket() m_taskLock.Lock().");
        RunTask(task);
    }
    CLogger::WriteInfo(L"CSocketManager::CreateSocket() m_taskLock.Unlock()");
    CLogger::WriteInfo(L"CSocketManager::CreateSocket() end.");
    if (!task.succeeded) WSASetLastError(task.error);
    return task.socket;
}

void CSocketManager::DeleteSocket(SOCKET socket) noexcept {
    Task task = {.code = TaskCode::Delete, .socket = socket};
    const ScopedLock lock(m_taskLock);
    RunTask(task);
}

bool CSocketManager::RunTask(Task& task) noexcept {
    CLogger::WriteInfo(L"CSocketManager::RunTask() called.");
    if (!m_thread) return false;

    m_task = &task;
    SetEvent(m_hTaskRequested.get());
    CLogger::WriteInfo(L"CSocketManager::RunTask() ::SetEvent() end.");
    Await(m_hTaskFinished);
    CLogger::WriteInfo(L"CSocketManager::RunTask() ::WaitForSingleObject() signaled.");
    m_task = nullptr;
    CLogger::WriteInfo(L"CSocketManager::RunTask() end.");
    return task.succeeded;
}

unsigned CSocketManager::ThreadProc(void*) noexcept {
    CLogger::WriteDebug(L"CSocketManager::ThreadProc() called.");
    const WinsockScope winsock;
    if (!winsock) CLogger::WriteError(L"CSocketManager::ThreadProc() ::WSAStartup() failed.");

    m_bThreadInit = static_cast<bool>(winsock);
    SetEvent(m_initEvent.get());
    CLogger::WriteDebug(L"CSocketManager::ThreadProc() ::SetEvent(CSocketManager::m_initEvent); called.");
    if (!winsock) {
        CLogger::WriteError(L"CSocketManager::ThreadProc() m_bThreadInit == FALSE");
        return 0;
    }
    CLogger::WriteDebug(L"CSocketManager::ThreadProc() m_bThreadInit == TRUE.");
    ServeTasks();
    return 0;
}

void CSocketManager::ServeTasks() noexcept {
    for (TaskCode code = TaskCode::None; code != TaskCode::Quit;) {
        Await(m_hTaskRequested);
        Task& task = *m_task;
        code = task.code;
        switch (code) {
            case TaskCode::Create: task.succeeded = OnCreateTask(task); break;
            case TaskCode::Delete: task.succeeded = OnDeleteTask(task.socket); break;
            case TaskCode::None:
            case TaskCode::Quit: task.succeeded = true; break;
        }
        SetEvent(m_hTaskFinished.get());
    }
}

bool CSocketManager::OnCreateTask(Task& task) noexcept {
    CLogger::WriteInfo(L"CSocketManager::OnCreateTask() called.");
    task.socket = WSASocketW(task.family, task.type, task.protocol, task.protocolInfo, task.group, task.flags);
    task.error = task.socket == INVALID_SOCKET ? WSAGetLastError() : 0;
    CLogger::WriteInfo(L"CSocketManager::OnCreateTask() end.");
    return task.socket != INVALID_SOCKET;
}

bool CSocketManager::OnDeleteTask(SOCKET socket) noexcept {
    CLogger::WriteInfo(L"CSocketManager::OnDeleteTask() called.");
    if (socket == ManagedSocketTraits::None()) {
        CLogger::WriteInfo(L"CSocketManager::OnDeleteTask() sock==NULL. end.");
        return false;
    }
    closesocket(socket);
    CLogger::WriteInfo(L"CSocketManager::OnDeleteTask() end.");
    return true;
}

}  // namespace zorsc::netcore
