#include "sc/spooler/packed_records.h"

#include <cstring>
#include <span>

#include "base/global_memory.h"
#include "sc/spooler/extent.h"

namespace zorsc::sc {
namespace {

using Bytes = std::span<const BYTE>;

struct ShortHeader {
    DWORD totalSize;
    Extent first;
    Extent second;
    Extent third;
    DWORD value;
    Extent data;
};
static_assert(sizeof(ShortHeader) == 40);

struct LongHeader {
    DWORD totalSize;
    DWORD value1;
    uint64_t value2;
    Extent first;
    Extent second;
    DWORD value3;
    Extent data;
    DWORD notWritten;
};
static_assert(sizeof(LongHeader) == 48);

Bytes BytesOf(const void* data, size_t size) {
    return {static_cast<const BYTE*>(data), data ? size : 0};
}

Bytes BytesOf(const wchar_t* text) {
    return BytesOf(text, text ? (wcslen(text) + 1) * sizeof(wchar_t) : 0);
}

// Puts the payload at the record's end so far, and moves that end on.
Extent Append(BYTE* record, DWORD& end, Bytes payload) {
    if (payload.empty()) return {};
    const Extent extent = {end, static_cast<DWORD>(payload.size())};
    std::ranges::copy(payload, record + end);
    end += extent.size;
    return extent;
}

}  // namespace

BYTE* PackBidiRequestRecord(const wchar_t* first, const wchar_t* second, const wchar_t* third, DWORD value,
                            const void* data, DWORD dataSize) {
    size_t size = sizeof(ShortHeader) + BytesOf(data, dataSize).size();
    for (const wchar_t* text : {first, second, third}) size += BytesOf(text).size();
    GlobalPtr<BYTE> record = size <= MAXDWORD ? AllocGlobal<BYTE>(size) : nullptr;
    if (!record) return nullptr;

    ShortHeader header = {};
    header.totalSize = sizeof header;
    header.value = value;
    header.first = Append(record.get(), header.totalSize, BytesOf(first));
    header.second = Append(record.get(), header.totalSize, BytesOf(second));
    header.third = Append(record.get(), header.totalSize, BytesOf(third));
    header.data = Append(record.get(), header.totalSize, BytesOf(data, dataSize));
    std::memcpy(record.get(), &header, sizeof header);
    return record.release();
}

bool FillPackedBidiRecord(BYTE* record, DWORD value1, uint64_t value2, const wchar_t* first, const wchar_t* second,
                          DWORD value3, const void* data, DWORD dataSize) {
    if (!record) return false;

    LongHeader header = {};
    header.totalSize = sizeof header;
    header.value1 = value1;
    header.value2 = value2;
    header.value3 = value3;
    header.first = Append(record, header.totalSize, BytesOf(first));
    header.second = Append(record, header.totalSize, BytesOf(second));
    header.data = Append(record, header.totalSize, BytesOf(data, dataSize));
    std::memcpy(record, &header, offsetof(LongHeader, notWritten));
    return true;
}

}  // namespace zorsc::sc
