#pragma once

#include "base/winsock.h"

#include "base/handle.h"
#include "netcore/util/critical_section_lock.h"

namespace zorsc::netcore {

// The process's one socket thread. It holds the socket library open, and creates and closes every socket, one request
// at a time. The sockets are used on their owners' threads.
class CSocketManager {
public:
    // False when it runs already, or cannot start.
    static bool InitializeSocketManager() noexcept;
    static void FinalizeSocketManager() noexcept;

    // As WSASocketW, the calling thread's last error included. Both do nothing while the thread is not running.
    static SOCKET CreateSocket(int family, int type, int protocol, WSAPROTOCOL_INFOW* protocolInfo, GROUP group,
                               DWORD flags) noexcept;
    static void DeleteSocket(SOCKET socket) noexcept;

private:
    enum class TaskCode { None = 0, Create = 1, Delete = 2, Quit = 0x7FFFFFFF };

    struct Task {
        TaskCode code = TaskCode::None;
        int family = 0;
        int type = 0;
        int protocol = 0;
        WSAPROTOCOL_INFOW* protocolInfo = nullptr;
        GROUP group = 0;
        DWORD flags = 0;
        SOCKET socket = INVALID_SOCKET;  // The one that was created, or is to be closed.
        int error = WSANOTINITIALISED;
        bool succeeded = false;
    };

    static bool StartThread() noexcept;
    static void ReleaseThread() noexcept;
    static bool RunTask(Task& task) noexcept;

    static unsigned ThreadProc(void*) noexcept;
    static void ServeTasks() noexcept;
    static bool OnCreateTask(Task& task) noexcept;
    static bool OnDeleteTask(SOCKET socket) noexcept;

    static inline CCriticalSectionLock m_taskLock;
    static inline UniqueHandle m_thread;
    static inline UniqueHandle m_initEvent;
    static inline UniqueHandle m_hTaskRequested;
    static inline UniqueHandle m_hTaskFinished;
    static inline bool m_bThreadInit = false;
    static inline Task* m_task = nullptr;  // On the stack of the requester, who holds m_taskLock.
};

struct ManagedSocketTraits : NullIsNone<SOCKET> {
    static void Close(SOCKET socket) noexcept { CSocketManager::DeleteSocket(socket); }
};
using ManagedSocket = Unique<ManagedSocketTraits>;

}  // namespace zorsc::netcore
