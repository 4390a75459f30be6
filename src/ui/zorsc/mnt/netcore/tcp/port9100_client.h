#pragma once

#include "netcore/tcp/tcp_core.h"

namespace zorsc::netcore {

// The connection for raw data, on which nothing is ever received.
class CPort9100Client final : public CTcpCore {
public:
    ~CPort9100Client() override { Finalize(); }

    void Finalize() noexcept { FinalizeAs(L"CPort9100Client"); }
};

}  // namespace zorsc::netcore
