// The DLL as a file, and the life of a handle.

#include <set>

#include "base/bidi.h"
#include "base/text.h"
#include "tests/system/client.h"

namespace system_test {
namespace {

template <typename T>
const T* InLibrary(DWORD offset) {
    return reinterpret_cast<const T*>(reinterpret_cast<BYTE*>(GetModuleHandleW(L"ZORSC.DLL")) + offset);
}

template <typename T>
const T* Directory(int index) {
    const auto* headers = InLibrary<IMAGE_NT_HEADERS>(InLibrary<IMAGE_DOS_HEADER>(0)->e_lfanew);
    return InLibrary<T>(headers->OptionalHeader.DataDirectory[index].VirtualAddress);
}

TEST(Library, HasExactlyItsExportsAtTheirOrdinals) {
    const auto* exports = Directory<IMAGE_EXPORT_DIRECTORY>(IMAGE_DIRECTORY_ENTRY_EXPORT);
    std::vector<std::string> byOrdinal(exports->NumberOfFunctions);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        byOrdinal.at(InLibrary<WORD>(exports->AddressOfNameOrdinals)[i]) =
            InLibrary<char>(InLibrary<DWORD>(exports->AddressOfNames)[i]);
    }
    EXPECT_EQ(exports->Base, 1u);
    EXPECT_THAT(byOrdinal,
                ElementsAre("SCInitialize", "DllMain", "SCClose", "SCGetConnectionType", "SCGetDeviceID", "SCOpen",
                            "SCOpen_mnt", "SCReleaseMem", "SCSetPUWriteTimeout", "SCSetPUxTimeout", "SCSoftReset",
                            "SCTerminate", "Send_Cleaning", "Send_EndJob", "Send_EndResource", "Send_GetCapability",
                            "Send_GetConfiguration", "Send_GetStatus", "Send_PowerOff", "Send_PowerOn",
                            "Send_ReceiveData", "Send_ResetCounter", "Send_RollerCleaning", "Send_SetConfiguration",
                            "Send_SetJobConfiguration", "Send_StartJob", "Send_StartResource", "Send_TestPrint"));
}

TEST(Library, ImportsOnlyFromWindows) {
    const std::set<std::string> allowed = {"advapi32.dll", "comdlg32.dll", "oleaut32.dll", "rpcrt4.dll",
                                           "setupapi.dll", "shell32.dll",  "user32.dll",   "version.dll",
                                           "wsdapi.dll",   "kernel32.dll", "msvcrt.dll",   "ole32.dll",
                                           "winhttp.dll",  "winspool.drv", "ws2_32.dll"};
    for (auto* import = Directory<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT); import->Name; ++import) {
        std::string name = InLibrary<char>(import->Name);
        EXPECT_THAT(allowed, testing::Contains(_strlwr(name.data())));
    }
}

TEST(Library, CarriesTheInstallationSupportThatNoExportReaches) {
    const auto* headers = InLibrary<IMAGE_NT_HEADERS>(InLibrary<IMAGE_DOS_HEADER>(0)->e_lfanew);
    const std::string_view image(InLibrary<char>(0), headers->OptionalHeader.SizeOfImage);
    for (const char* text : {"LQD_Access2RootDataBase", "ExecuteWEBMButtonW"}) EXPECT_NE(image.find(text), image.npos);
}

TEST(Handle, AnswersInEveryState) {
    const auto results = [](SCHandle handle) {
        return std::vector{SCGetConnectionType(handle), SCSetPUWriteTimeout(handle, 1), SCSetPUxTimeout(handle, 1, 1),
                           SCSoftReset(handle), SCClose(handle)};
    };
    EXPECT_THAT(results(nullptr), ElementsAre(4, 1, 1, 1, 1));
    EXPECT_THAT((std::vector{SCOpen(nullptr, 0), SCOpen_mnt(nullptr, 0), SCGetDeviceID(nullptr, nullptr),
                             Send_PowerOff(nullptr), SCInitialize(nullptr, nullptr, nullptr)}),
                ElementsAre(1, 1, 1, 1, 2));
    SCTerminate(nullptr);
    SCReleaseMem(nullptr);

    Client client(Client::Unopened{Road::Spooler});
    EXPECT_THAT(results(client.handle), ElementsAre(4, 13, 13, 13, 13));
    ASSERT_EQ(client.Open(), SC_OK);
    EXPECT_THAT(results(client.handle), ElementsAre(2, 0, 0, 0, 0));
    EXPECT_THAT(results(client.handle), ElementsAre(4, 13, 13, 13, 13));

    SCHandle printerless = nullptr;
    ASSERT_EQ(SCInitialize(nullptr, nullptr, &printerless), SC_OK);
    EXPECT_EQ(SCOpen_mnt(printerless, 0), SC_ERR_FAILED);
    SCTerminate(printerless);
}

TEST(Handle, NeedsPu1AndPu2ButNotPu3) {
    Client client(Client::Unopened{Road::Pu3});
    const std::pair<std::string, SCResultCode> cases[] = {
        {"zorzqu1.dll", 13}, {"zorzqu2.dll", 13}, {"puRefreshPort", 13},
        {"pu2Read", 13},     {"zorzqu3.dll", 0},  {"pu3SetPortName", 0},
    };
    for (const auto& [missing, result] : cases) {
        const sim::Hooks hooks = {
            SIM_WRAP(LoadLibraryW,
                     [&](auto next, const wchar_t* path) {
                         EXPECT_THAT(path, testing::HasSubstr(L"\\stage\\zorzqu"));
                         return zorsc::FileNameOf(path) == zorsc::Widen(missing, CP_ACP) ? nullptr : next(path);
                     }),
            SIM_WRAP(GetProcAddress, [&](auto next, HMODULE module,
                                         const char* name) { return name == missing ? nullptr : next(module, name); }),
        };
        EXPECT_EQ(client.Initialize(), result) << missing;
        EXPECT_EQ(client.handle != nullptr, result == SC_OK);
        if (client.Open() == SC_OK) {
            EXPECT_EQ(SCGetConnectionType(client.handle), SC_TRANSPORT_LOCAL);
        }
    }
}

TEST(DeviceId, IsReadWithoutAnOpenTransport) {
    Client client(Client::Unopened{Road::Pu1});
    const auto read = [&](const std::string& bytes) -> std::optional<std::wstring> {
        client.bidi.Answer(zorsc::kDeviceIdSchema, [&](auto&) { return sim::BidiReply::Of(bytes, BIDI_STRING); });
        wchar_t* text = nullptr;
        const SCResultCode result = SCGetDeviceID(client.handle, &text);
        EXPECT_EQ(result, text ? SC_OK : SC_ERR_FAILED);
        if (!text) return std::nullopt;
        const std::wstring copy = text;
        SCReleaseMem(text);
        return copy;
    };

    EXPECT_EQ(read(sim::WideBytes(L"MDL:猫;")), L"MDL:猫;");
    EXPECT_EQ(client.bidi.Requests().size(), 2u) << "with the preamble";
    client.queue.driver.version = 4;
    EXPECT_EQ(read(sim::WideBytes(L"MDL:X;").substr(0, 7)), L"MDL");
    EXPECT_EQ(client.bidi.Requests().size(), 3u) << "without it";
    EXPECT_EQ(read(sim::WideBytes(L"")), std::nullopt);
    EXPECT_EQ(SCGetDeviceID(client.handle, nullptr), SC_ERR_FAILED);
}

}  // namespace
}  // namespace system_test
