// The readers of the spooler's bidi output. An input is the items of one reply, with kSeparator between them; the first
// byte of each holds its flags.

#include "sim/bidi.h"

#include <cstring>

#include "base/global_memory.h"
#include "base/printer.h"
#include "base/text.h"
#include "fuzz/readers/random.h"
#include "fuzz/readers/target.h"
#include "fuzz/require.h"
#include "sc/spooler/bidi_records.h"
#include "sc/spooler/bidi_request.h"
#include "sc/text/heap_string.h"

namespace fuzz {
namespace {

using namespace zorsc;
using namespace zorsc::sc;

constexpr std::string_view kSeparator = "||";
constexpr wchar_t kStatusSchema[] = L"\\Printer.Orvia.QV.Info.PrinterStatus:Value";
constexpr wchar_t kVeldSchema[] = L"\\Printer.Orvia.QV.Info.DeviceIDVELD:Value";

enum Flag : char { kBlob = 0, kText = 1, kFails = 2, kRereading = 4 };  // A rereading is the item before, read again.

struct StatusHeader {
    DWORD unread1, isError, id, unread2, typeCode, offset, size;
};

struct VeldHeader {
    DWORD unread1, zero1, zero2, secondOffset, secondSize, unread2, statusOffset, statusSize;
};

std::string Item(Flag flag, std::string_view bytes) {
    return std::string(1, flag).append(bytes).append(kSeparator);
}

template <typename Header>
std::string Blob(const Header& header, std::string_view values) {
    return std::string(reinterpret_cast<const char*>(&header), sizeof header).append(values);
}

template <typename Header>
Header HeaderOf(std::string_view blob) {
    Header header;
    RequireInside(0, sizeof header, blob.size());
    std::memcpy(&header, blob.data(), sizeof header);
    return header;
}

sim::BidiReply ReplyOf(std::string_view input) {
    sim::BidiReply reply;
    while (!input.empty()) {
        const std::string_view item = input.substr(0, input.find(kSeparator, 1));
        input.remove_prefix(std::min(item.size() + kSeparator.size(), input.size()));

        const char flags = item.front();
        if (reply.items.empty() || !(flags & kRereading))
            reply.items.push_back({{}, flags & kText ? BIDI_STRING : BIDI_BLOB});
        auto& reading = reply.items.back().readings.emplace_back();
        if (!(flags & kFails)) reading = item.substr(1);
    }
    return reply;
}

enum class Pass { First, Second };

// The items that answer in one pass over the reply, joined; none when the last one does not.
std::optional<std::string> Joined(const sim::BidiReply& reply, Pass pass) {
    std::string joined;
    bool answered = false;
    for (const sim::BidiItem& item : reply.items) {
        const auto& reading = item.readings[pass == Pass::Second && item.readings.size() > 1 ? 1 : 0];
        joined += reading.value_or("");
        answered = reading.has_value();
    }
    return answered ? std::optional(joined) : std::nullopt;
}

class Extension {
public:
    Extension() {
        for (const wchar_t* schema : {kStatusSchema, kVeldSchema, kDeviceIdSchema}) {
            m_bidi.Answer(schema, [this](auto&) { return *m_reply; });
        }
    }

    bool Check(std::string_view input) {
        const sim::BidiReply reply = ReplyOf(input);
        m_reply = &reply;
        const std::optional<std::string> output = CheckNewBuffer();
        CheckCallersBuffer(Random(input).Length(input.size()));
        CheckText(output);
        const bool hasStatus = CheckStatus();
        const bool hasVeld = CheckVeld(output);

        Require(m_bidi.Outstanding() == 0, "every object is released");
        m_bidi.ForgetRequests();
        return hasStatus || hasVeld;
    }

private:
    std::optional<std::string> CheckNewBuffer() {
        UniqueGlobal<BYTE> buffer;
        DWORD size = 0;
        if (!BidiGetRequest(m_printer.get(), nullptr, kVeldSchema, BIDI_ACTION_GET, 0, nullptr, &size, buffer.put(),
                            nullptr)) {
            const auto first = Joined(*m_reply, Pass::First);
            Require(!first || first != Joined(*m_reply, Pass::Second), "a steady output is collected");
            Require(!buffer && size == 0, "an output is handed out on success only");
            return std::nullopt;
        }
        const std::string output(AsText({buffer.get(), size}));
        Require(output == Joined(*m_reply, Pass::Second), "an output is the items that answered");
        return output;
    }

    void CheckCallersBuffer(DWORD capacity) {
        std::vector<BYTE> room(capacity);
        BYTE* buffer = room.data();
        const bool filled = BidiSendRequest(m_printer.get(), nullptr, kVeldSchema, BIDI_ACTION_GET, 0, nullptr,
                                            capacity, &buffer, nullptr);
        const auto output = Joined(*m_reply, Pass::First);
        Require(filled == (output && output->size() <= capacity), "a buffer is filled when the output fits");
        Require(!filled || AsText(room).starts_with(*output), "a filled buffer holds the output");
    }

    void CheckText(const std::optional<std::string>& output) {
        HeapPtr<wchar_t> text;
        const bool found = GetIEEE1284DeviceID(m_printer.get(), text.put());
        Require(found == bool(text), "a text is handed out on success only");
        if (!found) return;
        const std::string_view bytes(reinterpret_cast<const char*>(text.get()), wcslen(text.get()) * sizeof(wchar_t));
        Require(output && output->starts_with(bytes), "a text comes from the output");
    }

    bool CheckStatus() {
        BidiRecordList* list = nullptr;
        const bool found = QueryPrinterStatusRecords(m_printer.get(), nullptr, 0, nullptr, &list, nullptr);
        Require(found == (list != nullptr), "a status is handed out on success only");
        if (!list) return false;

        Require(list->count == m_reply->items.size(), "there is a record for each item");
        for (DWORD index = 0; index < list->count; ++index)
            RequireRecordOf(m_reply->items[index], list->records[index]);
        FreeBidiRecordList(&list);
        return true;
    }

    static void RequireRecordOf(const sim::BidiItem& item, const BidiRecord& record) {
        const std::optional<std::string>& blob = item.readings.front();
        if (!blob || item.type != BIDI_BLOB)
            return Require(!record.data && record.size == 0, "only a blob has a value");

        const auto header = HeaderOf<StatusHeader>(*blob);
        Require(record.id == header.id && record.size == header.size, "a record is what its header says");
        if (record.size == 0) return;
        RequireInside(header.offset, header.size, blob->size());
        Require(AsText({record.data, record.size}) == blob->substr(header.offset, header.size),
                "a value comes from its blob");
    }

    bool CheckVeld(const std::optional<std::string>& output) {
        BidiRecordList* list = nullptr;
        const bool found = QueryDeviceIdVeld(m_printer.get(), nullptr, 1, &kFsiField, &list, nullptr);
        Require(found == (list != nullptr), "a field is handed out on success only");
        if (!list) return false;

        const std::string blob = output.value_or("");
        const auto header = HeaderOf<VeldHeader>(blob);
        RequireInside(header.statusOffset, header.statusSize, blob.size());
        RequireInside(header.secondOffset, header.secondSize, blob.size());
        Require(list->count == 1 && list->records->size == sizeof(long), "the field is one number");
        Require(*reinterpret_cast<const long*>(list->records->data) >= 0, "the field is not negative");
        FreeBidiRecordList(&list);
        return true;
    }

    ComApartment m_apartment{COINIT_APARTMENTTHREADED};  // Spares each request the making of one.
    sim::Spooler m_spooler;
    sim::Bidi m_bidi{m_spooler};
    UniquePrinter m_printer = OpenPrinterByName(m_spooler.Add({}).name.c_str());
    const sim::BidiReply* m_reply = nullptr;
};

std::string Status(DWORD typeCode, std::string_view value) {
    return Blob(StatusHeader{0, 0, typeCode, 0, typeCode, sizeof(StatusHeader), static_cast<DWORD>(value.size())},
                value);
}

std::string Veld(std::string_view text) {
    const auto size = static_cast<DWORD>(text.size());
    return Blob(VeldHeader{0, 0, 0, sizeof(VeldHeader), size, 0, sizeof(VeldHeader), size}, text);
}

}  // namespace

Target BidiTarget() {
    const std::string deviceId = sim::Printer().DeviceId();
    const std::string number = Item(kBlob, Status(1, "1234"));
    const std::string veld = Veld(deviceId + "FSI:1F");
    return {
        .seeds = {number, number + Item(kText, "text") + Item(kFails, "") + Item(kBlob, Status(2, deviceId)),
                  Item(kBlob, veld), Item(kBlob, veld) + Item(kRereading, Veld("fsi:0;A:1")),
                  Item(kBlob, veld.substr(0, sizeof(DWORD))) + Item(kBlob, veld.substr(sizeof(DWORD))),
                  Item(kText, sim::WideBytes({deviceId.begin(), deviceId.end()}))},
        .tokens = {std::string(kSeparator), number, Item(kFails, ""), Item(kRereading, "x"), "FSI:", ";", "-", "0x"},
        .check = [extension =
                      std::make_shared<Extension>()](std::string_view input) { return extension->Check(input); },
        .maxSize = size_t{2} * 1024};
}

}  // namespace fuzz
