#include <cstring>
#include <thread>

#include "tests/usbport/fixture.h"
#include "usbport/device.h"
#include "usbport/device_control.h"

namespace zorsc::usbport {
namespace {

using testing::ElementsAre;

// Does something in the middle of the library's next request, just before it is waited for.
sim::Hook BeforeWaiting(std::function<void()> action) {
    return SIM_WRAP(WaitForSingleObject, [action](auto next, HANDLE object, DWORD timeout) mutable {
        if (action) std::exchange(action, nullptr)();
        return next(object, timeout);
    });
}

class Device : public UsbTest {
protected:
    void SetUp() override { ASSERT_TRUE(m_port); }
    void TearDown() override {
        m_port.reset();
        UsbTest::TearDown();
    }

    void LeaveWritePending(std::string bytes) {
        m_usb.StallWrites(true);
        EXPECT_EQ(CodeOf(Write(m_port, bytes, kBriefly)), 0x2007000bu);
        std::ranges::fill(bytes, '?');
    }

    UniqueUsbPort m_port = Open();
};

TEST_F(Device, CarriesCommandsAndLongAnswersAcrossReopens) {
    std::string answer;
    for (int i = 0; answer.size() < 100'000; ++i) answer += std::to_string(i) + ",";
    m_printer.AnswerNext(answer);

    const std::string command = sim::Document("GetCapability", "device", "");
    EXPECT_EQ(Write(m_port, command.substr(0, command.size() - 3)), command.size() - 3);
    EXPECT_EQ(Write(m_port, command.substr(command.size() - 3)), 3u);
    EXPECT_THAT(m_printer.Operations(), ElementsAre("GetCapability"));

    std::string received;
    while (received.size() < answer.size()) {
        received += Read(m_port).value();
        ASSERT_FALSE(m_usb.IsOpen());
    }
    EXPECT_TRUE(received == answer);
    EXPECT_EQ(Read(m_port), m_printer.ReportStatus());
}

TEST_F(Device, PausesBeforeEveryCloseButTheOneAfterAnAwaitedWrite) {
    EXPECT_EQ(m_clock.Slept(), 100u);
    EXPECT_TRUE(Write(m_port, "x"));
    EXPECT_EQ(m_clock.Slept(), 100u);
    EXPECT_TRUE(Read(m_port) && Read(m_port));
    EXPECT_EQ(m_clock.Slept(), 300u);

    const sim::Hook atOnce = SIM_HOOK(WriteFile, [](HANDLE, const void*, DWORD size, DWORD* count, OVERLAPPED*) {
        *count = size - 1;
        return TRUE;
    });
    EXPECT_EQ(Write(m_port, "abc"), 2u);
    m_port.reset();
    EXPECT_EQ(m_clock.Slept(), 400u);
}

TEST_F(Device, GivesUpAfterItsDefaultTimeOuts) {
    std::vector<DWORD> timeouts;
    const sim::Hook impatient = SIM_WRAP(WaitForSingleObject, [&](auto next, HANDLE object, DWORD timeout) {
        timeouts.push_back(timeout);
        return next(object, 0);
    });
    m_usb.ReportStatusUnasked(false);
    m_usb.StallWrites(true);
    EXPECT_EQ(CodeOf(Read(m_port, 0)), 0x2007000eu);
    EXPECT_EQ(CodeOf(Write(m_port, "x", 0)), 0x2007000bu);
    EXPECT_THAT(timeouts, ElementsAre(4000, 2000));
}

TEST_F(Device, TakesAsMuchOfALongWriteAsFitsItsBuffer) {
    EXPECT_EQ(Write(m_port, std::string(4 << 20, 'x')), 3'145'004u);
    EXPECT_EQ(m_usb.UnfinishedCommand().size(), 3'145'004u);
}

TEST_F(Device, GoesOnWithAWriteThatTimedOut) {
    LeaveWritePending("the first of two writes");
    EXPECT_EQ(CodeOf(Write(m_port, "second", kBriefly)), 0x2007000bu);
    EXPECT_TRUE(Read(m_port) && DeviceId(m_port));
    EXPECT_TRUE(m_usb.IsOpen());

    m_usb.StallWrites(false);
    EXPECT_EQ(Write(m_port, "second"), 23u);
    EXPECT_EQ(m_usb.UnfinishedCommand(), "the first of two writes");
    EXPECT_FALSE(m_usb.IsOpen());
}

TEST_F(Device, CancelsAPendingWriteOnReconnectAndOnCloseByAnyThread) {
    LeaveWritePending("lost");
    EXPECT_TRUE(UsbPort_Reconnect(m_port.get()));
    m_usb.StallWrites(false);
    EXPECT_EQ(Write(m_port, "new"), 3u);

    LeaveWritePending("lost");
    std::thread closer([&] { m_port.reset(); });
    for (DWORD waited = 0; m_usb.IsOpen() && waited < 10'000; waited += 10) sim::Pause(10);
    m_usb.StallWrites(false);
    closer.join();
    EXPECT_EQ(m_usb.UnfinishedCommand(), "new");
}

TEST_F(Device, DoesNotCallACancelledWriteSent) {
    LeaveWritePending("cancelled along with the read");
    m_usb.HoldAnswers(true);
    EXPECT_EQ(CodeOf(Read(m_port, kBriefly)), 0x2007000eu);
    EXPECT_EQ(CodeOf(Write(m_port, "again")), 0x2007000eu);
    EXPECT_FALSE(m_usb.IsOpen());
}

TEST_F(Device, ReportsWhatTheDeviceTookOfAWrite) {
    const sim::Hook halved = SIM_WRAP(WriteFile, [](auto next, HANDLE file, const void* data, DWORD size,
                                                    auto... rest) { return next(file, data, size / 2, rest...); });
    EXPECT_EQ(Write(m_port, "abcdef"), 3u);
}

TEST_F(Device, EndsARequestWhoseWaitFails) {
    m_usb.StallWrites(true);
    m_usb.HoldAnswers(true);
    const sim::Hook broken = SIM_HOOK(WaitForSingleObject, [](auto...) { return WAIT_FAILED; });
    EXPECT_EQ(CodeOf(Write(m_port, "x")), 0x2007000eu);
    EXPECT_FALSE(m_usb.IsOpen());
    EXPECT_EQ(CodeOf(Read(m_port)), 0x2007000eu);
}

TEST_F(Device, DeliversBytesThatComeBetweenTheTimeOutAndTheCancellation) {
    m_usb.ReportStatusUnasked(false);
    const sim::Hook late = SIM_WRAP(WaitForSingleObject, [&](auto next, HANDLE object, DWORD timeout) {
        const DWORD result = next(object, timeout);
        if (result == WAIT_TIMEOUT) m_usb.Send("just in time");
        return result;
    });
    EXPECT_EQ(Read(m_port, kBriefly), "just in time");
}

TEST_F(Device, LosesNoByteHoweverAnswersAndTimeOutsInterleave) {
    m_usb.ReportStatusUnasked(false);
    std::string sent;
    std::atomic<bool> done = false;
    std::thread printer([&] {
        for (int i = 0; i < 100; ++i) {
            sim::Pause(i % 4);
            sent += std::to_string(i);
            m_usb.Send(std::to_string(i));
        }
        m_usb.Send(".");
        done = true;
    });
    std::string received;
    while (!done) received += Read(m_port, kBriefly).value_or("");
    printer.join();
    while (!received.ends_with('.')) received += Read(m_port).value();
    EXPECT_EQ(received, sent + ".");
}

TEST_F(Device, FailsWhenUnpluggedInTheMiddleAndWorksOncePluggedIn) {
    const std::function<DWORD()> operations[] = {
        [&] { return CodeOf(Write(m_port, "x")); },
        [&] { return CodeOf(Read(m_port)); },
        [&] { return CodeOf(DeviceId(m_port)); },
    };
    for (const auto& operation : operations) {
        SCOPED_TRACE(&operation - operations);
        m_usb.StallWrites(true);
        m_usb.HoldAnswers(true);
        const sim::Hook unplug = BeforeWaiting([&] { m_usb.Unplug(); });
        EXPECT_EQ(operation(), 0x2007000eu);
        EXPECT_EQ(operation(), 0x2007000fu);

        m_usb.PlugIn();
        const sim::Hook answerLate = BeforeWaiting([&] {
            m_usb.StallWrites(false);
            m_usb.HoldAnswers(false);
        });
        EXPECT_EQ(operation(), 0u);
    }
}

TEST_F(Device, ReportsMissingEventsAndADeviceThatIsTaken) {
    {
        const UniqueUsbPort other = Open(0x40);
        ASSERT_TRUE(UsbPort_CheckedOpenDevice(*other.get()));
        EXPECT_EQ(CodeOf(Read(m_port)), 0x2007000fu);
    }
    int untilFailure = 0;
    const sim::Hook scarce =
        SIM_WRAP(CreateEventW, [&](auto next, auto... rest) { return --untilFailure == 0 ? nullptr : next(rest...); });
    for (const int event : {1, 2}) {
        untilFailure = event;
        EXPECT_EQ(CodeOf(Read(m_port)), 0x2007000cu);
        EXPECT_FALSE(m_usb.IsOpen());
    }
}

TEST_F(Device, KeepsTheDeviceIdWithinTheBuffer) {
    EXPECT_EQ(DeviceId(m_port), m_printer.DeviceId());
    EXPECT_EQ(DeviceId(m_port, 3), "MF");

    const sim::Hook boastful =
        SIM_HOOK(DeviceIoControl, [](HANDLE, DWORD, void*, DWORD, void* output, DWORD size, DWORD* count, OVERLAPPED*) {
            std::memset(output, 'x', size);
            *count = size + 1;
            return TRUE;
        });
    EXPECT_EQ(DeviceId(m_port, 4), "xxx");
}

TEST_F(Device, HasACodeForACrcErrorInTheDeviceIdOnly) {
    const sim::Hook garbled = SIM_HOOK(DeviceIoControl, [](auto...) { return sim::Fail(ERROR_CRC); });
    EXPECT_EQ(CodeOf(DeviceId(m_port)), 0x20070011u);
    EXPECT_EQ(CodeOf(UsbPort_SoftReset(*m_port.get())), 0x2007000eu);
}

TEST_F(Device, SendsTheControlRequests) {
    UsbPortContext& context = *m_port.get();
    std::string buffer = "????";
    DWORD length = 0;
    EXPECT_TRUE(UsbPort_GetLptStatus(context, buffer.data(), 4, &length));
    EXPECT_EQ(std::pair(buffer, length), std::pair(std::string("\x18???"), DWORD{1}));
    EXPECT_TRUE(UsbPort_VendorGetCommand(context, 0x01, 0x0203, buffer.data(), 4, &length));
    EXPECT_EQ(std::pair(buffer, length), std::pair(std::string("QV\0\0", 4), DWORD{2}));
    EXPECT_EQ(CodeOf(UsbPort_VendorGetCommand(context, 0x01, 0x0203, buffer.data(), 4, nullptr)), 0x2007000cu);
    EXPECT_TRUE(UsbPort_VendorSetCommand(context, "set", 3));
    EXPECT_TRUE(UsbPort_SoftReset(context));
    EXPECT_TRUE(DeviceId(m_port));

    const std::vector<sim::ControlRequest> expected = {
        {0x220030}, {0x22003C, "\1\2\3"}, {0x220038, "set"}, {0x220040}, {0x16000C}};
    EXPECT_EQ(m_usb.ControlRequests(), expected);
}

TEST_F(Device, TakesTheSerialNumberFromItsPath) {
    UsbPortContext& context = *m_port.get();
    const auto serialNumber = [&](DWORD size) -> std::string {
        std::string text(size, '?');
        DWORD length = 0;
        if (UsbPort_GetSerialNumber(context, text.data(), size, &length)) return text.substr(0, length + 1);
        return context.lastError == UsbPortError::NoSerialNumber ? "none" : "another failure";
    };
    EXPECT_EQ(serialNumber(10), std::string("QV100A7F3\0", 10));
    EXPECT_EQ(serialNumber(9), "none");

    const std::pair<std::string_view, std::string> cases[] = {
        {"a#b#c#123456", std::string("C\0", 2)}, {"a#b#c#12345", "none"}, {"a#b#c 1234567", "none"}, {"abc", "none"}};
    for (const auto& [path, expected] : cases) {
        ASSERT_TRUE(UsbPort_OpenDevice(context));
        context.devicePath = CopyTextToGlobal(path);
        EXPECT_EQ(serialNumber(20), expected) << path;
    }
}

}  // namespace
}  // namespace zorsc::usbport
