#include "sim/hook.h"
#include "sim/portlibs/port_library.h"

namespace sim {

Pu1Library::Pu1Library(Printer& printer) : PortLibrary(L"zorzqu1.dll", printer) {
    open = [this](const wchar_t* printerName, DWORD flags) -> HANDLE {
        calls.push_back(L"Open " + std::wstring(printerName) + L" " + std::to_wstring(flags));
        ++openHandles;
        return this;
    };
    close = [this](HANDLE) {
        calls.emplace_back(L"Close");
        --openHandles;
        return TRUE;
    };
    inputPrime = [this](HANDLE) {
        calls.emplace_back(L"InputPrime");
        return TRUE;
    };
    deviceId = [this](HANDLE, char* buffer, DWORD size, DWORD* count) {
        *count = static_cast<DWORD>(m_printer.DeviceId().copy(buffer, size));
        return TRUE;
    };
    write = [this](HANDLE, const char* bytes, DWORD count, DWORD* written, DWORD timeoutMs) {
        calls.push_back(L"Write " + std::to_wstring(timeoutMs));
        Take({bytes, count});
        *written = count;
        return TRUE;
    };
    read = [this](HANDLE, char* buffer, DWORD size, DWORD* count, DWORD) {
        if (!Waiting() && reportsStatus) Offer(m_printer.ReportStatus());
        if (losesWhatDoesNotFit && Waiting() > size) {
            *count = static_cast<DWORD>(Waiting());
            Offer({});
            return Fail(ERROR_INSUFFICIENT_BUFFER);
        }
        *count = Deliver(buffer, size);
        return TRUE;
    };
}

}  // namespace sim
