/*
 * Records which ports are in use as bits in a named file mapping that several processes can open.
 * Claiming and releasing share one path: open the mapping by name, map a view, turn the context's
 * port name into a word and a mask, then flip that bit. This path opens the mapping but does not
 * make it, so some process must have created it first and must still hold a handle.
 */
#include "usbport/shared_port_map.h"

#include <cstddef>
#include <limits>

#include "usbport/port_names.h"

namespace zorsc::usbport {
namespace {

constexpr char kMapName[] = "objectfilename_zorshare";

struct PortClass {
    int (*parseNumber)(const char* name) noexcept;
    size_t offset;  // Of its first word. A port's number counts bits from there.
};

constexpr PortClass kPortClasses[] = {
    {UsbPort_ParseLptPortNumber, offsetof(UsbPortSharedMap, lpt)},
    {UsbPort_ParseComPortNumber, offsetof(UsbPortSharedMap, com)},
    {UsbPort_ParseIrPortName, offsetof(UsbPortSharedMap, ir)},
    {UsbPort_ParseUsbPortNumber, offsetof(UsbPortSharedMap, usb)},
    {UsbPort_GetKx1394PortNumber, offsetof(UsbPortSharedMap, kx1394)},
};

struct PortBit {
    size_t word;
    DWORD mask;
};

std::optional<PortBit> FindPortBit(const char* portName) noexcept {
    constexpr int kBitsPerWord = std::numeric_limits<DWORD>::digits;

    // The table's order decides: the first parser that accepts the name gives the class, and later
    // ones are not asked.
    for (const PortClass& portClass : kPortClasses) {
        const int number = portClass.parseNumber(portName);
        if (number == kPortDoesNotFit) continue;
        // The byte offset becomes a word index first. For number 37 in the usb class, the offset
        // is 12, so the word is 12 / 4 + 37 / 32 = 4 and the mask is bit 5.
        return PortBit{portClass.offset / sizeof(DWORD) + number / kBitsPerWord, DWORD{1} << (number % kBitsPerWord)};
    }
    return std::nullopt;
}

UniqueView<DWORD> MapWords(HANDLE map) noexcept {
    void* view = MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(UsbPortSharedMap));
    return UniqueView<DWORD>(static_cast<DWORD*>(view));
}

BOOL MarkPort(UsbPortContext& context, bool inUse) noexcept {
    const UniqueHandle map(OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, kMapName));
    if (!map) return FALSE;
    const UniqueView<DWORD> words = MapWords(map.get());
    if (!words) return context.Fail(UsbPortError::General);
    const auto bit = FindPortBit(context.portName.get());
    if (!bit) return context.Fail(UsbPortError::LockFailed);

    DWORD& word = words.get()[bit->word];
    const bool wasInUse = (word & bit->mask) != 0;
    // Refusing a bit that is already in the wanted state is what lets the toggle below stand for
    // both setting and clearing.
    if (wasInUse == inUse) return context.Fail(inUse ? UsbPortError::Busy : UsbPortError::NotClaimed);
    // A plain read, change and write of a word that holds other ports' bits too. Without the share
    // lock, two processes could lose each other's change.
    word ^= bit->mask;
    return TRUE;
}

}  // namespace

UniqueHandle UsbPort_CreateSharedPortMap() noexcept {
    UniqueHandle map(
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(UsbPortSharedMap), kMapName));
    // Creation also succeeds when the mapping exists, and tells so only through the last error, so
    // nothing may come between the two calls. An existing map must not be zeroed, since it holds
    // the claims of others.
    if (!map || GetLastError() == ERROR_ALREADY_EXISTS) return map;

    const UniqueView<DWORD> words = MapWords(map.get());
    if (!words) return {};
    ZeroMemory(words.get(), sizeof(UsbPortSharedMap));
    return map;
}

void UsbPort_CloseSharedPortMap(UsbPortContext& context) noexcept {
    context.sharedMap.reset();
}

BOOL UsbPort_ClaimPortInMap(UsbPortContext& context) noexcept {
    return MarkPort(context, true);
}

BOOL UsbPort_ReleasePortInMap(UsbPortContext& context) noexcept {
    return MarkPort(context, false);
}

}  // namespace zorsc::usbport
