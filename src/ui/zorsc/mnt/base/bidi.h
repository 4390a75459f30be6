#pragma once

#include <windows.h>

#include <bidispl.h>
#include <winspool.h>

#include <algorithm>
#include <optional>
#include <span>

#include "base/com.h"
#include "base/limits.h"

namespace zorsc {

// SendRecv's way of saying "success" on some spoolers: the Win32 facility with the error code 0.
inline constexpr HRESULT kBidiSentWithoutError = static_cast<HRESULT>(0x80070000);

inline constexpr wchar_t kDeviceIdSchema[] = L"\\Printer.DeviceInfo:IEEE1284DeviceId";
inline constexpr wchar_t kPresentationUrlSchema[] = L"\\Printer.DeviceInfo.NetworkingInfo:PresentationUrl";

// No library of the toolchain defines the identifiers of the bidi objects.
inline ComPtr<IBidiSpl> CreateBidiSpooler() noexcept {
    constexpr CLSID kClass = {0x2A614240, 0xA4C5, 0x4C33, {0xBD, 0x87, 0x1B, 0xC7, 0x09, 0x33, 0x16, 0x39}};
    constexpr IID kInterface = {0xD580DC0E, 0xDE39, 0x4649, {0xBA, 0xA8, 0xBF, 0x0B, 0x85, 0xA0, 0x3A, 0x97}};
    return CreateInProcess<IBidiSpl>(kClass, kInterface);
}

inline ComPtr<IBidiRequest> CreateBidiRequest() noexcept {
    constexpr CLSID kClass = {0xB9162A23, 0x45F9, 0x47CC, {0x80, 0xF5, 0xFE, 0x0F, 0xE9, 0xB9, 0xE1, 0xA2}};
    constexpr IID kInterface = {0x8F348BD7, 0x4B47, 0x4755, {0x8A, 0x9D, 0x0F, 0x42, 0x2D, 0xF3, 0xDC, 0x89}};
    return CreateInProcess<IBidiRequest>(kClass, kInterface);
}

// A spooler object's binding to a printer. The object must outlive it.
struct BidiBindingTraits : NullIsNone<IBidiSpl*> {
    static void Close(IBidiSpl* spooler) noexcept { spooler->UnbindDevice(); }
};
using BidiBinding = Unique<BidiBindingTraits>;

inline BidiBinding BindBidiDevice(IBidiSpl& spooler, const wchar_t* printerName) noexcept {
    return BidiBinding(SUCCEEDED(spooler.BindDevice(printerName, BIDI_ACCESS_USER)) ? &spooler : nullptr);
}

// One output item of a request that has been sent.
class BidiOutputItem {
public:
    BidiOutputItem(IBidiRequest& request, DWORD index) noexcept
        : m_answered(SUCCEEDED(request.GetOutputData(index, m_schema.put(), &m_type, m_data.put(), &m_size))) {}

    explicit operator bool() const noexcept { return m_answered; }
    DWORD Type() const noexcept { return m_type; }
    std::span<const BYTE> Bytes() const noexcept { return {m_data.get(), m_answered && m_data ? m_size : 0}; }

private:
    TaskMemoryPtr<wchar_t> m_schema;
    TaskMemoryPtr<BYTE> m_data;
    DWORD m_type = BIDI_NULL;
    ULONG m_size = 0;
    bool m_answered;
};

// The most output items that one answer is believed to hold: the largest response in pieces of 1 KiB. A claim beyond
// it is not walked, since an answer that makes it cannot be read to its last item anyway.
inline constexpr DWORD kMaxBidiOutputItems = 65'536;

// The number of a request's output items; 0 when it cannot be read, and 0 with ERROR_FILE_TOO_LARGE as the thread's
// last error when it claims more than any answer holds.
inline DWORD CountBidiOutput(IBidiRequest& request) noexcept {
    DWORD count = 0;
    if (FAILED(request.GetEnumCount(&count))) return 0;
    if (count <= kMaxBidiOutputItems) return count;
    SetLastError(ERROR_FILE_TOO_LARGE);
    return 0;
}

// First pass over the output: the size of the items that answer. Fails, with ERROR_FILE_TOO_LARGE as the thread's last
// error, beyond the size of the largest response. The items are what the spooler has already handed over, so the walk
// waits for no printer: a slow answer is in hand by now, and only the count bounds it.
inline std::optional<DWORD> MeasureBidiOutput(IBidiRequest& request, DWORD count) noexcept {
    size_t total = 0;
    for (DWORD index = 0; index < count; ++index) {
        total += BidiOutputItem(request, index).Bytes().size();
        if (total > kMaxResponseSize) {
            SetLastError(ERROR_FILE_TOO_LARGE);
            return std::nullopt;
        }
    }
    return static_cast<DWORD>(total);
}

// Second pass: joins the items that answer and gives their size. The last item must answer, and since the items are
// fetched anew, they may no longer fit what the first pass measured.
inline std::optional<DWORD> CopyBidiOutput(IBidiRequest& request, DWORD count, std::span<BYTE> target) noexcept {
    size_t total = 0;
    for (DWORD index = 0; index < count; ++index) {
        const BidiOutputItem item(request, index);
        if ((!item && index + 1 == count) || item.Bytes().size() > target.size() - total) return std::nullopt;
        std::ranges::copy(item.Bytes(), target.subspan(total).begin());
        total += item.Bytes().size();
    }
    return static_cast<DWORD>(total);
}

}  // namespace zorsc
