#include "common/database/item_tables.h"

#include <algorithm>
#include <span>

namespace zorsc::common {
namespace {

// The sizes of the units that elements are made of.
constexpr DWORD kNumber = 4;
constexpr DWORD kLongNumber = 8;

struct DatabaseItemSizeEntry {
    WORD item;
    DWORD elementSize;
};

constexpr DatabaseItemSizeEntry kSharedItemSizes[] = {
    {2, kLongNumber},  {5, kNumber},       {6, kNumber},       {8, kLongNumber},  {11, kLongNumber},
    {16, kLongNumber}, {19, kLongNumber},  {20, kLongNumber},  {29, kLongNumber}, {43, kLongNumber},
    {132, kNumber},    {149, kLongNumber}, {150, kLongNumber}, {325, kNumber},
};

// The rows in which the two forms of the database differ.
constexpr DatabaseItemSizeEntry DatabaseItemSizeTable[] = {{297, kLongNumber}, {298, kLongNumber}};
constexpr DatabaseItemSizeEntry DatabaseItemSizeTableEx[] = {{297, kNumber}, {298, kNumber}};

struct CodedItem {
    WORD item;
    WORD code;
};

constexpr CodedItem kCodedItems[] = {
    {4108, 4}, {4110, 5}, {4114, 7}, {4116, 6}, {4118, 8}, {4173, 81}, {4196, 106}, {4161, 9}, {4247, 169},
};

using SizeTable = std::span<const DatabaseItemSizeEntry>;

DWORD CountElements(SizeTable ownRows, WORD item, DWORD size) noexcept {
    for (const SizeTable rows : {ownRows, SizeTable(kSharedItemSizes)}) {
        const auto row = std::ranges::find(rows, item, &DatabaseItemSizeEntry::item);
        if (row != rows.end()) return size / row->elementSize;
    }
    return kUnknownItemCount;
}

}  // namespace

DWORD GetDatabaseItemCount(WORD item, DWORD size) noexcept {
    return CountElements(DatabaseItemSizeTable, item, size);
}

DWORD GetDatabaseItemCountEx(WORD item, DWORD size) noexcept {
    return size == 0 ? kUnknownItemCount : CountElements(DatabaseItemSizeTableEx, item, size);
}

WORD MapCodeToDatabaseItem(WORD code) noexcept {
    const CodedItem* row = std::ranges::find(kCodedItems, code, &CodedItem::code);
    return row == std::end(kCodedItems) ? 0 : row->item;
}

}  // namespace zorsc::common
