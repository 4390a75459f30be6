#pragma once

#include <windows.h>

namespace zorsc::sc {

// Where a value lies in a record of the maker's extension. Both are 0 for one that is absent.
struct Extent {
    DWORD offset;
    DWORD size;
};

}  // namespace zorsc::sc
