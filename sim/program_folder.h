#pragma once

#include <windows.h>

#include <string>

namespace sim {

// Where this program lies, without a last backslash.
inline std::wstring ProgramFolder() {
    wchar_t buffer[MAX_PATH];
    const std::wstring path(buffer, GetModuleFileNameW(nullptr, buffer, MAX_PATH));
    return path.substr(0, path.rfind(L'\\'));
}

// Our own zorzqu2.dll, as opposed to the scripted one on the stage.
inline std::wstring ShippedPu2Path() {
    return ProgramFolder() + L"\\..\\bin\\zorzqu2.dll";
}

}  // namespace sim
