#include "netcore/handle/task_execution_thread.h"

#include <memory>

#include "netcore/log/logger.h"
#include "netcore/util/thread.h"

namespace zorsc::netcore {

bool CTaskExecutionThread::Initialize(const CWideString& name) {
    const auto fail = [](const auto&... line) {
        CLogger::WriteError(line...);
        return false;
    };
    if (m_taskEvent || m_finalized) {
        return fail(L"CTaskExecutionThread::Initialize() Failed. Already initialized. working thread name = %s",
                    m_name);
    }
    m_name = name;

    UniqueHandle resumeEvent = CreateManualResetEvent(true);
    if (!resumeEvent) {
        return fail(L"CTaskExecutionThread::Initialize() Failed. Failed to create suspendHandle. threadName = %s",
                    name);
    }
    m_taskEvent = CreateAutoResetEvent();
    if (!m_taskEvent) {
        return fail(L"CTaskExecutionThread::Initialize() Failed. Failed to create taskEvent. threadName = %s", name);
    }

    m_thread = CreateSuspendedThread(ThreadProc, this);
    if (m_thread && BeginThread(m_thread) == MAXDWORD) {
        fail(L"CTaskExecutionThread::Initialize() Failed. Failed to ResumeThread(). LastError= %ld, threadName = %s",
             GetLastError, name);
    }
    if (!m_thread) {
        m_taskEvent.reset();
        return false;
    }
    m_resumeEvent = std::move(resumeEvent);
    return true;
}

bool CTaskExecutionThread::PostTask(const TaskRecord& task) {
    const ScopedLock lock(m_lock);
    if (m_finalized) return false;
    m_tasks.AddTail(task);
    SetEvent(m_taskEvent.get());
    return true;
}

void CTaskExecutionThread::Finalize() noexcept {
    {
        const ScopedLock lock(m_lock);
        if (std::exchange(m_finalized, true)) return;
    }
    if (m_thread) {
        AskToStop();
        Await(m_thread);
    }
    m_thread.reset();
    m_taskEvent.reset();
    m_resumeEvent.reset();
    while (TakeTask()) continue;
}

void CTaskExecutionThread::DetachAndDelete() noexcept {
    // Without a thread it falls to the caller's, once the lock has been left.
    std::unique_ptr<CTaskExecutionThread> threadless;
    const ScopedLock lock(m_lock);
    if (std::exchange(m_finalized, true)) return;
    m_selfDelete = true;
    if (m_thread) {
        AskToStop();
    } else {
        threadless.reset(this);
    }
}

void CTaskExecutionThread::AskToStop() noexcept {
    m_stop = true;
    SetEvent(m_taskEvent.get());
    OpenGate();
}

unsigned CTaskExecutionThread::ThreadProc(void* self) noexcept {
    auto& thread = *static_cast<CTaskExecutionThread*>(self);
    thread.RunTasks();

    // The lock is free only when DetachAndDelete has done with the object.
    std::unique_ptr<CTaskExecutionThread> detached;
    const ScopedLock lock(thread.m_lock);
    if (thread.m_selfDelete) detached.reset(&thread);
    return 0;
}

// Whoever changes what this loop tests sets the task event afterwards, and only the wait resets it.
void CTaskExecutionThread::RunTasks() noexcept {
    while (!m_stop) {
        if (m_gateClosed) {
            m_atGate = true;
            Await(m_resumeEvent);
            m_atGate = false;
        } else if (const std::optional<TaskRecord> task = TakeTask()) {
            task->run(task->runArgument);
            if (task->done) task->done(task->doneArgument);
        } else {
            Await(m_taskEvent);
        }
    }
}

std::optional<TaskRecord> CTaskExecutionThread::TakeTask() noexcept {
    const ScopedLock lock(m_lock);
    return m_tasks.TakeHead();
}

bool CTaskExecutionThread::Suspend() noexcept {
    CLogger::WriteDebug(L"CTaskExecutionThread::Suspend() called. thread name= %s", m_name);
    const bool suspended = m_resumeEvent && AwaitSuspension();
    CLogger::WriteDebug(L"CTaskExecutionThread::Suspend() end. result=%s isSuspended=%s", suspended, suspended);
    return suspended;
}

bool CTaskExecutionThread::AwaitSuspension() noexcept {
    ResetEvent(m_resumeEvent.get());
    m_gateClosed = true;
    SetEvent(m_taskEvent.get());

    // A stop or a Resume on another thread ends the wait too.
    for (bool suspended = false; m_gateClosed && !m_stop && IsSuspended(suspended); SwitchToThread()) {
        if (suspended) return true;
    }
    CLogger::WriteError(L"CTaskExecutionThread::Suspend() failed. IsSuspended() failed.");
    return false;
}

bool CTaskExecutionThread::Resume() noexcept {
    CLogger::WriteDebug(L"CTaskExecutionThread::Resume() called. thread name= %s", m_name);
    OpenGate();
    CLogger::WriteDebug(L"CTaskExecutionThread::Resume() end.");
    return true;
}

void CTaskExecutionThread::OpenGate() noexcept {
    if (m_gateClosed.exchange(false)) SetEvent(m_resumeEvent.get());
}

bool CTaskExecutionThread::IsSuspended(bool& suspended) const noexcept {
    if (!m_resumeEvent) return false;
    suspended = m_gateClosed && m_atGate;
    return true;
}

size_t CTaskExecutionThread::GetTaskCount() const noexcept {
    const ScopedLock lock(m_lock);
    return m_finalized ? 0 : m_tasks.GetCount();
}

bool CTaskExecutionThread::GetThreadName(CWideString& name) const {
    name = m_name;
    return true;
}

}  // namespace zorsc::netcore
