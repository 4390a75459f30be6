#include "netcore/handle/zorpu2_core.h"

namespace zorsc::netcore {

CZorpu2ObjectThreadingWrapper* CZorpu2Core::CreateObject() noexcept {
    return Guarded(nullptr, [&]() -> CZorpu2ObjectThreadingWrapper* {
        auto object = std::make_unique<CZorpu2Object>();
        auto wrapper = std::make_unique<CZorpu2ObjectThreadingWrapper>();
        if (!wrapper->Initialize(object.get())) return nullptr;
        std::ignore = object.release();

        const ScopedLock lock(m_lock);
        m_handles.AddTail(wrapper.get());
        return wrapper.release();
    });
}

void CZorpu2Core::DeleteObject(CZorpu2ObjectThreadingWrapper* handle) noexcept {
    // Its thread is joined and its session deleted after the lock has been left.
    const std::unique_ptr<CZorpu2ObjectThreadingWrapper> wrapper(handle);
    const ScopedLock lock(m_lock);
    m_handles.Remove(handle);
}

bool CZorpu2Core::IsValidHandle(CZorpu2ObjectThreadingWrapper* handle) const noexcept {
    const ScopedLock lock(m_lock);
    return m_handles.Find(handle);
}

size_t CZorpu2Core::GetCount() const noexcept {
    const ScopedLock lock(m_lock);
    return m_handles.GetCount();
}

}  // namespace zorsc::netcore
