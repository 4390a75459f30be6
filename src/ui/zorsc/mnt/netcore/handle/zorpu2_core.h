#pragma once

#include "netcore/handle/threading_wrapper.h"

namespace zorsc::netcore {

// The registry of open handles. It is deleted only when it lists none.
class CZorpu2Core {
public:
    // A new session with its running thread; null, with nothing left behind, on failure.
    CZorpu2ObjectThreadingWrapper* CreateObject() noexcept;

    // For a handle that is listed. Waits for its running task.
    void DeleteObject(CZorpu2ObjectThreadingWrapper* handle) noexcept;

    bool IsValidHandle(CZorpu2ObjectThreadingWrapper* handle) const noexcept;
    size_t GetCount() const noexcept;

private:
    CSimpleList<CZorpu2ObjectThreadingWrapper*> m_handles;
    mutable CCriticalSectionLock m_lock;
};

}  // namespace zorsc::netcore
