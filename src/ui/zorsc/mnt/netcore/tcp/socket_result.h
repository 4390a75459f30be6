#pragma once

#include <cstdint>

namespace zorsc::netcore {

// How an operation of the TCP and HTTP layers went: always one of the records below, never a platform's code.
class CSocketResult {
public:
    constexpr CSocketResult(int32_t code, const wchar_t* text) noexcept : m_code(code), m_text(text) {}

    // "NG" for an error that has no record of its own.
    static const CSocketResult* FromWinsockError(int error) noexcept;

    int32_t GetCode() const noexcept { return m_code; }
    const wchar_t* GetText() const noexcept { return m_text; }
    bool IsError() const noexcept { return m_code != 0; }
    bool Is(const CSocketResult& other) const noexcept { return m_code == other.m_code; }

private:
    int32_t m_code;
    const wchar_t* m_text;
};

using SocketResult = const CSocketResult*;

inline constexpr CSocketResult kOk = {0, L"OK"};
inline constexpr CSocketResult kNg = {-1, L"NG"};
inline constexpr CSocketResult kNotEnoughMemory = {-2, L"NOT ENOUGH MEMORY"};
inline constexpr CSocketResult kInvalidArguments = {-3, L"INVALID ARGUMENTS"};
inline constexpr CSocketResult kHostNotFound = {-4, L"HOST NOT FOUND"};
inline constexpr CSocketResult kInternalError = {-5, L"INTERNAL ERROR"};
inline constexpr CSocketResult kAlreadyInitialized = {-6, L"ALREADY INITIALIZED"};
inline constexpr CSocketResult kNetDown = {-7, L"NET DOWN"};
inline constexpr CSocketResult kTooManySockets = {-8, L"TOO MANY SOCKET"};
inline constexpr CSocketResult kNotInitialized = {-9, L"NOT_INITIALIZED"};
inline constexpr CSocketResult kAddressInUse = {-10, L"ADDRESS IN USE"};
inline constexpr CSocketResult kAddressIsInvalid = {-11, L"ADDRESS IS INVALID"};
inline constexpr CSocketResult kConnectionRefused = {-12, L"CONNECTION REFUSED"};
inline constexpr CSocketResult kAlreadyConnected = {-13, L"ALREADY CONNECTED"};
inline constexpr CSocketResult kCannotReachNetwork = {-14, L"CANNOT REACH NETWORK"};
inline constexpr CSocketResult kCannotReachHost = {-15, L"CANNOT REACH HOST"};
inline constexpr CSocketResult kTimeout = {-16, L"TIMEOUT"};
inline constexpr CSocketResult kWouldBlock = {-17, L"WOULD BLOCK"};
inline constexpr CSocketResult kAccessDenied = {-18, L"ACCESS DENIED"};
inline constexpr CSocketResult kInvalidOperation = {-19, L"INVALID OPERATION"};
inline constexpr CSocketResult kConnectionAborted = {-20, L"CONNECTION ABORTED"};
inline constexpr CSocketResult kConnectionReset = {-21, L"CONNECTION RESET"};
inline constexpr CSocketResult kNotConnected = {-22, L"NOT CONNECTED"};
inline constexpr CSocketResult kInvalidParameter = {-23, L"INVALID PARAMETER"};
inline constexpr CSocketResult kNetReset = {-24, L"NET RESET"};
inline constexpr CSocketResult kNoBuffer = {-25, L"NO BUFFER"};
inline constexpr CSocketResult kDisconnected = {-26, L"DISCONNECTED"};
inline constexpr CSocketResult kInvalidResponseFormat = {-27, L"INVALID RESPONSE FORMAT"};
inline constexpr CSocketResult kTryAgain = {-28, L"TRY AGAIN"};

// The record for the socket call that has just failed on this thread.
SocketResult LastSocketError() noexcept;

}  // namespace zorsc::netcore
