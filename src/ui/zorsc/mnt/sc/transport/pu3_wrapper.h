#pragma once

#include "sc/transport/session_wrapper.h"

namespace zorsc::sc {

// KEMT over USB, through zorzqu3.dll.
class SCPu3Wrapper final : public SCSessionWrapper {
public:
    SCPu3Wrapper() : SCSessionWrapper(kLastChannel) {}

    SCResultCode MapError(int32_t error) const override;
    SCResultCode SetTimeout(int32_t kind, uint32_t value) override;

    bool LoadModule(const wchar_t* modulePath) override;

private:
    static constexpr int32_t kLastChannel = 7;

    SCResultCode Configure(HANDLE printer) override { return SetPrinterName(printer); }

    SetText* m_setPortName = nullptr;
};

}  // namespace zorsc::sc
