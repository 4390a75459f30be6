#pragma once

#include <windows.h>

namespace zorsc::wsprint {

inline constexpr HRESULT kTimedOut = __HRESULT_FROM_WIN32(ERROR_TIMEOUT);
inline constexpr HRESULT kTooLarge = __HRESULT_FROM_WIN32(ERROR_MESSAGE_EXCEEDS_MAX_SIZE);
inline constexpr HRESULT kMalformed = __HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
inline constexpr HRESULT kRefused = __HRESULT_FROM_WIN32(ERROR_REQUEST_REFUSED);  // A SOAP fault or an HTTP status.
inline constexpr HRESULT kNotFound = __HRESULT_FROM_WIN32(ERROR_NOT_FOUND);       // The reply lacks what was asked for.

// The failure of the call just made, even if that call left no error.
inline HRESULT LastFailure() noexcept {
    const DWORD error = GetLastError();
    return error == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(error);
}

// Leaves a failure as the thread's last error too, which is what callers log.
inline HRESULT Reported(HRESULT result) noexcept {
    if (FAILED(result)) SetLastError(HRESULT_FACILITY(result) == FACILITY_WIN32 ? HRESULT_CODE(result) : result);
    return result;
}

}  // namespace zorsc::wsprint
