#include "sim/heap_watch.h"
#include "sim/windows_version.h"
#include "tests/usbport/fixture.h"
#include "usbport/device.h"

namespace zorsc::usbport {
namespace {

class Opening : public UsbTest {
protected:
    static DWORD OpenWide(UsbPortOpenFlags flags) {
        return CodeOf(UniqueUsbPort(UsbPort_OpenByPrinterNameW(L"Orvia", flags)));
    }
    static DWORD OpenAnsi(UsbPortOpenFlags flags) {
        return CodeOf(UniqueUsbPort(UsbPort_OpenByPrinterNameA("Orvia", flags)));
    }
};

TEST_F(Opening, FollowsThePrinterAndTheFlags) {
    constexpr DWORD kBidi = PRINTER_ATTRIBUTE_ENABLE_BIDI;
    constexpr DWORD kOffline = kBidi | PRINTER_ATTRIBUTE_WORK_OFFLINE;
    const struct {
        const wchar_t* port;
        DWORD attributes, flags, wide, ansi;
    } cases[] = {
        {L"USB077", kBidi, 0, 0, 0},
        {L"USB077:", kBidi, 0, 0, 0},
        {L"USB077", 0, 0, 0x20070008, 0x20070008},
        {L"USB077", kOffline, 0, 0x20070009, 0x20070009},
        {L"USB077", 0, 0x02, 0, 0},
        {L"USB077", 0, 0x20, 0, 0x20070008},
        {L"USB078", kBidi, 0, 0x2007000f, 0x2007000f},
        {L"USB077,USB078", kBidi, 0, 0x20070007, 0x20070007},
        {L"", kBidi, 0, 0x20070007, 0x20070007},
        {L"WSD-1", kBidi, 0x04, 0x20070007, 0x20070007},
        {L"WSD-1", kBidi, 0x10, 0, 0},
        {L"QOKXNP_1", kBidi, 0x10, 0x20070007, 0x20070007},
        {L"QOKXNP_1", kBidi, 0x04, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        m_queue.port = c.port;
        m_queue.attributes = c.attributes;
        EXPECT_EQ(OpenWide(c.flags), c.wide);
        EXPECT_EQ(OpenAnsi(c.flags), c.ansi);
    }
    m_queue.name = L"Another";
    EXPECT_EQ(OpenWide(0), 0x2007000cu);
    EXPECT_EQ(OpenWide(0x20), 0x2007000cu);
}

TEST_F(Opening, LeavesAPortToAVersion4Driver) {
    sim::Queue& other = m_spooler.Add({.name = L"Other", .port = L"LPT1:,USB077", .driver = {.version = 4}});
    EXPECT_EQ(OpenWide(0), 0x20070017u);
    EXPECT_EQ(OpenAnsi(0), 0x20070017u);
    EXPECT_EQ(CodeOf(Open()), 0x20070017u);
    EXPECT_EQ(OpenWide(0x20), 0u);
    EXPECT_EQ(CodeOf(Open(0x20)), 0u);

    other.port = L"USB077:,WSD-1";
    EXPECT_EQ(OpenWide(0), 0u);
    EXPECT_EQ(CodeOf(Open(0x10, "WSD-1")), 0u);
    m_queue.port = L"USB077,USB077:";
    EXPECT_EQ(OpenWide(0), 0x20070017u);

    const sim::Hook noDriver = SIM_HOOK(GetPrinterDriverA, [](auto...) { return sim::Fail(ERROR_ACCESS_DENIED); });
    EXPECT_EQ(OpenWide(0), 0x2007000cu);
    m_queue.server = other.server = L"\\\\elsewhere";
    EXPECT_EQ(CodeOf(Open()), 0u) << "with no local printer, there is no driver to ask about";
}

TEST_F(Opening, KnowsWhichWindowsHasWhichPorts) {
    const struct {
        DWORD major, minor, platform, usb, usbPrn;
    } cases[] = {
        {3, 10, VER_PLATFORM_WIN32s, 0x20070006, 0x20070006}, {4, 0, VER_PLATFORM_WIN32_NT, 0x20070006, 0x20070006},
        {4, 10, VER_PLATFORM_WIN32_WINDOWS, 0x20070007, 0},   {5, 0, VER_PLATFORM_WIN32_NT, 0, 0x20070007},
        {10, 0, VER_PLATFORM_WIN32_NT, 0, 0x20070007},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        const sim::Hooks windows = sim::PretendWindows(c.major, c.minor, c.platform);
        EXPECT_EQ(CodeOf(Open(0x20)), c.usb);
        EXPECT_EQ(CodeOf(Open(0x20, "USBPRN01")), c.usbPrn);
    }
}

TEST_F(Opening, GivesNoIoOnPortsWithoutADevice) {
    const UniqueUsbPort wsd = Open(0x10, "WSD-1");
    EXPECT_EQ(CodeOf(Read(wsd)), 0x20070007u);
    EXPECT_EQ(CodeOf(Write(wsd, "x")), 0x20070007u);
    EXPECT_EQ(CodeOf(DeviceId(wsd)), 0x20070007u);
    EXPECT_EQ(CodeOf(UsbPort_Reconnect(wsd.get())), 0x20070007u);

    const sim::Hooks windows98 = sim::PretendWindows(4, 10, VER_PLATFORM_WIN32_WINDOWS);
    const UniqueUsbPort old = Open(0, "RWUSBPRN01");
    ASSERT_TRUE(old);
    SetLastError(ERROR_CRC);
    EXPECT_FALSE(Read(old));
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_FALSE(UsbPort_Reconnect(old.get()));
}

TEST_F(Opening, RefusesMissingArguments) {
    const UniqueUsbPort port = Open();
    char buffer[3] = {};
    DWORD count = 0;
    const auto refused = [](auto result) {
        const bool invalid = CodeOf(result) == 0x2007000a;
        SetLastError(0);
        return invalid;
    };
    EXPECT_TRUE(refused(UsbPort_OpenByPrinterNameW(nullptr, 0)));
    EXPECT_TRUE(refused(UsbPort_OpenByPrinterNameA(nullptr, 0)));
    EXPECT_TRUE(refused(UsbPort_OpenByPortName(nullptr, 0)));
    EXPECT_TRUE(refused(UsbPort_Close(nullptr)));
    EXPECT_TRUE(refused(UsbPort_Reconnect(nullptr)));
    EXPECT_TRUE(refused(UsbPort_Write(nullptr, buffer, 1, &count, 0)));
    EXPECT_TRUE(refused(UsbPort_Write(port.get(), buffer, 0, &count, 0)));
    EXPECT_TRUE(refused(UsbPort_Read(port.get(), nullptr, 1, &count, 0)));
    EXPECT_TRUE(refused(UsbPort_Read(port.get(), buffer, 1, nullptr, 0)));
    EXPECT_TRUE(refused(UsbPort_GetDeviceID(port.get(), buffer, 2, &count)));
}

TEST_F(Opening, TakesAllOfSetupApiFromTheSystemFolder) {
    std::vector<std::string> loaded;
    int freed = 0;
    std::string missing;
    const sim::Hooks hooks = {
        SIM_WRAP(LoadLibraryA, [&](auto next, const char* path) { return next(loaded.emplace_back(path).c_str()); }),
        SIM_WRAP(FreeLibrary, [&](auto next, HMODULE module) { return ++freed, next(module); }),
        SIM_WRAP(GetProcAddress, [&](auto next, HMODULE module,
                                     const char* name) { return name == missing ? nullptr : next(module, name); }),
    };
    char folder[MAX_PATH] = {};
    const std::string system(folder, GetSystemDirectoryA(folder, MAX_PATH));
    EXPECT_TRUE(Open());
    EXPECT_THAT(loaded, testing::ElementsAre(system + "\\SETUPAPI.DLL", system + "\\KERNEL32.DLL"));

    for (const char* name : {"SetupDiGetDeviceInterfaceDetailA", "CancelIo"}) {
        missing = name;
        EXPECT_EQ(CodeOf(Open()), 0x2007000cu);
    }
    missing.clear();
    const UniqueUsbPort port = Open();
    UsbPort_FreeSystemModules(*port.get());
    EXPECT_EQ(CodeOf(Read(port)), 0x2007000cu);
    EXPECT_EQ(freed, static_cast<int>(loaded.size()));
}

TEST_F(Opening, TellsAUsbPortByItsRegistryValues) {
    using namespace std::string_literals;
    const struct {
        const char* name;
        std::string value;
        bool found;
    } cases[] = {
        {"VID&PID", "anything", true}, {"Base Name", "USB\0"s, true},    {"Base Name", "USB", true},
        {"Base Name", "US", false},    {"Base Name", "USBX", false},     {"Base Name", "usb\0"s, false},
        {"Base Name", "", false},      {"Description", "USB\0"s, false},
    };
    // A reader that goes past the value's end finds something there.
    const sim::Hook litter = SIM_WRAP(RegQueryValueExA, [](auto next, HKEY key, const char* name, DWORD* reserved,
                                                           DWORD* type, BYTE* data, DWORD* size) {
        std::fill_n(data, *size, BYTE{'B'});
        return next(key, name, reserved, type, data, size);
    });
    const HKEY key = m_usb.Interface().Key();
    RegDeleteValueA(key, "Base Name");
    for (const auto& c : cases) {
        RegSetValueExA(key, c.name, 0, REG_BINARY, reinterpret_cast<const BYTE*>(c.value.data()), c.value.size());
        EXPECT_EQ(CodeOf(Open()), c.found ? 0 : 0x2007000fu) << c.name << " = " << c.value;
        RegDeleteValueA(key, c.name);
    }
}

TEST_F(Opening, FindsItsDeviceAmongOthersAndGivesUpOnAnEndlessList) {
    sim::Printer second("MDL:Second;");
    const sim::UsbPrinter secondUsb(second, 78);
    DWORD brokenBelow = 1;
    DWORD asked = 0;
    const sim::Hook broken = SIM_WRAP(SetupDiEnumDeviceInterfaces, [&](auto next, HDEVINFO list, auto* device,
                                                                       const GUID* kind, DWORD index, auto* data) {
        ++asked;
        return index < brokenBelow ? sim::Fail(ERROR_INVALID_DATA) : next(list, device, kind, index, data);
    });
    EXPECT_EQ(DeviceId(Open(0, "USB078")), "MDL:Second;");
    brokenBelow = 0;
    EXPECT_EQ(DeviceId(Open()), m_printer.DeviceId());

    brokenBelow = MAXDWORD;
    asked = 0;
    EXPECT_EQ(CodeOf(Open()), 0x2007000fu);
    EXPECT_EQ(asked, 256u);
}

TEST_F(Opening, SurvivesTheLossOfAnyOneAllocation) {
    // The simulated spooler allocates too, so it stays out of this round.
    for (size_t skip = 0;; ++skip) {
        sim::HeapWatch heap;
        heap.FailAfter(skip);
        const DWORD code = CodeOf(Open(0x20));
        const size_t leaked = heap.LiveBlocks();
        if (!heap.HasFailed()) break;
        EXPECT_EQ(leaked, 0u) << skip;
        EXPECT_EQ(code >> 16, 0x2007u) << skip;
    }

    int untilFailure = 0;
    const sim::Hook scarce = SIM_WRAP(GlobalAlloc, [&](auto next, UINT flags, SIZE_T size) {
        return --untilFailure == 0 ? nullptr : next(flags, size);
    });
    std::vector<DWORD> codes;
    do {
        untilFailure = static_cast<int>(codes.size()) + 1;
        const UniqueUsbPort port(UsbPort_OpenByPrinterNameW(L"Orvia", 0));
        codes.push_back(port ? CodeOf(Write(port, "x")) : GetLastError());
    } while (untilFailure <= 0);
    EXPECT_THAT(codes, testing::ElementsAre(0x2007000c, 0x2007000c, 0x2007000c, 0x20070005, 0x20070005, 0x2007000f,
                                            0x2007000f, 0x20070005, 0));
    EXPECT_EQ(m_usb.UnfinishedCommand(), "x");
}

TEST_F(Opening, NeedsLittleMemoryForAShortCommand) {
    const sim::HeapWatch heap;
    EXPECT_TRUE(Write(Open(), "short"));
    EXPECT_LT(heap.PeakBytes(), 8 * 1024u);
}

}  // namespace
}  // namespace zorsc::usbport
