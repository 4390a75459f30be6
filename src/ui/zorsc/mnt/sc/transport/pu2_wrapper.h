#pragma once

#include "sc/text/heap_string.h"
#include "sc/transport/session_wrapper.h"

namespace zorsc::sc {

// KEMT over HTTP, through zorzqu2.dll.
class SCPu2Wrapper final : public SCSessionWrapper {
public:
    SCPu2Wrapper() : SCSessionWrapper(kLastChannel) {}

    SCResultCode MapError(int32_t error) const override;
    SCResultCode MapWriteError(int32_t error) const override;

    // For the next Open. With none, the library finds the printer by its name.
    SCResultCode SetAddress(const wchar_t* address) override;
    SCResultCode SetTimeout(int32_t kind, uint32_t seconds) override;

    bool LoadModule(const wchar_t* modulePath) override;

private:
    static constexpr int32_t kLastChannel = 6;

    SCResultCode Configure(HANDLE printer) override;

    int32_t (*m_setInterface)(void* session, int32_t type) = nullptr;
    SetText* m_setAddress = nullptr;
    HeapPtr<wchar_t> m_address;
};

}  // namespace zorsc::sc
