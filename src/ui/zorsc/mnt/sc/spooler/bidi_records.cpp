/*
 * Turns two kinds of bidi answer into lists of BidiRecord in global memory: the blobs of status
 * items, and the FSI field of a status text. Each list is allocated at its full length, filled
 * record by record under a UniqueRecordList and released to the caller only at the end, so a
 * failure midway frees it with its data. Offsets and sizes read from a blob are checked against
 * its length before a value is copied.
 */
#include "sc/spooler/bidi_records.h"

#include <cstring>
#include <optional>

#include "base/global_memory.h"
#include "base/text.h"
#include "sc/spooler/bidi_request.h"
#include "sc/spooler/bidi_session.h"
#include "sc/spooler/extent.h"

namespace zorsc::sc {
namespace {

using Bytes = std::span<const BYTE>;

// Copied byte for byte from the start of a status blob, so the order and width of the fields must
// stay, unread ones included. The value's offset counts from the start of the blob, not from the
// end of this header.
struct StatusItemHeader {
    DWORD unread1;
    DWORD isError;
    DWORD id;
    DWORD unread2;
    DWORD typeCode;
    Extent value;
};

struct VeldHeader {
    DWORD unread1;
    DWORD mustBeZero1;
    DWORD mustBeZero2;
    Extent secondText;
    DWORD unread2;
    Extent statusText;
};

// The index is the blob's type code, which is numbered unlike BidiRecordKind: code 1 becomes
// Number, which is 4, and code 2 becomes Text, which is 1.
constexpr BidiRecordKind kKindOfTypeCode[] = {BidiRecordKind::None, BidiRecordKind::Number, BidiRecordKind::Text,
                                              BidiRecordKind::Bytes};
constexpr DWORD kFsiRecordId = 238;

// Frees the list, its records and their data, where a GlobalPtr would free the list alone.
struct RecordListTraits : NullIsNone<BidiRecordList*> {
    static void Close(BidiRecordList* list) noexcept { FreeBidiRecordList(&list); }
};
using UniqueRecordList = Unique<RecordListTraits>;

UniqueRecordList MakeRecordList(DWORD count) {
    GlobalPtr<BidiRecordList> list = AllocGlobal<BidiRecordList>();
    GlobalPtr<BidiRecord> records = AllocGlobal<BidiRecord>(count);
    // A count of 0 gives a usable list even when its records pointer is null.
    if (!list || (count != 0 && !records)) return {};
    *list = {count, records.release()};
    return UniqueRecordList(list.release());
}

template <typename Header>
std::optional<Header> HeaderOf(Bytes blob) {
    Header header;
    if (blob.size() < sizeof header) return std::nullopt;
    // Copied out, since the blob need not be aligned for the header.
    std::memcpy(&header, blob.data(), sizeof header);
    return header;
}

// An empty extent is accepted whatever its offset. Otherwise its end must lie within the blob:
// offset 40 with size 8 needs at least 48 bytes.
std::optional<Bytes> Within(Bytes blob, Extent extent) {
    if (extent.size == 0) return Bytes();
    if (size_t{extent.offset} + extent.size > blob.size()) return std::nullopt;
    return blob.subspan(extent.offset, extent.size);
}

// The record owns the copy. A null pointer is a failure only if there were bytes to copy.
bool Fill(BidiRecord& record, DWORD id, BidiRecordKind kind, Bytes value) {
    record = {id, kind, static_cast<DWORD>(value.size()), CopyBytesToGlobal(value).release(), 0};
    return value.empty() || record.data;
}

bool FillFromStatusItem(BidiRecord& record, Bytes blob) {
    const auto header = HeaderOf<StatusItemHeader>(blob);
    const auto value = header ? Within(blob, header->value) : std::nullopt;
    if (!header || !value) return false;

    const bool known = header->typeCode < std::size(kKindOfTypeCode);
    const BidiRecordKind kind = known ? kKindOfTypeCode[header->typeCode] : BidiRecordKind::None;
    // An error item is marked as Text whatever its type code.
    return Fill(record, header->id, header->isError ? BidiRecordKind::Text : kind, *value);
}

// A field of "1F" gives 31, stored as the four bytes 1F 00 00 00; a negative number is refused.
// The record's id is 238, not the 1 that was asked for.
bool FillFromFsiField(BidiRecord& record, const wchar_t* statusText) {
    constexpr int kHexadecimal = 16;

    const GlobalPtr<wchar_t> field(GetFsiFieldValue(statusText, kFsiField));
    if (!field) return false;
    const long number = wcstol(field.get(), nullptr, kHexadecimal);
    const Bytes value(reinterpret_cast<const BYTE*>(&number), sizeof number);
    return number >= 0 && Fill(record, kFsiRecordId, BidiRecordKind::Number, value);
}

// Unlike in Within, an offset or size of 0 means that the text is missing, which fails the whole
// query.
std::optional<std::wstring> VeldText(Bytes blob, Extent extent) {
    const auto bytes = extent.offset != 0 && extent.size != 0 ? Within(blob, extent) : std::nullopt;
    return bytes ? Widen(TextWithin<char>(*bytes), CP_ACP) : std::nullopt;
}

}  // namespace

bool QueryPrinterStatusRecords(HANDLE printer, const wchar_t* printerName, DWORD inputSize, const void* input,
                               BidiRecordList** list, HANDLE token) {
    if (!list) return false;
    const BidiSession session(printer, printerName, L"\\Printer.Orvia.QV.Info.PrinterStatus:Value", BIDI_ACTION_GET,
                              inputSize, input, token);
    return session && BidiCollectStatusRecords(session.Spooler(), session.Request(), list);
}

bool BidiCollectStatusRecords(IBidiSpl* spooler, IBidiRequest* request, BidiRecordList** list) {
    if (!spooler || !request || !list) return false;
    *list = nullptr;

    const DWORD count = CountBidiOutput(*request);
    UniqueRecordList records = MakeRecordList(count);
    if (!records) return false;

    bool used = false;
    for (DWORD index = 0; index < count; ++index) {
        // Record and item share their index; an item that is no blob leaves its record unfilled.
        const BidiOutputItem item(*request, index);
        used = item && item.Type() == BIDI_BLOB;
        if (used && !FillFromStatusItem(records->records[index], item.Bytes())) return false;
    }
    if (used) *list = records.release();
    return used;
}

bool QueryDeviceIdVeld(HANDLE printer, const wchar_t* /*printerName*/, DWORD idCount, const DWORD* ids,
                       BidiRecordList** list, HANDLE token) {
    if (!printer || !list) return false;
    // The result is ignored: the query goes out even if the preamble failed.
    SendPrinterNamePreamble(printer, token);

    UniqueGlobal<BYTE> output;
    DWORD size = 0;
    if (!BidiGetRequest(printer, nullptr, L"\\Printer.Orvia.QV.Info.DeviceIDVELD:Value", BIDI_ACTION_GET, 0, nullptr,
                        &size, output.put(), token)) {
        return false;
    }

    const Bytes blob(output.get(), size);
    const auto header = HeaderOf<VeldHeader>(blob);
    if (!header || header->mustBeZero1 != 0 || header->mustBeZero2 != 0) return false;
    const auto status = VeldText(blob, header->statusText);
    const auto second = VeldText(blob, header->secondText);
    return status && second && BuildVeldRecordList(ids, idCount, status->c_str(), second->c_str(), list);
}

bool BuildVeldRecordList(const DWORD* ids, DWORD idCount, const wchar_t* statusText, const wchar_t* /*secondText*/,
                         BidiRecordList** list) {
    if (!ids || !statusText || !list) return false;
    *list = nullptr;

    UniqueRecordList records = MakeRecordList(idCount);
    if (!records) return false;
    for (DWORD index = 0; index < idCount; ++index) {
        if (ids[index] == kFsiField && !FillFromFsiField(records->records[index], statusText)) return false;
    }
    *list = records.release();
    return true;
}

wchar_t* GetFsiFieldValue(const wchar_t* text, DWORD mode) {
    constexpr std::wstring_view kKey = L"FSI:";

    if (mode != kFsiField) return nullptr;
    std::wstring_view rest = ViewOf(text);
    // In "MFG:X;FSI:1F;" the first pass drops "MFG:X;", and the value is then "1F". A text without
    // the key runs out of separators and gives null.
    while (!StartsWithNoCase(rest, kKey)) {
        const size_t separator = rest.find(L';', 1);
        if (separator == rest.npos) return nullptr;
        rest.remove_prefix(separator + 1);
    }
    rest.remove_prefix(kKey.size());
    const std::wstring_view value = rest.substr(0, rest.find(L';'));
    return value.empty() ? nullptr : CopyTextToGlobal(value).release();
}

void FreeBidiRecordList(BidiRecordList** list) {
    if (!list || !*list) return;
    // The caller's pointer is cleared first. The loop frees the data, then the owners free the
    // array and last the list that points to it.
    const GlobalPtr<BidiRecordList> owner(std::exchange(*list, nullptr));
    const GlobalPtr<BidiRecord> records(owner->records);
    for (const BidiRecord& record : std::span(records.get(), owner->count)) BidiFreeMemory(record.data);
}

}  // namespace zorsc::sc
