#include "common/help/html_help.h"

#include <oleauto.h>

#include <optional>

#include "base/module.h"

namespace zorsc::common {
namespace {

// What HH_GET_LAST_ERROR fills in; the platform's header does not declare it.
struct ViewerError {
    int size = sizeof(ViewerError);
    HRESULT result = S_OK;
    BSTR description = nullptr;
};

// Gives nothing when there is no viewer.
std::optional<HWND> CallViewer(HWND window, const wchar_t* target, UINT command, DWORD_PTR data) noexcept {
    const UniqueModule viewer = LoadSystemLibrary(L"hhctrl.ocx");
    decltype(HtmlHelpW)* htmlHelp = nullptr;
    if (!viewer || !BindEntryPoint(viewer.get(), "HtmlHelpW", htmlHelp)) return std::nullopt;

    // Its windows and window types outlive the call, so it stays for as long as the process.
    if (!Pin(viewer.get())) return std::nullopt;
    return htmlHelp(window, target, command, data);
}

// Nothing is reported; the reason is there for whoever steps through with a debugger.
void FetchLastError() noexcept {
    ViewerError error;
    CallViewer(nullptr, nullptr, HH_GET_LAST_ERROR, reinterpret_cast<DWORD_PTR>(&error));
    SysFreeString(error.description);
}

// The commands on window types answer with a window of that type, with null when none is open, or with -1.
std::optional<HWND> SendTypeCommand(HWND window, const wchar_t* target, UINT command, const void* data) noexcept {
    constexpr INT_PTR kRefused = -1;

    const std::optional<HWND> answer = CallViewer(window, target, command, reinterpret_cast<DWORD_PTR>(data));
    if (!answer || reinterpret_cast<INT_PTR>(*answer) != kRefused) return answer;
    FetchLastError();
    return std::nullopt;
}

}  // namespace

HWND SendHelpCommand(HWND window, const wchar_t* target, UINT command, DWORD_PTR data) noexcept {
    const HWND shown = CallViewer(window, target, command, data).value_or(nullptr);
    if (!shown) FetchLastError();
    return shown;
}

FoundWindowType FindWindowType(HWND window, const wchar_t* target) noexcept {
    HH_WINTYPE* type = nullptr;
    const std::optional<HWND> answer = SendTypeCommand(window, target, HH_GET_WIN_TYPE, static_cast<void*>(&type));
    return answer ? FoundWindowType{type, *answer != nullptr} : FoundWindowType();
}

bool DefineWindowType(HWND window, const wchar_t* file, const HH_WINTYPE& type) noexcept {
    return SendTypeCommand(window, file, HH_SET_WIN_TYPE, &type).has_value();
}

}  // namespace zorsc::common
