#pragma once

// A device's properties as text, for diagnosis.

#include "base/device_list.h"
#include "netcore/util/wide_string.h"

namespace zorsc::netcore {

// False, with an empty name, for an unknown number.
bool GetRegTypeName(DWORD type, CWideString& name);
bool GetSpdrpName(DWORD property, CWideString& name);

// One line for each property that GetSpdrpName knows.
bool DumpDeviceProperties(HDEVINFO list, SP_DEVINFO_DATA& device, CWideString& text);

}  // namespace zorsc::netcore
