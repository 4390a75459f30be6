#pragma once

#include <windows.h>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sim/clock.h"
#include "sim/hook.h"
#include "sim/printer.h"
#include "sim/recursive_mutex.h"
#include "sim/usb/usb_bus.h"
#include "sim/usb/usb_pipe.h"

namespace sim {

struct ControlRequest {
    DWORD code = 0;
    std::string input = {};

    bool operator==(const ControlRequest&) const = default;
};

// A printer on the port USBnnn. Each whole command that is written goes to the model, and its answer waits for the
// reads that follow, however often the device is closed in between. A read takes from one answer only.
//
// The device is a named pipe, so pending requests, time-outs and cancellation are real. It has no thread: it moves on
// inside the library's calls and inside the operations below, which may be called from any thread.
class UsbPrinter {
public:
    static constexpr char kLptStatus = 0x18;  // Selected, and no error.
    static constexpr std::string_view kVendorAnswer = "QV";

    UsbPrinter(Printer& printer, DWORD portNumber, const std::string& serialNumber = "qv100a7f3");

    // Whether a read that finds no answer waiting gets the print status. At first it does.
    void ReportStatusUnasked(bool report);

    // While set, writes stay pending.
    void StallWrites(bool stall);

    // While set, reads and control requests stay pending.
    void HoldAnswers(bool hold);

    // Puts a packet behind the answers that are waiting.
    void Send(std::string packet);

    // From now on, while the printer keeps the library waiting, the wait passes on the clock instead of in real time:
    // having no thread, it does nothing in the meantime but send what is due. The clock must outlive the printer.
    void SkipWaits(Clock& clock);

    // Puts a packet behind the answers once the clock's skipped time has reached `dueMs`. Needs SkipWaits.
    void SendAt(ULONGLONG dueMs, std::string packet);

    // Fails what is pending, and loses what was on its way in either direction.
    void Unplug();
    void PlugIn();

    // What has been written since the last whole command.
    std::string UnfinishedCommand() const;
    std::vector<ControlRequest> ControlRequests() const;

    bool IsOpen() const { return m_hostEnd != INVALID_HANDLE_VALUE; }
    const UsbInterface& Interface() const { return m_interface; }

private:
    struct PendingControl {
        ControlRequest request;
        std::span<char> output;
        OVERLAPPED* overlapped;
    };

    void HookHandles();
    void HookRequests();
    bool IsHostEnd(HANDLE handle) const { return IsOpen() && handle == m_hostEnd; }
    bool IsStalling() const;
    DWORD WaitOnClock(DWORD milliseconds, const std::function<DWORD(DWORD)>& wait);
    void TakeDuePackets();

    template <typename Change>
    void Update(Change change);
    void TakeCommands();
    void ServeRead();
    void ServeControl();
    std::optional<std::string> CarryOut(const ControlRequest& request);
    void EmptyBuffers();

    Printer& m_printer;
    UsbInterface m_interface;
    mutable RecursiveMutex m_mutex;
    UsbPipe m_pipe;
    std::atomic<HANDLE> m_hostEnd = INVALID_HANDLE_VALUE;
    bool m_connected = false;  // The host's end is open, and has not been unplugged since.
    bool m_reportsStatus = true;
    bool m_stalled = false;
    bool m_holding = false;
    DWORD m_pendingReadSize = 0;
    std::optional<PendingControl> m_pendingControl;
    std::string m_unfinished;
    std::deque<std::string> m_answers;
    Clock* m_clock = nullptr;
    std::multimap<ULONGLONG, std::string> m_scheduled;  // By the time that they are due.
    size_t m_delivered = 0;                             // Of the first answer.
    std::vector<ControlRequest> m_controlRequests;
    Hooks m_hooks;
};

}  // namespace sim
