#include "sc/transport/lm_wrapper.h"

#include <string>

#include "base/printer.h"
#include "base/text.h"
#include "sc/spooler/bidi_request.h"
#include "sc/spooler/printer_facts.h"

namespace zorsc::sc {
namespace {

std::string MakeRequestBlob(std::string_view command) {
    const struct {
        uint32_t size;
        uint32_t zeros[2];
    } header = {static_cast<uint32_t>(command.size()), {}};
    return std::string(reinterpret_cast<const char*>(&header), sizeof header).append(command);
}

}  // namespace

SCResultCode SCLmWrapper::Open(HANDLE printer) {
    if (!printer) return SC_ERR_FAILED;
    m_printer = printer;

    const auto info = ThrowIfExhausted(ReadPrinterInfo<PRINTER_INFO_2W>(printer));
    m_bidi = info && (info->Attributes & PRINTER_ATTRIBUTE_ENABLE_BIDI);
    m_offline = info && IsOffline(*info);
    m_paused = info && (info->Status & PRINTER_STATUS_PAUSED);
    return IsXpsPassthroughDriver2(printer, &m_xpsPassthrough) ? SC_OK : SC_ERR_FAILED;
}

SCResultCode SCLmWrapper::Close() {
    m_printer = nullptr;
    return SC_OK;
}

SCResultCode SCLmWrapper::Read(const wchar_t* command, bool /*append*/) {
    if (!m_bidi || m_offline || m_paused) return SC_ERR_UNREACHABLE;

    HeapPtr<char> utf8;
    if (WideToUtf8(utf8.put(), command, kTerminated) == kFailed) return SC_ERR_FAILED;
    const std::string blob = MakeRequestBlob(utf8.get());
    if (!SendPrinterNamePreamble(m_printer)) return SC_ERR_FAILED;

    UniqueGlobal<BYTE> response;
    DWORD size = 0;
    SetLastError(ERROR_SUCCESS);
    if (!BidiGetRequest(m_printer, nullptr, L"\\Printer.Orvia.QV.Info.SendRecvOdra:Value", BIDI_ACTION_GET,
                        static_cast<DWORD>(blob.size()), blob.data(), &size, response.put(), nullptr)) {
        // The spooler's call cannot be cut short; one that failed only after the deadline ends the command in time.
        if (m_deadline.HasPassed()) return SC_ERR_TIMEOUT;
        return GetLastError() == ERROR_FILE_TOO_LARGE ? SC_ERR_EXCHANGE : SC_ERR_FAILED;
    }
    // A whole answer is taken, however long the spooler took to hand it over.
    return Store({response.get(), size});
}

}  // namespace zorsc::sc
