#include <gmock/gmock.h>

#include <cstring>

#include "base/printer.h"
#include "base/text.h"
#include "sc/spooler/bidi_records.h"
#include "sc/spooler/bidi_request.h"
#include "sc/spooler/bidi_session.h"
#include "sc/spooler/packed_records.h"
#include "sc/spooler/printer_facts.h"
#include "sc/text/heap_string.h"
#include "sim/bidi.h"

namespace zorsc::sc {
namespace {

using testing::ElementsAre;

std::string Words(std::initializer_list<DWORD> words) {
    return {reinterpret_cast<const char*>(words.begin()), words.size() * sizeof(DWORD)};
}

// Each record as "id kind data"; the list is freed.
std::vector<std::string> Take(BidiRecordList*& list) {
    std::vector<std::string> records;
    for (const BidiRecord& record : std::span(list->records, list->count)) {
        records.push_back(FormatText("%lu %lu ", record.id, record.kind).append(AsText({record.data, record.size})));
    }
    FreeBidiRecordList(&list);
    return records;
}

class BidiHelpers : public testing::Test {
protected:
    ~BidiHelpers() override { EXPECT_EQ(bidi.Outstanding(), 0); }

    void Answer(const std::wstring& name, const sim::BidiReply& reply) {
        bidi.Answer(L"\\Printer.Orvia.QV.Info." + name + L":Value", [reply](auto&) { return reply; });
    }

    sim::Spooler spooler;
    sim::Bidi bidi{spooler};
    sim::Queue& queue = spooler.Add({});
    const UniquePrinter printer = OpenPrinterByName(queue.name.c_str());
    BidiRecordList* list = nullptr;
};

TEST_F(BidiHelpers, ReadStatusRecordsWithinTheirBlobs) {
    const auto query = [&](std::vector<sim::BidiItem> items) {
        Answer(L"PrinterStatus", {std::move(items)});
        return QueryPrinterStatusRecords(nullptr, queue.name.c_str(), 0, nullptr, &list, nullptr);
    };
    const auto item = [](DWORD error, DWORD id, DWORD type, DWORD offset, DWORD size) {
        return sim::BidiItem{{Words({0, error, id, 0, type, offset, size}) + "abcd"}};
    };
    const sim::BidiItem good = item(0, 1, 1, 28, 4);
    const sim::BidiItem notABlob = {{"text"}, BIDI_STRING};

    ASSERT_TRUE(
        query({good, item(0, 2, 2, 30, 2), notABlob, item(0, 3, 3, 0, 0), item(1, 4, 3, 28, 1), item(0, 5, 9, 31, 1)}));
    EXPECT_THAT(Take(list), ElementsAre("1 4 abcd", "2 1 cd", "0 0 ", "3 3 ", "4 1 a", "5 0 d"));

    // The byte that this header lacks would make it a valid one.
    const sim::BidiItem cut = {{std::string(27, '\0')}};
    const sim::Hook padded =
        SIM_WRAP(CoTaskMemAlloc, [](auto next, SIZE_T size) { return std::memset(next(size + 1), 0, size + 1); });
    for (const sim::BidiItem& bad : {item(0, 1, 1, 28, 5), item(0, 1, 1, 0xFFFFFFFF, 2), cut}) {
        EXPECT_FALSE(query({bad, good}));
    }
    EXPECT_FALSE(query({good, notABlob}));
    EXPECT_FALSE(query({}));
    EXPECT_EQ(list, nullptr);
}

TEST_F(BidiHelpers, ReadTheStatusFieldOfTheDeviceIdWithinItsBlob) {
    const DWORD ids[] = {2, kFsiField};
    const auto query = [&](const std::string& blob) {
        Answer(L"DeviceIDVELD", sim::BidiReply::Of(blob));
        return QueryDeviceIdVeld(printer.get(), nullptr, 2, ids, &list, nullptr);
    };
    const auto blob = [](const std::string& status, DWORD excess = 0, DWORD secondOffset = 32, DWORD zero = 0) {
        return Words({0, zero, 0, secondOffset, 1, 0, 33, static_cast<DWORD>(status.size()) + excess}) + "2" + status;
    };

    ASSERT_TRUE(query(blob("A:1;fsi:1F;B:2")));
    EXPECT_THAT(Take(list), ElementsAre("0 0 ", "238 4 " + Words({31})));
    ASSERT_TRUE(query(blob("FSI: 0xFFFFFFFFF")));
    EXPECT_THAT(Take(list), ElementsAre("0 0 ", "238 4 " + Words({0x7FFFFFFF})));

    for (const std::string& bad :
         {blob("FSI:1", 1), blob("FSI:1", 0, 1000), blob("FSI:1", 0, 0), blob("FSI:1", 0, 32, 1), blob("FSI:-1"),
          blob("FSI:;"), blob(";FSI:1"), blob("FSI:1").substr(0, 31)}) {
        EXPECT_FALSE(query(bad)) << bad.substr(31);
    }
}

TEST_F(BidiHelpers, FillACallersBufferOnlyWhenItFits) {
    bidi.Answer(L"value", [](auto&) { return sim::BidiReply{{{{"ab"}}, {{"cd"}}}}; });
    const auto get = [&](DWORD capacity, BYTE** output) {
        return BidiSendRequest(printer.get(), nullptr, L"value", L"GetAll", 0, nullptr, capacity, output, nullptr);
    };

    BYTE room[] = "....";
    BYTE* target = room;
    EXPECT_FALSE(get(0, &target));
    EXPECT_FALSE(get(3, &target));
    EXPECT_EQ(room[3], '.');
    EXPECT_TRUE(get(4, &target));
    EXPECT_EQ(AsText({room, 4}), "abcd");

    UniqueGlobal<BYTE> made;
    ASSERT_TRUE(get(0, made.put()));
    EXPECT_EQ(AsText({made.get(), 4}), "abcd");
    EXPECT_FALSE(BidiCloseSession(nullptr, nullptr, kRequestCreated));
}

TEST_F(BidiHelpers, ImpersonateOnlyForTheRequest) {
    std::vector<std::string> steps;
    const sim::Hooks hooks = {
        SIM_HOOK(SetThreadToken, [&](auto...) { return steps.emplace_back("impersonate"), TRUE; }),
        SIM_HOOK(RevertToSelf, [&] { return steps.emplace_back("revert"), TRUE; }),
    };
    bidi.Answer(L"value", [&](auto&) { return steps.emplace_back("send"), sim::BidiReply{.result = E_FAIL}; });
    EXPECT_FALSE(BidiSendRequest(printer.get(), nullptr, L"value", L"Set", 1, "x", 0, nullptr, &steps));
    EXPECT_THAT(steps, ElementsAre("impersonate", "send", "revert"));
}

TEST_F(BidiHelpers, AreAvailableForOlderDrivers) {
    EXPECT_TRUE(IsBidiAvailable(printer.get(), true));
    queue.attributes = 0;
    EXPECT_FALSE(IsBidiAvailable(printer.get(), true));
    EXPECT_TRUE(IsBidiAvailable(printer.get(), false));
    queue.driver.version = kVersion4Driver;
    EXPECT_FALSE(IsBidiAvailable(printer.get(), false));

    HeapPtr<BYTE> info;
    ASSERT_TRUE(GetPrinterInfo(printer.get(), 5, info.put()));
    EXPECT_EQ(reinterpret_cast<PRINTER_INFO_5W*>(info.get())->pPortName, queue.port);
}

TEST(PackedRecords, PutTheirPayloadsBehindTheHeader) {
    const GlobalPtr<BYTE> packed(PackBidiRequestRecord(L"a", nullptr, L"bc", 7, "xyz", 3));
    EXPECT_EQ(AsText({packed.get(), 53}),
              Words({53, 40, 4, 0, 0, 44, 6, 7, 50, 3}) + sim::WideBytes(L"a") + sim::WideBytes(L"bc") + "xyz");

    std::vector<BYTE> record(56, '.');
    ASSERT_TRUE(FillPackedBidiRecord(record.data(), 1, 0x300000002, nullptr, L"a", 4, "xyz", 3));
    EXPECT_EQ(AsText(record), Words({55, 1, 2, 3, 0, 0, 48, 4, 4, 52, 3}) + "...." + sim::WideBytes(L"a") + "xyz.");
}

}  // namespace
}  // namespace zorsc::sc
