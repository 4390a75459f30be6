#include <thread>

#include "tests/usbport/fixture.h"
#include "usbport/port_lock.h"
#include "usbport/port_mutex.h"
#include "usbport/shared_port_map.h"

namespace zorsc::usbport {
namespace {

// Other programs know these names, so they are spelled out.
constexpr char kPortMutex[] = "Global\\objectfilemutex_zorshare-USB077-0bc00189";
constexpr char kFilterMutex[] = "Global\\objectfilemutex_filter-USB077-0bc00189";
constexpr char kMap[] = "objectfilename_zorshare";

bool MutexExists(const char* name) {
    return static_cast<bool>(UniqueHandle(OpenMutexA(SYNCHRONIZE, FALSE, name)));
}

// A second process that has the port.
class Holder {
public:
    Holder() {
        SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
        UniqueHandle input, output;
        CreatePipe(input.put(), m_toHolder.put(), &inherited, 0);
        CreatePipe(m_fromHolder.put(), output.put(), &inherited, 0);
        SetHandleInformation(m_toHolder.get(), HANDLE_FLAG_INHERIT, 0);

        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = input.get();
        startup.hStdOutput = output.get();
        PROCESS_INFORMATION started = {};
        char command[] = "usbport_holder.exe";
        CreateProcessA(nullptr, command, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started);
        m_process.reset(started.hProcess);
        const UniqueHandle thread(started.hThread);
        output.reset();
        EXPECT_EQ(Listen(), '!');
    }
    ~Holder() { Kill(); }

    void ClosePort() {
        m_toHolder.reset();
        EXPECT_EQ(Listen(), '.');
    }

    void Kill() {
        TerminateProcess(m_process.get(), 1);
        WaitForSingleObject(m_process.get(), INFINITE);
    }

private:
    char Listen() {
        char word = 0;
        DWORD count = 0;
        ReadFile(m_fromHolder.get(), &word, 1, &count, nullptr);
        return word;
    }

    UniqueHandle m_toHolder, m_fromHolder, m_process;
};

using Locks = UsbTest;

TEST_F(Locks, KeepOutOthersUntilTheHolderClosesOrIsKilled) {
    for (const auto letGo : {&Holder::ClosePort, &Holder::Kill}) {
        Holder holder;
        EXPECT_EQ(CodeOf(Open()), 0x20070001u);
        EXPECT_TRUE(Open(0x40));
        EXPECT_EQ(CodeOf(Open()), 0x20070001u);
        (holder.*letGo)();
        EXPECT_TRUE(Open());
    }
}

TEST_F(Locks, LetOthersReadUnderAFilter) {
    const Holder holder;
    const UniqueHandle filter(CreateMutexA(nullptr, FALSE, kFilterMutex));
    const UniqueUsbPort port = Open();
    ASSERT_TRUE(port);

    SetLastError(ERROR_CRC);
    EXPECT_EQ(CodeOf(Write(port, "x")), ERROR_CRC);
    EXPECT_EQ(m_usb.UnfinishedCommand(), "");
    EXPECT_TRUE(Read(port) && DeviceId(port));
}

TEST_F(Locks, GoByTheNamesThatOtherProgramsKnow) {
    const struct {
        const char* port;
        const char* mutex;
    } cases[] = {
        {"USB077", kPortMutex},
        {"USB077:", "Global\\objectfilemutex_zorshare-USB077:-0f4601c3"},
        {"QOKXNP_\\long name", "Global\\objectfilemutex_zorshare-QOKXNP__-68c8060e"},
    };
    for (const auto& c : cases) {
        UsbPortContext context;
        UsbPort_SetPortName(context, c.port);
        EXPECT_TRUE(UsbPort_LockPort(context) && MutexExists(c.mutex)) << c.port;
        EXPECT_TRUE(UsbPort_UnlockPort(context) && !MutexExists(c.mutex)) << c.port;
    }
    const UniqueUsbPort unprotected = Open(0x40);
    EXPECT_FALSE(MutexExists(kPortMutex));

    EXPECT_EQ(UsbPort_PortNameChecksum(nullptr), 1u);
    EXPECT_EQ(Adler32(std::vector<BYTE>(100'000, 0xff)), 0x149a302cu);
}

TEST_F(Locks, WaitForTheShareMutexAndOutliveItsOwner) {
    const UniqueHandle share(CreateMutexA(nullptr, FALSE, "ZORSHARE_MUTEX"));
    const UniqueHandle taken = CreateManualResetEvent();
    bool lockedTooEarly = true;
    std::thread owner([&] {
        WaitForSingleObject(share.get(), INFINITE);
        SetEvent(taken.get());
        sim::Pause(100);
        lockedTooEarly = MutexExists(kPortMutex);
    });
    WaitForSingleObject(taken.get(), INFINITE);
    const UniqueUsbPort port = Open();
    owner.join();
    EXPECT_TRUE(port);
    EXPECT_FALSE(lockedTooEarly);
    EXPECT_FALSE(ReleaseMutex(share.get())) << "the library must not keep it";
}

TEST_F(Locks, SayWhyTheyFailAndLeaveNothingBehind) {
    const struct {
        std::string_view refused;
        DWORD error, filterError, code;
    } cases[] = {
        {"ZORSHARE_MUTEX", ERROR_NOT_ENOUGH_MEMORY, ERROR_FILE_NOT_FOUND, 0x20070001},
        {kPortMutex, ERROR_ACCESS_DENIED, ERROR_FILE_NOT_FOUND, 0x20070001},
        {kPortMutex, ERROR_INVALID_HANDLE, ERROR_FILE_NOT_FOUND, 0x20070003},
        {kPortMutex, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED, 0},
    };
    for (const auto& c : cases) {
        const sim::Hooks hooks = {
            SIM_WRAP(CreateMutexA,
                     [&](auto next, auto* security, BOOL owned, const char* name) {
                         return name == c.refused ? (SetLastError(c.error), nullptr) : next(security, owned, name);
                     }),
            SIM_HOOK(OpenMutexA, [&](auto...) { return SetLastError(c.filterError), nullptr; }),
        };
        EXPECT_EQ(CodeOf(Open()), c.code) << &c - cases;
    }

    m_usb.Unplug();
    EXPECT_EQ(CodeOf(Open()), 0x2007000fu);
    const sim::Hook noMap = SIM_HOOK(CreateFileMappingA, [](auto...) { return nullptr; });
    EXPECT_EQ(CodeOf(Open()), 0x2007000cu);
    EXPECT_FALSE(MutexExists(kPortMutex));
}

TEST_F(Locks, KeepEachPortsBitWhereOtherProgramsLook) {
    using Words = std::array<DWORD, 39>;
    const UniqueHandle map(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 156, kMap));
    const UniqueView<Words> view(static_cast<Words*>(MapViewOfFile(map.get(), FILE_MAP_ALL_ACCESS, 0, 0, 156)));
    Words& words = *view.get();
    const struct {
        const char* port;
        size_t word;
        DWORD bit;
    } cases[] = {
        {"LPT3:", 0, 0x8},     {"COM9", 1, 0x200},        {"IR", 2, 0x1},           {"USB000", 3, 0x1},
        {"USB077", 5, 0x2000}, {"USB127", 6, 0x80000000}, {"QOKX1394_000", 7, 0x1}, {"QOKX1394_127", 10, 0x80000000},
    };
    UsbPortContext context;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        UsbPort_SetPortName(context, c.port);
        Words expected = {};
        expected[c.word] = c.bit;
        EXPECT_TRUE(UsbPort_ClaimPortInMap(context));
        EXPECT_EQ(CodeOf(UsbPort_ClaimPortInMap(context)), 0x20070001u);
        EXPECT_EQ(words, expected);
        EXPECT_TRUE(UsbPort_ReleasePortInMap(context));
        EXPECT_EQ(CodeOf(UsbPort_ReleasePortInMap(context)), 0x20070002u);
    }
    UsbPort_SetPortName(context, "BTH001");
    EXPECT_EQ(CodeOf(UsbPort_ClaimPortInMap(context)), 0x20070003u);

    // Opening leaves a map that exists as it is; closing clears the port's own bit.
    words[5] = 0x3000;
    UniqueUsbPort port = Open();
    EXPECT_EQ(words[5], 0x3000u);
    port.reset();
    EXPECT_EQ(std::exchange(words[5], 0), 0x1000u);
}

}  // namespace
}  // namespace zorsc::usbport
