#include "sim/usb/usb_printer.h"

#include <winioctl.h>

#include <ntddpar.h>
#include <usbprint.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "base/last_error.h"

namespace sim {
namespace {

// The driver's NTSTATUS values.
constexpr ULONG_PTR kSucceeded = 0;
constexpr ULONG_PTR kInvalidRequest = 0xC0000010;
constexpr ULONG_PTR kNotConnected = 0xC000009D;

}  // namespace

// Makes a change, and then does all that the printer can do after it.
template <typename Change>
void UsbPrinter::Update(Change change) {
    const zorsc::KeepLastError keep;
    const std::lock_guard lock(m_mutex);
    change();
    TakeDuePackets();
    TakeCommands();
    ServeRead();
    ServeControl();
}

UsbPrinter::UsbPrinter(Printer& printer, DWORD portNumber, const std::string& serialNumber)
    : m_printer(printer), m_interface(portNumber, serialNumber) {
    HookHandles();
    HookRequests();
}

void UsbPrinter::HookHandles() {
    m_hooks.push_back(SIM_WRAP(CreateFileA, [this](auto next, const char* path, auto... rest) {
        if (!path || path != m_interface.Path()) return next(path, rest...);

        // Only a listening pipe can be opened, which also keeps the device from being opened twice.
        const std::lock_guard lock(m_mutex);
        if (m_interface.IsPresent() && !IsOpen()) m_pipe.Listen(m_interface.Path());
        const HANDLE hostEnd = next(path, rest...);
        if (hostEnd != INVALID_HANDLE_VALUE) {
            m_hostEnd = hostEnd;
            m_connected = true;
        }
        return hostEnd;
    }));
    m_hooks.push_back(SIM_WRAP(CloseHandle, [this](auto next, HANDLE handle) {
        if (!IsHostEnd(handle)) return next(handle);

        // Bytes that came too late for a cancelled read have not left the printer.
        const std::lock_guard lock(m_mutex);
        if (std::string unread = UsbPipe::Unread(handle); m_connected && !unread.empty()) {
            if (m_delivered > 0) m_answers.front().erase(0, std::exchange(m_delivered, 0));
            m_answers.push_front(std::move(unread));
        }
        m_hostEnd = INVALID_HANDLE_VALUE;
        m_connected = false;
        m_pendingReadSize = 0;
        m_pendingControl.reset();
        m_pipe.Break();
        return next(handle);
    }));
}

void UsbPrinter::HookRequests() {
    m_hooks.push_back(SIM_WRAP(WriteFile, [this](auto next, HANDLE file, auto... rest) {
        const BOOL done = next(file, rest...);
        if (IsHostEnd(file)) Update([] {});
        return done;
    }));
    m_hooks.push_back(SIM_WRAP(ReadFile, [this](auto next, HANDLE file, void* buffer, DWORD size, auto... rest) {
        if (!IsHostEnd(file)) return next(file, buffer, size, rest...);

        const std::lock_guard lock(m_mutex);
        const BOOL done = next(file, buffer, size, rest...);
        const bool pending = !done && GetLastError() == ERROR_IO_PENDING;
        Update([&] { m_pendingReadSize = pending ? size : 0; });
        return done;
    }));
    m_hooks.push_back(SIM_WRAP(DeviceIoControl, [this](auto next, HANDLE file, DWORD code, void* input, DWORD inputSize,
                                                       void* output, DWORD size, DWORD* count, OVERLAPPED* overlapped) {
        if (!IsHostEnd(file)) return next(file, code, input, inputSize, output, size, count, overlapped);

        overlapped->Internal = STATUS_PENDING;
        ResetEvent(overlapped->hEvent);
        Update([&] {
            const ControlRequest request = {code, std::string(std::string_view(static_cast<char*>(input), inputSize))};
            m_controlRequests.push_back(request);
            m_pendingControl = {request, {static_cast<char*>(output), size}, overlapped};
        });
        return Fail(ERROR_IO_PENDING);
    }));
}

void UsbPrinter::TakeCommands() {
    constexpr std::string_view kCommandEnd = "</cmd>";

    if (m_stalled || !m_connected) return;
    const std::string written = m_pipe.Receive();
    if (written.empty()) return;

    m_unfinished += written;
    for (size_t end; (end = m_unfinished.find(kCommandEnd)) != std::string::npos;) {
        const std::string command = m_unfinished.substr(0, end + kCommandEnd.size());
        m_unfinished.erase(0, command.size());
        std::string answer = m_printer.Receive(command);
        if (!answer.empty() && m_connected) m_answers.push_back(std::move(answer));
    }
}

void UsbPrinter::ServeRead() {
    if (m_pendingReadSize == 0 || m_holding || !m_connected) return;
    if (m_answers.empty() && m_reportsStatus) {
        std::string status = m_printer.ReportStatus();
        if (!status.empty() && m_connected) m_answers.push_back(std::move(status));
    }
    if (m_answers.empty()) return;

    const std::string_view answer = m_answers.front();
    m_delivered += m_pipe.Send(answer.substr(m_delivered, std::exchange(m_pendingReadSize, 0)));
    if (m_delivered < answer.size()) return;
    m_answers.pop_front();
    m_delivered = 0;
}

void UsbPrinter::ServeControl() {
    if (!m_pendingControl || (m_holding && m_connected)) return;
    const auto [request, output, overlapped] = *std::exchange(m_pendingControl, std::nullopt);

    const auto answer = m_connected ? CarryOut(request) : std::nullopt;
    const HANDLE event = overlapped->hEvent;
    overlapped->InternalHigh = answer ? answer->copy(output.data(), output.size()) : 0;
    overlapped->Internal = answer ? kSucceeded : m_connected ? kInvalidRequest : kNotConnected;
    SetEvent(event);
}

std::optional<std::string> UsbPrinter::CarryOut(const ControlRequest& request) {
    switch (request.code) {
        case IOCTL_PAR_QUERY_DEVICE_ID: return m_printer.DeviceId();
        case IOCTL_USBPRINT_GET_LPT_STATUS: return std::string(1, kLptStatus);
        case IOCTL_USBPRINT_VENDOR_GET_COMMAND: return std::string(kVendorAnswer);
        case IOCTL_USBPRINT_VENDOR_SET_COMMAND: return std::string();
        case IOCTL_USBPRINT_SOFT_RESET: EmptyBuffers(); return std::string();
        default: return std::nullopt;
    }
}

void UsbPrinter::EmptyBuffers() {
    m_unfinished.clear();
    m_answers.clear();
    m_delivered = 0;
}

void UsbPrinter::ReportStatusUnasked(bool report) {
    Update([&] { m_reportsStatus = report; });
}

void UsbPrinter::StallWrites(bool stall) {
    Update([&] { m_stalled = stall; });
}

void UsbPrinter::HoldAnswers(bool hold) {
    Update([&] { m_holding = hold; });
}

void UsbPrinter::Send(std::string packet) {
    if (!packet.empty()) Update([&] { m_answers.push_back(std::move(packet)); });
}

void UsbPrinter::SkipWaits(Clock& clock) {
    Update([&] { m_clock = &clock; });
    m_hooks.push_back(SIM_WRAP(WaitForSingleObject, [this](auto next, HANDLE object, DWORD milliseconds) {
        if (milliseconds == INFINITE) return next(object, milliseconds);
        return WaitOnClock(milliseconds, [&](DWORD slice) { return next(object, slice); });
    }));
}

void UsbPrinter::SendAt(ULONGLONG dueMs, std::string packet) {
    Update([&] { m_scheduled.emplace(dueMs, std::move(packet)); });
}

// Time flies only during a stall, up to the next packet that is due, so that a busy machine cannot make a wait for
// what has been served time out.
DWORD UsbPrinter::WaitOnClock(DWORD milliseconds, const std::function<DWORD(DWORD)>& wait) {
    if (const DWORD result = wait(0); result != WAIT_TIMEOUT || !IsStalling()) {
        return result == WAIT_TIMEOUT ? wait(milliseconds) : result;
    }
    std::optional<ULONGLONG> due;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_scheduled.empty()) due = m_scheduled.begin()->first;
    }
    const ULONGLONG now = m_clock->Skipped();
    if (!due || *due > now + milliseconds) {
        m_clock->Advance(milliseconds);
        return wait(0);
    }
    const auto leap = static_cast<DWORD>(std::max(*due, now) - now);
    m_clock->Advance(leap);
    Update([] {});
    return WaitOnClock(milliseconds - leap, wait);
}

// What has not been served is not on its way: a read that found nothing to take, or a write that is not taken.
bool UsbPrinter::IsStalling() const {
    const std::lock_guard lock(m_mutex);
    return m_connected && (m_pendingReadSize != 0 || m_stalled);
}

void UsbPrinter::TakeDuePackets() {
    if (!m_clock) return;
    const ULONGLONG now = m_clock->Skipped();
    for (auto due = m_scheduled.begin(); due != m_scheduled.end() && due->first <= now; due = m_scheduled.erase(due)) {
        m_answers.push_back(std::move(due->second));
    }
}

void UsbPrinter::Unplug() {
    Update([&] {
        m_interface.SetPresent(false);
        m_connected = false;
        m_pipe.Break();
        EmptyBuffers();
    });
}

void UsbPrinter::PlugIn() {
    m_interface.SetPresent(true);
}

std::string UsbPrinter::UnfinishedCommand() const {
    const std::lock_guard lock(m_mutex);
    return m_unfinished;
}

std::vector<ControlRequest> UsbPrinter::ControlRequests() const {
    const std::lock_guard lock(m_mutex);
    return m_controlRequests;
}

}  // namespace sim
