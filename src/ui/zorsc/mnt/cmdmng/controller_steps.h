#pragma once

// The first steps that the USB and bidi controllers share, logged under the name of the operation that takes them.

#include <windows.h>

#include <optional>
#include <span>

#include "base/global_memory.h"
#include "cmdmng/cmutillib/log.h"
#include "cmdmng/cmutillib/text.h"
#include "cmdmng/odracontroller.h"
#include "cmdmng/printerinfoholder.h"

namespace zorsc::cmdmng {

// A copy of the holder's printer name for the controller to keep; null when there is none.
inline GlobalPtr<wchar_t> CopyPrinterName(const Log& log, CPrinterInfoHolder* holder) noexcept {
    if (!holder) {
        log("Invalid args. PrinterInfoHolder: %p", holder);
        return nullptr;
    }
    GlobalPtr<wchar_t> name(CmUtil_AllocCopyStringW(holder->GetPrinterName()));
    if (!name) log("Failed to allocate memory for PrinterName: %p", name.get());
    return name;
}

// The packet type of a request, logged with its size; none for a request that is empty or no ODRA packet.
inline std::optional<PacketType> ClassifyRequest(const Log& log, std::span<const BYTE> input) noexcept {
    const auto type = input.empty() ? std::nullopt : Classify(input);
    if (type) log("ODRA request packet type: %d size: %d", *type, static_cast<DWORD>(input.size()));
    return type;
}

}  // namespace zorsc::cmdmng
