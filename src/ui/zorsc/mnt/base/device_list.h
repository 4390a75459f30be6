#pragma once

#include <windows.h>

#include <setupapi.h>

#include "base/handle.h"

namespace zorsc {

struct DeviceListTraits : FileTraits {
    static void Close(HDEVINFO list) noexcept { SetupDiDestroyDeviceInfoList(list); }
};
using UniqueDeviceList = Unique<DeviceListTraits>;

}  // namespace zorsc
