#pragma once

#include <windows.h>

#include <setupapi.h>

#include "base/handle.h"

// The toolchain's setupapi.h ends one property short.
#ifndef SPDRP_BASE_CONTAINERID
#define SPDRP_BASE_CONTAINERID 0x00000024
#endif

namespace zorsc {

struct DeviceListTraits : FileTraits {
    static void Close(HDEVINFO list) noexcept { SetupDiDestroyDeviceInfoList(list); }
};
using UniqueDeviceList = Unique<DeviceListTraits>;

}  // namespace zorsc
