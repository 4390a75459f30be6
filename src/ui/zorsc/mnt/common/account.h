#pragma once

#include <windows.h>

#include <lmcons.h>

#include "common/bounded_text.h"
#include "common/paths.h"

namespace zorsc::common {

// The name of the account that this thread runs as; empty when it cannot be read.
inline Path AccountName() noexcept {
    wchar_t name[UNLEN + 1] = {};
    DWORD capacity = std::size(name);
    return GetUserNameW(name, &capacity) ? Path(TerminatedText(name)) : Path();
}

}  // namespace zorsc::common
