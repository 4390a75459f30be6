#pragma once

#include <windows.h>

#include <objbase.h>

#include "base/unique.h"

namespace zorsc {

template <typename Interface>
struct ComTraits : NullIsNone<Interface*> {
    static void Close(Interface* object) noexcept { object->Release(); }
};

// One reference to an object that goes with its Release.
template <typename Interface>
using ComPtr = Unique<ComTraits<Interface>>;

template <typename T>
struct TaskMemoryTraits : NullIsNone<T*> {
    static void Close(T* block) noexcept { CoTaskMemFree(block); }
};
template <typename T>
using TaskMemoryPtr = Unique<TaskMemoryTraits<T>>;

// One initialisation of COM on this thread; undone only when it succeeded.
class ComApartment {
public:
    explicit ComApartment(COINIT model) noexcept : m_result(CoInitializeEx(nullptr, model)) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        const KeepLastError keep;
        if (m_toUndo) CoUninitialize();
    }

    HRESULT Result() const noexcept { return m_result; }

    // Leaves COM initialised; gives whether the caller now has to undo that.
    [[nodiscard]] bool Keep() noexcept { return std::exchange(m_toUndo, false); }

private:
    HRESULT m_result;
    bool m_toUndo = SUCCEEDED(m_result);
};

template <typename Interface>
ComPtr<Interface> CreateInProcess(const CLSID& classId, const IID& interfaceId) noexcept {
    void* object = nullptr;
    if (FAILED(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, interfaceId, &object))) return {};
    return ComPtr<Interface>(static_cast<Interface*>(object));
}

}  // namespace zorsc
