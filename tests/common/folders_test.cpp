#include <windows.h>

#include <sddl.h>

#include "common/driver_folders.h"
#include "common/driver_info.h"
#include "common/files.h"
#include "common/paths.h"
#include "common/shared_folders.h"
#include "common/version_resource.h"
#include "sim/windows_version.h"
#include "tests/common/fixture.h"

namespace zorsc::common {
namespace {

using enum CommonFolderLevel;
using enum FolderResult;
using Folders = Installed;

bool IsHidden(const fs::path& path) {
    return exists(path) && (GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(Folders, AreCreatedHiddenAndStayAsTheUserLeftThem) {
    const fs::path maker = commonData / "OrviaKX";
    const fs::path driver = maker / "QVPrinter" / "ZORWindows" / "Driver";
    EXPECT_EQ(GetCommonDataFolderEx(L"Driver  ", out, sizeof out, Driver, 0), Success);
    EXPECT_EQ(out, driver.native());
    EXPECT_FALSE(exists(maker));

    EXPECT_EQ(GetCommonDataFolder(L"Driver", out, sizeof out, Driver), Success);
    for (fs::path level = driver; level != commonData; level = level.parent_path()) EXPECT_TRUE(IsHidden(level));

    SetFileAttributesW(maker.c_str(), FILE_ATTRIBUTE_NORMAL);
    const auto exactSize = static_cast<DWORD>(maker.native().size() * sizeof(wchar_t));
    EXPECT_EQ(GetCommonDataFolder(nullptr, out, exactSize, Maker), OutputTooSmall);
    EXPECT_EQ(GetCommonDataFolder(nullptr, out, exactSize + sizeof(wchar_t), Maker), Success);
    EXPECT_EQ(out, maker.native());
    EXPECT_FALSE(IsHidden(maker));

    EXPECT_EQ(GetProductDataFolder(out, sizeof out), Success);
    EXPECT_EQ(out, (commonData / "OrviaQVZQ").native());
    EXPECT_TRUE(IsHidden(out));

    EXPECT_EQ(GetCommonDataFolder(L"Driver", out, sizeof out, CommonFolderLevel{4}), Failure);
    EXPECT_EQ(GetCommonDataFolder(L"Driver", nullptr, sizeof out, Driver), Failure);
    EXPECT_EQ(GetCommonDataFolder(std::wstring(250, L'x').c_str(), out, sizeof out, Driver), Failure);
    EXPECT_EQ(GetCommonDataFolder(L"no|name", out, sizeof out, Driver), CannotCreate);
}

TEST_F(Folders, CarryTheAccessListOfTheirWindows) {
    std::wstring sddl;
    int secured = 0;
    const sim::Hook read = SIM_WRAP(ConvertStringSecurityDescriptorToSecurityDescriptorW,
                                    [&](auto next, const wchar_t* text, auto... rest) {
                                        sddl = text;
                                        return next(text, rest...);
                                    });
    const sim::Hook count = SIM_WRAP(CreateDirectoryW, [&](auto next, auto path, SECURITY_ATTRIBUTES* security) {
        secured += security && IsValidSecurityDescriptor(security->lpSecurityDescriptor);
        return next(path, security);
    });
    const std::wstring common =
        L"D:(A;OICI;GR;;;WD)(A;OICI;GA;;;SY)(A;OICI;GA;;;BA)(A;OICI;GA;;;BU)(A;OICI;GA;;;BG)(A;OICI;GA;;;CO)"
        L"(A;OICI;GA;;;PU)";

    EXPECT_TRUE(CreateFormFolder(Printer(), out));
    EXPECT_EQ(sddl, common + L"(A;OICI;GA;;;LS)");
    EXPECT_EQ(secured, 4);

    const sim::Hooks old = sim::PretendWindows(5, 0);
    GetCommonDataFolder(L"Old", out, sizeof out, Driver);
    EXPECT_EQ(sddl, common);

    const sim::Hook refuse = SIM_HOOK(ConvertStringSecurityDescriptorToSecurityDescriptorW, [](auto...) { return 0; });
    EXPECT_EQ(GetCommonDataFolder(L"Plain", out, sizeof out, Driver), Success);
    EXPECT_EQ(secured, 5);
}

TEST_F(Folders, OnTheWindowsDriveAreHiddenAgainAndNeverCut) {
    // The root of a drive cannot be a scratch folder, so the level below it gets a name of its own.
    windows = root;
    const fs::path system = root.root_path() / "KXPrinter" / (L"ZOR" + root.filename().native());
    EXPECT_EQ(GetWindowsDriveFolder(L"Driver ", out, sizeof out, Driver, kCreateFolders), Success);
    EXPECT_EQ(out, (system / "Driver").native());
    SetFileAttributesW(system.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetWindowsDriveFolder(nullptr, out, sizeof out, System, kCreateFolders), Success);
    EXPECT_TRUE(IsHidden(system));

    EXPECT_EQ(GetWindowsDriveFolder(std::wstring(250, L'x').c_str(), out, sizeof out, Driver, 0), Failure);
    EXPECT_EQ(GetWindowsDriveFolder(nullptr, out, sizeof out, Maker, 0), Failure);

    PutFile(system / "Driver" / "file");
    RemoveCommonFolders(L"Driver");
    EXPECT_FALSE(exists(system));

    windows = L"\\\\server\\Windows";
    EXPECT_EQ(GetWindowsDriveFolder(nullptr, out, sizeof out, Printers, 0), Failure);
}

TEST_F(Folders, AreRemovedWithTheLastDriver) {
    const fs::path locked = DriverData(L"One") / "Form" / "alice" / "form";
    PutFile(locked);
    PutFile(DriverData(L"Two") / "file");

    SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(DeleteFolderTree(DriverData(L"One").c_str()));
    SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_NORMAL);

    RemoveCommonDataTree(L"One");
    EXPECT_FALSE(exists(DriverData(L"One")));
    EXPECT_TRUE(exists(DriverData(L"Two") / "file"));
    RemoveCommonDataTree(L"Two");
    EXPECT_TRUE(is_empty(commonData));
}

TEST_F(Folders, NamesThatLeaveTheirPlaceCountAsMissing) {
    PutFile(DriverData(L"Other") / "file");
    const fs::path driver = DriverData(queue.driver.name);
    for (const wchar_t* name : {L"", L"  ", L".", L"..", L".. ", L"...", L"..\\ZORWindows", L"x/../Other"}) {
        SCOPED_TRACE(testing::PrintToString(name));
        EXPECT_EQ(GetCommonDataFolder(name, out, sizeof out, Driver), Failure);
        EXPECT_EQ(GetWindowsDriveFolder(name, out, sizeof out, Driver, 0), Failure);
        RemoveCommonDataTree(name);
        EXPECT_TRUE(exists(DriverData(L"Other") / "file"));

        EXPECT_TRUE(CreateUserFormFolder(Printer(), name, out));
        EXPECT_EQ(out, (driver / "Form" / "alice").native());
        EXPECT_TRUE(GetUserLanguageFile(DriverName(), name, out));
        EXPECT_EQ(out, (driver / "UserProfile" / "alice" / "Language.dat").native());

        queue.name = name;
        EXPECT_TRUE(GetPrinterLogFolder(Printer(), out));
        EXPECT_EQ(out, (driver / "Drvlog").native());
    }
}

// This Wine cannot make links, so a real folder plays one: it is reported as a link, and removing it only notes that.
TEST_F(Folders, LinksAreRemovedAndNeverFollowed) {
    const fs::path link = root / "tree" / "inner" / "link";
    PutFile(link / "precious");
    std::vector<fs::path> removed;
    const sim::Hook report = SIM_WRAP(GetFileAttributesW, [&](auto next, const wchar_t* path) {
        return next(path) | (path == link.native() ? FILE_ATTRIBUTE_REPARSE_POINT : 0);
    });
    const sim::Hook remove = SIM_HOOK(RemoveDirectoryW, [&](const wchar_t* path) {
        removed.emplace_back(path);
        return TRUE;
    });

    EXPECT_TRUE(DeleteFolderTree((root / "tree").c_str()));
    EXPECT_TRUE(DeleteFolderTree(link.c_str()));
    EXPECT_TRUE(DeleteFolderTree((link / "").c_str()));
    EXPECT_THAT(removed, ElementsAre(link, root / "tree" / "inner", root / "tree", link, link));
    EXPECT_TRUE(exists(link / "precious"));
}

TEST_F(Folders, AreNotDeletedThroughANameThatWindowsWouldShorten) {
    const fs::path tree = root / "tree";
    for (const wchar_t* ending : {L".", L" "}) {
        PutFile(tree / "file");
        const sim::Hook disguise = SIM_WRAP(FindNextFileW, [&](auto next, HANDLE search, WIN32_FIND_DATAW* entry) {
            const BOOL found = next(search, entry);
            if (entry->cFileName == std::wstring_view(L"file")) wcscat(entry->cFileName, ending);
            return found;
        });
        EXPECT_FALSE(DeleteFolderTree(tree.c_str()));
        EXPECT_TRUE(exists(tree / "file"));
    }
}

TEST_F(Folders, OfADriverAreBuiltOrFailWithAnEmptyOutput) {
    const fs::path driver = DriverData(queue.driver.name);
    EXPECT_TRUE(CreateUserFormFolder(Printer(), L"bob", out));
    EXPECT_TRUE(is_directory(driver / "Form" / "bob"));
    EXPECT_TRUE(GetUserLanguageFile(DriverName(), nullptr, out));
    EXPECT_TRUE(is_empty(driver / "UserProfile" / "alice"));
    EXPECT_TRUE(GetPrinterLogFolder(Printer(), out));
    EXPECT_EQ(out, (driver / "Drvlog" / queue.name).native());
    EXPECT_FALSE(exists(driver / "Drvlog"));

    const auto failsEmpty = [&](auto operation, auto... arguments) {
        out[0] = L'x';
        return !operation(Printer(), arguments..., out) && out[0] == L'\0';
    };
    queue.name.assign(250, L'x');
    EXPECT_TRUE(failsEmpty(GetPrinterLogFolder));
    EXPECT_TRUE(failsEmpty(CreateUserFormFolder, queue.name.c_str()));
    queue.driver.name.clear();
    EXPECT_TRUE(failsEmpty(CreateFormFolder));
    EXPECT_TRUE(failsEmpty(CreateUserFormFolder, L"bob"));
    EXPECT_TRUE(failsEmpty(GetDriverLogFolder));
    EXPECT_TRUE(failsEmpty(GetPrinterLogFolder));
}

using Helpers = Installed;

TEST_F(Helpers, SayWhatRoomTheyNeed) {
    queue.driver.name = L"Name";
    EXPECT_EQ(GetDriverName(Printer(), nullptr, 0), 5u);
    EXPECT_EQ(GetDriverName(Printer(), out, 4), 5u);
    EXPECT_EQ(GetFileNamePart(L"C:\\a\\file", out, 4), 5);
    EXPECT_EQ(GetFileNamePart(L"", out, 4), -1);
    EXPECT_STREQ(out, L"untouched");

    EXPECT_EQ(GetDriverName(Printer(), out, 5), 4u);
    EXPECT_STREQ(out, L"Name");
    EXPECT_EQ(GetFileNamePart(L"C:\\a\\file", out, 5), 0);
    EXPECT_STREQ(out, L"file");
    EXPECT_TRUE(GetDriverConfigFileName(Printer(), out));
    EXPECT_STREQ(out, L"ABCDEFGH.DLL");

    EXPECT_TRUE(GetModuleFolder(Source(), out));
    EXPECT_EQ(out, product.native() + L"\\");
    const std::wstring longest(MAX_PATH - product.native().size() - 2, L'x');
    EXPECT_TRUE(GetModuleSiblingPath(Source(), longest.c_str(), MAX_PATH, out));
    EXPECT_FALSE(GetModuleSiblingPath(Source(), longest.c_str(), MAX_PATH - 1, out));
    EXPECT_FALSE(GetModuleSiblingPath(Source(), (longest + L"x").c_str(), MAX_PATH, out));

    DWORD length = 0;
    Place(StandIn::Japanese, root / "module.dll");
    EXPECT_FALSE(GetProductVersionString((root / "module.dll").c_str(), out, 6, &length));
    EXPECT_TRUE(GetProductVersionString((root / "module.dll").c_str(), out, 7, &length));
    EXPECT_STREQ(out, L"45.145");
    EXPECT_EQ(length, 7u);
    EXPECT_FALSE(GetProductVersionString(queue.driver.dataFile.c_str(), out, MAX_PATH, &length));
}

TEST_F(Helpers, CompareFilesToTheirLastByte) {
    const std::string bytes(40000, 'a');
    const auto equals = [&](const std::string& other) {
        PutFile(root / "b", other);
        return FilesEqual((root / "a").c_str(), (root / "b").c_str());
    };
    EXPECT_FALSE(equals(bytes));
    PutFile(root / "a", bytes);
    EXPECT_TRUE(equals(bytes));
    EXPECT_FALSE(equals(bytes + 'a'));
    EXPECT_FALSE(equals(bytes.substr(1) + 'b'));
}

}  // namespace
}  // namespace zorsc::common
