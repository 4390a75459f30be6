#pragma once

#include <windows.h>

#include <rpc.h>

#include <new>
#include <string>

#include "base/text.h"

namespace zorsc::wsprint {

// A name that nothing else has, for a message or its sender. Throws std::bad_alloc.
inline std::wstring NewUuidUrn() {
    UUID id;
    const RPC_STATUS status = UuidCreate(&id);
    // Nothing but a lack of resources makes it fail.
    if (status != RPC_S_OK && status != RPC_S_UUID_LOCAL_ONLY) throw std::bad_alloc();

    const auto& [a, b, c, d, e, f, g, h] = id.Data4;
    return FormatText(L"urn:uuid:%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", id.Data1, id.Data2, id.Data3, a, b,
                      c, d, e, f, g, h);
}

}  // namespace zorsc::wsprint
