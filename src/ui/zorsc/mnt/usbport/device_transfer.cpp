#include "usbport/device_transfer.h"

#include "usbport/device.h"
#include "usbport/device_request.h"

namespace zorsc::usbport {
namespace {

BOOL AwaitWrite(UsbPortContext& context, DWORD& written, DWORD timeout) noexcept {
    const DWORD wait = WaitForSingleObject(context.writeEvent.get(), timeout);
    if (wait == WAIT_TIMEOUT) return context.Fail(UsbPortError::WriteTimeout);
    if (wait != WAIT_OBJECT_0) {
        UsbPort_CloseDevice(context);
        return context.Fail(UsbPortError::IoFailure);
    }

    // The event is also signalled for a write that failed or was cancelled.
    context.writePending = false;
    DWORD count = 0;
    if (!GetOverlappedResult(context.device.get(), &context.writeOverlapped, &count, FALSE)) {
        return context.Fail(UsbPortError::IoFailure);
    }
    context.sleepBeforeClose = false;
    written = std::min(count, context.pendingSize);
    return TRUE;
}

BOOL StartWrite(UsbPortContext& context, std::span<const BYTE> data, DWORD& written, DWORD timeout) noexcept {
    context.writeBuffer = CopyBytesToGlobal(data);
    if (!context.writeBuffer) return context.Fail(UsbPortError::OutOfMemory);
    context.pendingSize = static_cast<DWORD>(data.size());
    context.writeOverlapped.hEvent = context.writeEvent.get();

    DWORD count = 0;
    if (WriteFile(context.device.get(), context.writeBuffer.get(), context.pendingSize, &count,
                  &context.writeOverlapped)) {
        written = std::min(count, context.pendingSize);
        return TRUE;
    }
    if (GetLastError() != ERROR_IO_PENDING) return context.Fail(UsbPortError::IoFailure);

    context.writePending = true;
    return AwaitWrite(context, written, timeout);
}

}  // namespace

BOOL UsbPort_ReadDevice(UsbPortContext& context, void* buffer, DWORD size, DWORD* read, DWORD timeout) noexcept {
    if (!buffer || !read) return context.Fail(UsbPortError::General);
    if (timeout == kDefaultTimeout) timeout = kDefaultReadTimeoutMs;

    const auto start = [&](HANDLE device, DWORD* count, OVERLAPPED* overlapped) {
        return ReadFile(device, buffer, size, count, overlapped);
    };
    return RunRequest(context, timeout, size, *read, UsbPortError::IoFailure, start);
}

BOOL UsbPort_WriteDevice(UsbPortContext& context, const void* data, DWORD size, DWORD* written,
                         DWORD timeout) noexcept {
    if (!data || size == 0 || !written) return context.Fail(UsbPortError::General);
    if (timeout == kDefaultTimeout) timeout = kDefaultWriteTimeoutMs;
    *written = 0;

    return WithOpenDevice(context, [&] {
        if (context.writePending) return AwaitWrite(context, *written, timeout);
        const std::span bytes(static_cast<const BYTE*>(data), std::min(size, kMaxWriteSize));
        return StartWrite(context, bytes, *written, timeout);
    });
}

}  // namespace zorsc::usbport
