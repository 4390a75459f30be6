#pragma once

#include <memory>

#include "cmdmng/cmdmng.h"
#include "cmdmng/portcontroller.h"
#include "cmdmng/responsecontainer.h"

namespace zorsc::cmdmng {

class CCommandManager final : public ICommandManager {
public:
    BOOL Initialize(const wchar_t* printerName) override;
    IRequestContainer* CreateRequestContainer() override;
    BOOL SendDeviceQuery(IRequestContainer* request, IResponseContainer** response) override;
    void Release() override { delete this; }

private:
    BOOL Initialize(const wchar_t* printerName, ProtocolType type);
    BOOL Query(IRequestContainer* request, IResponseContainer** response);
    BOOL Exchange(CRequestContainer& request, CResponseContainer& response);
    bool IsWorthAsking() const;

    std::unique_ptr<CPrinterInfoHolder> m_holder;
    std::unique_ptr<IPortController> m_controller;  // Refers to the holder, and so goes first.
};

}  // namespace zorsc::cmdmng
