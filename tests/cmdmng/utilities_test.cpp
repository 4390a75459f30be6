#include <gmock/gmock.h>

#include "base/printer.h"
#include "base/text.h"
#include "cmdmng/cmutillib/driver_files.h"
#include "cmdmng/cmutillib/files.h"
#include "cmdmng/cmutillib/memory.h"
#include "cmdmng/cmutillib/printers.h"
#include "cmdmng/cmutillib/text.h"
#include "sim/install/scratch_machine.h"
#include "sim/spooler.h"

namespace zorsc::cmdmng {
namespace {

// A copy of a text that was handed out, or "null".
template <typename Char>
std::string Take(Char* text) {
    const GlobalPtr<Char> owner(text);
    if constexpr (std::is_same_v<Char, wchar_t>) return text ? *Narrow(text, CP_UTF8) : "null";
    if constexpr (std::is_same_v<Char, char>) return text ? text : "null";
}

TEST(Utilities, CopyAndRegrowBuffers) {
    DWORD size = 9;
    uint64_t copied = 9;
    EXPECT_EQ(CmUtil_myMemCopy(nullptr, 1, &size), nullptr);
    EXPECT_EQ(CmUtil_AllocAndCopyMemory("a", 0, &copied), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(size + copied, 0u);
    EXPECT_EQ(CmUtil_AllocAndCopyMemory("a", 0x100000001, &copied), nullptr) << "more than a buffer can hold";

    BYTE* buffer = CmUtil_myMemCopy("abcd", 4, &size);
    ASSERT_TRUE(ReAllocBuffer(&buffer, 6, 3, &size));
    EXPECT_FALSE(ReAllocBuffer(&buffer, 0, 3, &size));
    EXPECT_EQ(AsText({GlobalPtr<BYTE>(buffer).get(), size}), std::string_view("abc\0\0\0", 6));
}

TEST(Utilities, ReadTexts) {
    EXPECT_EQ(Take(CmUtil_GetDeviceIdValue("A:1;SOJ:x,y;B:;C:3", "SOJ")), "x,y");
    EXPECT_EQ(Take(CmUtil_GetDeviceIdValue("A:1;SOJ:x,y;B:;C:3", "B")), "");
    EXPECT_EQ(Take(CmUtil_GetDeviceIdValue("A:1;SOJ:x,y;B:;C:3", "C")), "null");
    EXPECT_EQ(Take(CmUtil_WideToAnsi(L"é")), "\xE9");
    EXPECT_EQ(Take(CmUtil_AnsiToWide("\xE9")), "é");
    EXPECT_EQ(Take(CmUtil_AllocCopyStringA("")), "");
    EXPECT_EQ(CmUtil_StrCmpA("a\xE9", "ab"), -23 - 'b');
    EXPECT_EQ(CmUtil_StrCmpA("a", "a"), 0);
    EXPECT_EQ(CmUtil_StrChrA("ab", '\0'), nullptr);
    EXPECT_STREQ(CmUtil_StrChrA("abb", 'b'), "bb");
    EXPECT_STREQ(CmUtil_GetFileName(L"C:\\a\\b.c"), L"b.c");

    for (const auto& [bytes, ends] : {std::pair<std::string_view, BOOL>{"</cmd>", FALSE},
                                      {"x</cmd>\r\n", TRUE},
                                      {"</odra:cmd>", FALSE},
                                      {"x</odra:cmd>", TRUE},
                                      {"x</cmd>y", FALSE},
                                      {" ", FALSE}}) {
        EXPECT_EQ(CmUtil_IsODRAPacketEnd(AsBytes(bytes).data(), bytes.size()), ends) << bytes;
    }
}

TEST(Utilities, WriteAndReadFiles) {
    const sim::ScratchMachine machine;
    const auto file = machine.root / "data";
    char buffer[] = "....";
    int size = 2;
    EXPECT_FALSE(CmUtil_ReadFileData(file.c_str(), nullptr, &size));
    ASSERT_TRUE(CmUtil_WriteFileData(file.c_str(), "longer", 6) && CmUtil_WriteFileData(file.c_str(), "abc", 3));
    EXPECT_FALSE(CmUtil_ReadFileData(file.c_str(), buffer, &size));
    EXPECT_TRUE(CmUtil_ReadFileData(file.c_str(), nullptr, &size) && size == 3);
    EXPECT_TRUE(CmUtil_ReadFileData(file.c_str(), buffer, &size));
    EXPECT_STREQ(buffer, "abc.");
    EXPECT_TRUE(CmUtil_IsDirectory(machine.root.c_str()) && !CmUtil_IsDirectory(file.c_str()));
}

TEST(Utilities, FindADriversFiles) {
    const sim::ScratchMachine machine;
    sim::Spooler spooler;
    sim::Queue& queue = spooler.Add({.port = L"USB001,USB002"});
    queue.driver.dataFile = machine.root / "data.dat";
    const UniquePrinter printer = OpenPrinterByName(queue.name.c_str());
    const std::wstring module = machine.root / "module.dll";
    const auto length = static_cast<DWORD>(module.size());
    wchar_t path[MAX_PATH];

    EXPECT_TRUE(CmUtil_HasMultiplePorts(queue.name.c_str()));
    EXPECT_FALSE(GetDrvModuleFullPath(printer.get(), L"module.dll", path, MAX_PATH));
    sim::PutFile(module);
    EXPECT_FALSE(GetDrvModuleFullPath(printer.get(), L"module.dll", path, length));
    EXPECT_TRUE(GetDrvModuleFullPath(printer.get(), L"module.dll", path, length + 1));
    EXPECT_EQ(path, module);
    EXPECT_FALSE(GetDriverFolder(printer.get(), path, static_cast<DWORD>(queue.driver.dataFile.size())));

    const std::wstring shared = machine.DriverData(L"Driver") / "a.ini";
    const auto bytes = static_cast<DWORD>(shared.size() * sizeof(wchar_t));
    EXPECT_FALSE(CmUtil_GetCommonDataFilePath(L"Driver", L"a.ini", path, sizeof path));
    sim::PutFile(shared);
    std::ranges::fill(path, L'?');
    EXPECT_FALSE(CmUtil_GetCommonDataFilePath(L"Driver", L"a.ini", path, bytes));
    EXPECT_EQ(path[shared.size()], L'?') << "the buffer ends before that";
    EXPECT_TRUE(CmUtil_GetCommonDataFilePath(L"Driver", L"a.ini", path, bytes + sizeof(wchar_t)));
    EXPECT_EQ(path, shared);

    const struct {
        const wchar_t* configFile;
        std::string expected;
    } cases[] = {{L"ZORXui12.dll", "zorx 12 zorxsc12.dll"},
                 {L"zorui3a.dll", "zor 3a zorsc3a.dll"},
                 {L"vqdfu", "vqdf  vqdfsc.dll"},
                 {L"other12.dll", "null  null"}};
    for (const auto& [configFile, expected] : cases) {
        queue.driver.configFile = L"C:\\drivers\\" + std::wstring(configFile);
        EXPECT_EQ(Take(CmUtil_GetDriverModulePrefix(configFile)) + " " + Take(CmUtil_GetDriverModuleTag(configFile)) +
                      " " + Take(CmUtil_GetDriverModuleName(queue.name.c_str(), L"sc")),
                  expected);
    }
}

}  // namespace
}  // namespace zorsc::cmdmng
