#pragma once

#include <windows.h>

#include <algorithm>

#include "usbport/device.h"

namespace zorsc::usbport {

// Carries one overlapped request from its start to its end, so that the driver is done with every buffer on return.
// `start(device, &count, &overlapped)` is the system call; `count` receives the bytes moved, which are at most `room`.
// A failure gives `onCrcError` when the device reports one, and otherwise IoFailure.
template <typename Start>
BOOL RunRequest(UsbPortContext& context, DWORD timeout, DWORD room, DWORD& count, UsbPortError onCrcError,
                Start&& start) noexcept {
    count = 0;
    return WithOpenDevice(context, [&] {
        const UniqueHandle event = CreateManualResetEvent();
        if (!event) return context.Fail(UsbPortError::General);

        const HANDLE device = context.device.get();
        OVERLAPPED overlapped = {};
        overlapped.hEvent = event.get();
        DWORD moved = 0;
        BOOL completed = start(device, &moved, &overlapped);
        if (!completed && GetLastError() == ERROR_IO_PENDING) {
            if (WaitForSingleObject(event.get(), timeout) != WAIT_OBJECT_0) context.system->cancelIo(device);
            // The request may have completed before the cancellation reached it; then its bytes count.
            completed = GetOverlappedResult(device, &overlapped, &moved, TRUE);
        }
        if (!completed) return context.Fail(GetLastError() == ERROR_CRC ? onCrcError : UsbPortError::IoFailure);

        count = std::min(moved, room);
        return TRUE;
    });
}

}  // namespace zorsc::usbport
