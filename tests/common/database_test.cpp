#include "common/database/handle.h"
#include "common/database/items.h"
#include "common/database/lists.h"
#include "common/database/module_path.h"
#include "common/database/printer_data.h"
#include "common/memory.h"
#include "tests/common/fixture.h"

namespace zorsc::common {
namespace {

class Database : public Installed {
protected:
    GlobalPtr<void> Read(WORD item) {
        return GlobalPtr<void>(GetDatabaseItem(item, Printer(), nullptr, nullptr, nullptr, &count));
    }

    // The last request, as its twelve 64-bit words.
    std::array<ULONGLONG, 12> Request() const { return std::bit_cast<decltype(Request())>(database.lastCall.request); }

    DWORD count = 0;
};

TEST_F(Database, IsNamedAfterTheDriversDataFile) {
    const struct {
        DWORD version;
        const wchar_t* dataFile;
        const wchar_t* module;
    } cases[] = {
        {3, L"C:\\a.b\\ABCDE5J.GPD", L"ZORZQLQ5J.DLL"},
        {4, L"C:\\XXXX123.GPD", L"ZORZQLQ3F.DLL"},
        {4, L"C:\\XXXX7X9.GPD", L"ZORZQLQ07.DLL"},
        {3, L"5J.GPD", nullptr},
        {3, L"C:\\nodot", nullptr},
    };
    for (const auto& c : cases) {
        queue.driver.version = c.version;
        queue.driver.dataFile = c.dataFile;
        EXPECT_EQ(GetPrinterDatabasePath(Printer(), out, MAX_PATH), c.module != nullptr);
        EXPECT_EQ(out, c.module ? (product / c.module).native() : L"");
    }

    EXPECT_TRUE(EncodeBase36Pair(L"1295", out, 3));
    EXPECT_STREQ(out, L"ZZ");
    EXPECT_FALSE(EncodeBase36Pair(L"1296", out, 3));
    EXPECT_FALSE(EncodeBase36Pair(L"1", out, 2));
}

TEST_F(Database, OpensInBothFormsUnlessItsVersionIsWrong) {
    const std::pair<std::string, bool> versions[] = {
        {NumberBytes({100}), true},  {NumberBytes({145}), true},  {NumberBytes({99}), false},
        {NumberBytes({146}), false}, {NumberBytes({1, 2}), true}, {"\x01", true},
    };
    for (const auto& [version, opens] : versions) {
        database.items[5] = version;
        PrinterDatabaseHandle handle = {};
        EXPECT_EQ(OpenPrinterDatabase(Printer(), nullptr, &handle), opens);
        UnloadPrinterDatabase(&handle);
        PrinterDatabaseHandle* own = OpenPrinterDatabaseHandle(Printer(), nullptr);
        EXPECT_EQ(own != nullptr, opens);
        ClosePrinterDatabase(own);
        EXPECT_EQ(AttachPrinterDatabase(Printer(), nullptr, Source(), nullptr, &handle), opens);
        EXPECT_EQ(handle.path, opens ? queue.driver.dataFile : L"");
        EXPECT_FALSE(GetModuleHandleW(L"ZORZQLQ01.DLL") || GetModuleHandleW(L"zordt01.dat"));
    }

    Place(StandIn::WebManual, product / "ZORZQLQ01.DLL");
    EXPECT_FALSE(Read(16));
    remove(product / "ZORZQLQ01.DLL");
    EXPECT_FALSE(Read(16));
}

TEST_F(Database, GetsTheRequestOfEachSectionAndForm) {
    const struct {
        WORD item;
        int section;
        DatabaseSelector selector;
        ULONGLONG firstCode, secondCode, argument, flag;
    } cases[] = {
        {4095, 0, DatabaseSelector{1}, 1, 5, 0xA1, 1},
        {4097, 1, DatabaseSelector{2}, 217, 217, 0xA1, 1},
        {12289, 2, DatabaseSelector{4}, 1, 1, 0xA1, 0},
        {20479, 4, DatabaseSelector{3}, 3, 4, 0, 0},
    };
    PrinterDatabaseHandle handle = {};
    ASSERT_TRUE(AttachPrinterDatabase(Printer(), nullptr, Source(), L"C:\\module", &handle));
    constexpr ULONGLONG kHeader = 0x3'0000'0060;
    const auto printer = reinterpret_cast<ULONGLONG>(Printer());
    const auto path = reinterpret_cast<ULONGLONG>(handle.path);
    void* const extra = reinterpret_cast<void*>(0xE1);

    for (const auto& c : cases) {
        GetDatabaseItem(c.item, Printer(), nullptr, &handle, extra, nullptr);
        EXPECT_EQ(database.lastCall.section, c.section);
        EXPECT_THAT(Request(), ElementsAre(kHeader, printer, 0, path, 0, 0, c.firstCode, 0xE1, 0, 0, 0, 0));
        GetDatabaseItemBasic(c.item, Printer(), nullptr, &handle, extra, nullptr);
        EXPECT_THAT(Request(), ElementsAre(kHeader, printer, 0, path, 0, 0, c.secondCode, 0xE1, 0, 0, 0, 0));
        GetDatabaseItemEx(c.item, Printer(), 0xA1, nullptr, &handle, extra, nullptr, 72, 80);
        EXPECT_THAT(Request(), ElementsAre(kHeader, printer, c.argument, path, 0, 0, c.secondCode, 0xE1, 0, 72, 80, 0));
        GetDatabaseItemEx2(c.item, Printer(), 0xA1, nullptr, &handle, extra, nullptr, 72, 80, 40);
        EXPECT_THAT(Request(),
                    ElementsAre(kHeader, printer, c.argument, path, c.flag, 40, c.secondCode, 0xE1, 0, 72, 80, 0));

        DatabaseRequest built;
        BuildDatabaseRequestEx2(&built, DatabaseSection(c.section), Printer(), 0xA1, &handle, extra, 72, 80, 40);
        EXPECT_EQ(std::bit_cast<decltype(Request())>(built), Request());

        DWORD value = 0;
        GetDatabaseDwordEx(c.selector, 1, Printer(), nullptr, &handle, nullptr, &value);
        EXPECT_EQ(std::pair(database.lastCall.section, Request()[6]), std::pair(c.section, c.secondCode));
    }

    for (const WORD item : {0, 4096, 8192, 12288, 16384, 20480}) {
        database.items[item] = "unreachable";
        EXPECT_FALSE(Read(item)) << item;
    }
}

TEST_F(Database, GivesItemsWithTheirCounts) {
    database.items[2] = std::string(64, 'x');
    const GlobalPtr<void> item = Read(2);
    ASSERT_TRUE(item);
    EXPECT_EQ(std::string(static_cast<char*>(item.get()), 64), database.items[2]);
    EXPECT_EQ(count, 8u);
    EXPECT_EQ(GetDatabaseItemCount(81, 64), 0xFFFFFFFF);
    EXPECT_EQ(std::pair(GetDatabaseItemCount(297, 8), GetDatabaseItemCountEx(297, 8)), std::pair(1ul, 2ul));
    EXPECT_EQ(std::pair(GetDatabaseItemCount(5, 0), GetDatabaseItemCountEx(5, 0)), std::pair(0ul, 0xFFFFFFFFul));
    EXPECT_EQ(std::pair(MapCodeToDatabaseItem(6), MapCodeToDatabaseItem(3)), (std::pair<WORD, WORD>(4116, 0)));

    PrinterDatabaseHandle handle = {};
    DatabaseRequest request;
    AttachPrinterDatabase(Printer(), nullptr, Source(), nullptr, &handle);
    BuildDatabaseRequestBasic(&request, DatabaseSection::Root, Printer(), &handle, nullptr);
    const auto query = [&](WORD number, DatabaseSection section = DatabaseSection::Root) {
        void* buffer = nullptr;
        const int result = QueryDatabaseItem(number, section, &request, &handle, &buffer, &count);
        EXPECT_EQ(GlobalPtr<void>(buffer) != nullptr, result == 0);
        return result;
    };
    database.items[3] = "";
    database.results[4] = 77;
    EXPECT_FALSE(Read(3));
    EXPECT_THAT((std::array{query(2), query(3), query(4), query(2, DatabaseSection{3})}), ElementsAre(0, 2, 77, -6));
}

TEST_F(Database, GivesNumbersAndZeroForWhatTheModelLacks) {
    const auto number = [&](WORD item) -> std::optional<DWORD> {
        DWORD value = 99;
        if (!GetDatabaseDword(DatabaseSelector::Root, item, Printer(), nullptr, nullptr, nullptr, &value)) return {};
        return value;
    };
    database.results = {{51, 1}, {53, 3}, {54, 4}};
    database.items[55] = "\x01\x02";
    EXPECT_THAT((std::array{number(6), number(51), number(53), number(54), number(55)}),
                ElementsAre(140u, 0u, 0u, std::nullopt, 0u));

    database.items[325] = NumberBytes({9, 8});
    EXPECT_EQ(ReadDatabaseItem325(Printer()), 9u);
    database.items[325] = "\x09";
    EXPECT_EQ(ReadDatabaseItem325(Printer()), 1u);

    database.items[132] = NumberBytes({1700, 1701, 1701, 6, 1701, 7});
    EXPECT_EQ(MapDatabaseErrorCode(Printer(), 1701), 6u);
    EXPECT_EQ(MapDatabaseErrorCode(Printer(), 1700), 1700u);
    EXPECT_EQ(MapDatabaseErrorCode(nullptr, 1700), 0u);
    database.items[132] = NumberBytes({1700, 5, 1701});
    EXPECT_EQ(MapDatabaseErrorCode(Printer(), 1701), 1701u);
}

TEST_F(Database, IntersectsListsWithinTheirBytes) {
    // Item 2 counts eight bytes to an element and item 500 has no count, so both counts overshoot.
    const auto intersect = [&](std::initializer_list<DWORD> keysA, std::initializer_list<DWORD> keysB) {
        database.items[2] = database.items[500] = "";
        for (const DWORD key : keysA) database.items[2] += NumberBytes({key, 0, 0, 0, 'a'});
        for (const DWORD key : keysB) database.items[500] += NumberBytes({key, 0, 0, 0, 'b'});
        database.items[500] += NumberBytes({1});

        const GlobalPtr<DatabaseListEntry> list(
            GetDatabaseItemIntersection(2, 500, Printer(), nullptr, nullptr, nullptr, &count));
        std::string found;
        for (const auto& entry : std::span(list.get(), list ? count : 0)) {
            found += static_cast<char>(entry.values[3]) + std::to_string(entry.key);
        }
        return found;
    };
    EXPECT_EQ(intersect({1, 2, 3}, {3, 0, 1}), "b3b1");
    EXPECT_EQ(intersect({1, 2}, {}), "a1a2");
    EXPECT_EQ(intersect({1}, {2}), "");
    EXPECT_EQ(intersect({}, {2}), "");

    const DatabaseListEntry one = {};
    EXPECT_TRUE(GlobalPtr<void>(IntersectDatabaseLists(&one, 1, &one, 1, &count)));
    EXPECT_FALSE(IntersectDatabaseLists(&one, 0xFFFFFFFF, &one, 1, &count));
    EXPECT_FALSE(IntersectDatabaseLists(&one, 1, &one, 0xFFFFFFFF, &count));
}

TEST_F(Database, NamesThePrinterData) {
    DWORD value = 0;
    EXPECT_FALSE(GetPrinterDataDword(Printer(), PrinterDataKey{406}, &value));
    EXPECT_TRUE(SetPrinterDataDword(Printer(), PrinterDataKey{406}, 0x411));
    sim::PrinterData& stored = queue.data.at(L"PrinterDriverData\\SelectedLanguage");
    EXPECT_EQ(stored.bytes, NumberBytes({0x411}));
    EXPECT_TRUE(GetPrinterDataDword(Printer(), PrinterDataKey{406}, &value));
    EXPECT_EQ(value, 0x411u);

    for (const sim::PrinterData& wrong :
         {sim::PrinterData{REG_BINARY, "1234"}, {REG_DWORD, "12"}, {REG_DWORD, "12345"}}) {
        stored = wrong;
        EXPECT_FALSE(GetPrinterDataDword(Printer(), PrinterDataKey{406}, &value));
    }
    database.printerDataNames[404] = WideBytes(L"Unterminated").substr(0, 8);
    EXPECT_FALSE(SetPrinterDataDword(Printer(), PrinterDataKey{404}, 1));
}

}  // namespace
}  // namespace zorsc::common
