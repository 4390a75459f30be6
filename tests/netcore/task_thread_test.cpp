#include <gmock/gmock.h>

#include "netcore/handle/task_execution_thread.h"
#include "sim/heap_watch.h"
#include "sim/hook.h"

namespace zorsc::netcore {
namespace {

// Less than any idle wake-up that would hide a lost signal.
constexpr DWORD kSoon = 2500;

TaskRecord Signal(const UniqueHandle& event) {
    return {.run = [](void* handle) noexcept { SetEvent(handle); }, .runArgument = event.get()};
}

bool IsSet(const UniqueHandle& event, DWORD timeout = kSoon) {
    return WaitForSingleObject(event.get(), timeout) == WAIT_OBJECT_0;
}

TEST(TaskThread, HoldsTasksWhileSuspendedAndRunsThemInOrder) {
    static std::string trace;
    trace.clear();
    const auto note = [](void* letter) noexcept { trace += *static_cast<char*>(letter); };
    char letters[] = "abcd";
    const UniqueHandle finished = CreateManualResetEvent();

    CTaskExecutionThread thread;
    EXPECT_FALSE(thread.Suspend());
    ASSERT_TRUE(thread.Initialize(L"worker"));
    EXPECT_FALSE(thread.Initialize(L"again"));
    CWideString name;
    thread.GetThreadName(name);
    EXPECT_EQ(name.View(), L"worker");

    ASSERT_TRUE(thread.Suspend());
    thread.PostTask({note, note, &letters[0], &letters[1]});
    thread.PostTask({note, nullptr, &letters[2]});
    thread.PostTask(Signal(finished));
    EXPECT_FALSE(IsSet(finished, 30));
    EXPECT_EQ(thread.GetTaskCount(), 3u);
    thread.Resume();
    ASSERT_TRUE(IsSet(finished));

    ASSERT_TRUE(thread.Suspend());
    thread.PostTask({note, note, &letters[3], &letters[3]});
    thread.Finalize();
    EXPECT_FALSE(thread.PostTask({note, note, &letters[3], &letters[3]}));
    EXPECT_EQ(thread.GetTaskCount(), 0u);
    EXPECT_EQ(trace, "abc");
}

TEST(TaskThread, WakesForATaskPostedJustAfterItFoundNone) {
    const UniqueHandle ran = CreateManualResetEvent();
    CTaskExecutionThread thread;

    // The thread's first call on any event comes between its look at the queue and its wait.
    std::atomic<bool> posted = false;
    const auto postFirst = [&, tester = GetCurrentThreadId()](auto next, auto... arguments) {
        if (GetCurrentThreadId() != tester && !posted.exchange(true)) thread.PostTask(Signal(ran));
        return next(arguments...);
    };
    const sim::Hooks hooks = {SIM_WRAP(ResetEvent, postFirst), SIM_WRAP(WaitForSingleObject, postFirst)};
    ASSERT_TRUE(thread.Initialize(L"worker"));
    EXPECT_TRUE(IsSet(ran));
    thread.Finalize();
}

TEST(TaskThread, DeletesItselfWhenDetached) {
    UniqueHandle worker;
    const UniqueHandle ran = CreateManualResetEvent();
    const auto identify = [](void* handle) noexcept {
        static_cast<UniqueHandle*>(handle)->reset(OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId()));
    };

    const sim::HeapWatch heap;
    auto* thread = new CTaskExecutionThread;
    ASSERT_TRUE(thread->Initialize(L"a detached worker"));
    thread->PostTask({identify, Signal(ran).run, &worker, ran.get()});
    ASSERT_TRUE(IsSet(ran));
    thread->DetachAndDelete();
    ASSERT_TRUE(IsSet(worker));
    EXPECT_EQ(heap.LiveBlocks(), 0u);
}

}  // namespace
}  // namespace zorsc::netcore
