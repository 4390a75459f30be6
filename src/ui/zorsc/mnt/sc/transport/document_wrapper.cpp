#include "sc/transport/document_wrapper.h"

#include <winspool.h>

namespace zorsc::sc {

SCResultCode SCDocumentWrapper::Initialize(const wchar_t* documentName) {
    const bool named =
        DupStringW(m_documentName.put(), documentName && *documentName ? documentName : L"Maintenance") != kFailed;
    return named && AllocBuffer() ? SC_OK : SC_ERR_FAILED;
}

SCResultCode SCDocumentWrapper::StartDoc() {
    constexpr DWORD kInfoLevel = 1;

    if (!m_printer) return SC_ERR_FAILED;
    DOC_INFO_1W info = {m_documentName.get(), nullptr, const_cast<wchar_t*>(m_xpsPassthrough ? L"XPS_PASS" : L"RAW")};
    m_spoolJobId = StartDocPrinterW(m_printer, kInfoLevel, reinterpret_cast<BYTE*>(&info));
    return m_spoolJobId != 0 ? SC_OK : SC_ERR_FAILED;
}

SCResultCode SCDocumentWrapper::EndDoc() {
    return !m_printer || EndDocPrinter(m_printer) ? SC_OK : SC_ERR_FAILED;
}

SCResultCode SCDocumentWrapper::Write(const char* bytes, uint32_t count) {
    const auto write = [&](const char* rest, DWORD size, DWORD* written) {
        return WritePrinter(m_printer, const_cast<char*>(rest), size, written);
    };
    return m_printer && WriteAll(std::span(bytes, count), write) ? SC_OK : SC_ERR_FAILED;
}

}  // namespace zorsc::sc
