#include "usbport/port_lock.h"

#include "base/scope_exit.h"
#include "usbport/device.h"
#include "usbport/port_mutex.h"
#include "usbport/port_names.h"
#include "usbport/shared_port_map.h"

namespace zorsc::usbport {
namespace {

struct ShareLockTraits : NullIsNone<HANDLE> {
    static void Close(HANDLE share) noexcept { UsbPort_UnlockShare(share); }
};
using ShareLock = Unique<ShareLockTraits>;

}  // namespace

HANDLE UsbPort_LockShare() noexcept {
    UniqueHandle share(CreateMutexA(nullptr, FALSE, "ZORSHARE_MUTEX"));

    // A holder that died has passed the mutex on to us, and the system has removed its objects.
    if (!share || WaitForSingleObject(share.get(), INFINITE) == WAIT_FAILED) return FailWithNull(UsbPortError::Busy);
    return share.release();
}

BOOL UsbPort_UnlockShare(HANDLE share) noexcept {
    const BOOL released = ReleaseMutex(share);
    const BOOL closed = CloseHandle(share);
    return released && closed ? TRUE : Fail(UsbPortError::General);
}

BOOL UsbPort_LockPort(UsbPortContext& context) noexcept {
    const ShareLock share(UsbPort_LockShare());
    if (!share) return context.Fail(UsbPortError::Busy);

    UniqueHandle portMutex;
    if (!(context.openFlags & kOpenWithoutPortMutex)) {
        portMutex = UsbPort_CreatePortMutex(context);
        if (!portMutex && !context.underFilter) return Fail(context.lastError);
    }
    if (IsUsbPort(context.portName.get())) {
        context.sharedMap = UsbPort_CreateSharedPortMap();
        if (!context.sharedMap) return context.Fail(UsbPortError::General);
    }
    context.portMutex = std::move(portMutex);
    return TRUE;
}

BOOL UsbPort_UnlockPort(UsbPortContext& context) noexcept {
    const KeepLastError keep;
    const ScopeExit keepCode([&context, code = context.lastError] { context.lastError = code; });

    // The port is given up even when the share lock cannot be had.
    const ShareLock share(UsbPort_LockShare());
    UsbPort_ReleasePortInMap(context);
    UsbPort_CloseSharedPortMap(context);
    context.portMutex.reset();
    return TRUE;
}

BOOL UsbPort_AcquirePort(UsbPortContext& context) noexcept {
    if (!UsbPort_LockPort(context)) return FALSE;
    if (UsbPort_CheckedOpenDevice(context) && UsbPort_CheckedCloseDevice(context)) return TRUE;
    UsbPort_UnlockPort(context);
    return FALSE;
}

}  // namespace zorsc::usbport
