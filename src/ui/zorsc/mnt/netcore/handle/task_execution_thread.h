#pragma once

#include <atomic>
#include <cstdint>

#include "base/handle.h"
#include "netcore/util/critical_section_lock.h"
#include "netcore/util/simple_list.h"
#include "netcore/util/wide_string.h"

namespace zorsc::netcore {

struct TaskRecord {
    void (*run)(void*) noexcept = nullptr;
    void (*done)(void*) noexcept = nullptr;  // Called after `run`; may be null.
    void* runArgument = nullptr;
    void* doneArgument = nullptr;
};

// A thread that runs tasks one at a time, in the order in which they were posted.
class CTaskExecutionThread {
public:
    CTaskExecutionThread() noexcept = default;
    ~CTaskExecutionThread() { Finalize(); }

    // False when it has been started before, or cannot start.
    bool Initialize(const CWideString& name);

    // False, with nothing queued, once it is finalised.
    bool PostTask(const TaskRecord& task);

    // Waits for the running task. Those still queued are dropped, and their `done` is not called.
    void Finalize() noexcept;

    // For an object from `new`: as Finalize, but it returns at once and the thread deletes the object as it leaves.
    void DetachAndDelete() noexcept;

    // Returns when the running task has finished; no other starts until Resume. False when there is no thread.
    bool Suspend() noexcept;
    bool Resume() noexcept;
    bool IsSuspended(bool& suspended) const noexcept;

    size_t GetTaskCount() const noexcept;
    bool GetThreadName(CWideString& name) const;

private:
    static unsigned ThreadProc(void* self) noexcept;
    void RunTasks() noexcept;
    std::optional<TaskRecord> TakeTask() noexcept;
    void AskToStop() noexcept;
    void OpenGate() noexcept;
    bool AwaitSuspension() noexcept;

    mutable CCriticalSectionLock m_lock;  // For the next three.
    CSimpleList<TaskRecord> m_tasks;
    bool m_finalized = false;
    bool m_selfDelete = false;

    CWideString m_name;
    UniqueHandle m_taskEvent;
    UniqueHandle m_resumeEvent;
    UniqueHandle m_thread;
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_gateClosed = false;  // Spares every task a wait on the open gate.
    std::atomic<bool> m_atGate = false;
};

}  // namespace zorsc::netcore
