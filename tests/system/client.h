#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "base/printer.h"
#include "sim/clock.h"
#include "sim/world/world.h"
#include "zorsc.h"

namespace sim {

inline void PrintTo(Road road, std::ostream* out) {
    *out << InfoOf(road).name;
}

}  // namespace sim

namespace system_test {

using sim::Road;
using testing::ElementsAre;
using testing::IsEmpty;

inline constexpr OdraParamBlock kNoParams = {};
inline constexpr uint32_t kPrint = SC_SERVICE_PRINT;
inline constexpr uint32_t kMaintenance = SC_SERVICE_MAINTENANCE;

// A result with copies of what was handed out beside it.
struct Answer {
    SCResultCode result = SC_OK;
    std::optional<std::string> bytes = {};
    std::optional<std::string> detail = {};

    bool operator==(const Answer&) const = default;

    friend void PrintTo(const Answer& answer, std::ostream* out) {
        *out << answer.result << ", " << answer.bytes.value_or("nothing").substr(0, 1000) << ", "
             << answer.detail.value_or("no detail");
    }
};

inline std::optional<std::string> Take(void* memory, size_t size) {
    if (!memory) return std::nullopt;
    std::string copy(static_cast<char*>(memory), size);
    SCReleaseMem(memory);
    return copy;
}

inline Answer GetStatus(SCHandle handle, uint32_t service = kPrint, uint64_t options = 0, uint32_t jobId = 0) {
    OdraStatusBlock block = {};
    block.options = options;
    const SCResultCode result = Send_GetStatus(handle, service, jobId, &block);
    return {result, Take(block.document, block.length), Take(block.detail, block.detail ? strlen(block.detail) : 0)};
}

inline std::string StatusOf(std::string_view state, std::string_view service = "print") {
    return sim::Response("GetStatus", service, "OK", sim::Element("odra:status", state));
}

// XML turns each line end into a line feed, so that is what a document looks like after a trip inside another.
inline std::string WithLineFeeds(std::string text) {
    std::erase(text, '\r');
    return text;
}

// A print status of exactly that many bytes.
inline std::string StatusOfSize(size_t size) {
    return StatusOf(std::string(size - StatusOf("").size(), 'x'));
}

// An application on a simulated computer, whose pauses take no time. It must leave nothing open.
class Client : public sim::World {
public:
    // Only initialised, so that the world can still be changed before the open.
    struct Unopened {
        Road road;
    };

    explicit Client(Unopened unopened) : World(unopened.road) {
        if (wsd) wsd->SkipWaits(clock);
        Initialize();
    }
    explicit Client(Road road) : Client(Unopened{road}) {
        EXPECT_EQ(Open(), SC_OK);
        printer.ForgetReceived();
    }

    ~Client() {
        SCTerminate(handle);
        wsd.reset();  // It has the clock.
        EXPECT_TRUE(HoldsNothing());
    }

    testing::AssertionResult HoldsNothing() const {
        const auto holds = [](const char* what) { return testing::AssertionFailure() << "it holds " << what; };
        if (pu1.openHandles || pu2.openHandles || pu3.openHandles) return holds("a handle of a port library");
        if (bidi.Outstanding() != 0) return holds("a bidi object");
        if (spooler.OpenHandles() != 1) return holds("a spooler handle");
        if (usb && usb->IsOpen()) return holds("the USB device");
        if (network && !network->AwaitIdle()) return holds("a connection");
        return testing::AssertionSuccess();
    }

    SCResultCode Initialize(const wchar_t* documentName = nullptr) {
        SCTerminate(std::exchange(handle, nullptr));
        return SCInitialize(spoolerHandle.get(), documentName, &handle);
    }

    SCResultCode Open() { return SCOpen_mnt(handle, SC_MODE_PREFER_MANAGER); }

    Answer Status(uint32_t service = kPrint, uint64_t options = 0) { return GetStatus(handle, service, options); }

    Answer Query(decltype(Send_GetCapability) send, uint32_t service = kPrint, uint64_t timeout = 0) {
        OdraQueryBlock block = {};
        block.timeout = timeout;
        const SCResultCode result = send(handle, service, &block);
        return {result, Take(block.document, block.length)};
    }

    Answer ReceiveData() {
        OdraReceiveBlock block = {};
        const SCResultCode result = Send_ReceiveData(handle, SC_SERVICE_MEDIA, job, &block);
        return {result, Take(block.data, block.size), block.more ? std::optional("more") : std::nullopt};
    }

    SCResultCode StartJob(const OdraParamBlock& block = kNoParams) {
        return Send_StartJob(handle, kMaintenance, &job, &spoolJob, nullptr, &block);
    }
    SCResultCode Clean(const OdraParamBlock& block = kNoParams) {
        return Send_Cleaning(handle, kMaintenance, job, nullptr, &block);
    }
    SCResultCode EndJob() { return Send_EndJob(handle, kMaintenance, job, nullptr, &kNoParams); }

    // Over USB: from now on only the library's pauses and the printer's waits move the library's clock, and the printer
    // says nothing unasked, so that the verdict rests on that clock alone.
    void KeepUsbTimeOnTheClock() {
        clock.StopRealTime();
        usb->SkipWaits(clock);
        usb->ReportStatusUnasked(false);
    }

    sim::Clock clock;
    zorsc::UniquePrinter spoolerHandle = zorsc::OpenPrinterByName(queue.name.c_str());
    SCHandle handle = nullptr;
    uint32_t job = 0;
    uint32_t spoolJob = 0;
};

}  // namespace system_test
