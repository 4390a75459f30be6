#pragma once

#include <windows.h>

namespace zorsc::sc {

// This library's own module.
HMODULE OwnModule();

}  // namespace zorsc::sc
