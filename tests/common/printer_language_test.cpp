#include "common/language/installer.h"
#include "common/language/printer_settings.h"
#include "common/language/resolution.h"
#include "common/shared_folders.h"
#include "sim/heap_watch.h"
#include "tests/common/fixture.h"

namespace zorsc::common {
namespace {

using enum ModuleStatus;

constexpr wchar_t kUiModule[] = L"ABCurFG.dll";
constexpr wchar_t kIniFile[] = L"model.ini";

// English is the default, German and Japanese are shipped, and the database's own language is Japanese.
class PrinterLanguage : public Installed {
protected:
    PrinterLanguage() {
        ShipDefault(StandIn::English);
        Ship(StandIn::German, L"0407");
        Ship(StandIn::Japanese, L"0411");
        Place(StandIn::Japanese, product / "own.dll");
        PutFile(product / kIniFile, "[Language]\r\nDefault=407\r\n");
        database.items.insert({{29, WideBytes(kIniFile)}, {149, WideBytes(L"gone.dll")}, {150, WideBytes(L"own.dll")}});
    }

    ModuleStatus Resolve() {
        return ResolveLanguageModules(nullptr, Source(), Printer(), nullptr, nullptr, &requirement, names, paths);
    }

    // The name of the folder in which a compatible module was found.
    std::wstring Resolved() {
        EXPECT_EQ(Resolve(), Compatible);
        return fs::path(paths[0]).parent_path().filename();
    }

    std::pair<BOOL, int> Step(LanguageSetting setting, LANGID selection = 0) {
        LANGID reported = 1;
        const BOOL done =
            UpdateLanguageSettingStep(nullptr, Printer(), Source(), kIniFile, setting, selection, &reported);
        return {done, reported};
    }

    sim::PrinterData& Setting(const std::wstring& name) { return queue.data[L"PrinterDriverData\\" + name]; }

    ModuleVersionRequirement requirement = {45, 30003, 140, 30001};
    wchar_t names[4][MAX_PATH] = {L"ABCurFG.dll", L"ABCmhFG.chm", L"", L"own.dll"};
    wchar_t paths[4][MAX_PATH] = {};
};

TEST_F(PrinterLanguage, FollowsAUserThroughTheYears) {
    // The installer chose Swiss German, and the first start takes the German that there is.
    PutProductText(HKEY_LOCAL_MACHINE, L"InstallerLID", L"0807");
    EXPECT_EQ(Resolve(), Compatible);
    const fs::path german = Modules() / "0407";
    EXPECT_THAT((std::vector<fs::path>(paths, paths + 4)),
                ElementsAre(german / kUiModule, german / "ABCmhFG.chm", "", product / "own.dll"));
    EXPECT_THAT((std::array{User(L"Current"), User(L"OSUILangID"), User(L"InstallID")}),
                ElementsAre(L"0407", L"0409", L"first"));

    // The user's choice stands at a normal start, which copies nothing.
    EXPECT_TRUE(SelectLanguage(nullptr, Printer(), 0x409, LanguageSetting::Selected));
    {
        const sim::Hook noCopy = SIM_HOOK(CopyFileW, [](auto...) { return ADD_FAILURE(), FALSE; });
        EXPECT_EQ(Resolved(), L"0409");
    }

    // Another Windows language brings the database's.
    displayLanguage = 0x410;
    EXPECT_EQ(Resolved(), L"0411");
    EXPECT_EQ(Resolved(), L"0411");

    // A damaged module is replaced.
    PutFile(paths[0], "damaged");
    EXPECT_EQ(Resolved(), L"0411");

    // A reinstallation forgets the user's choices.
    PutProductText(HKEY_LOCAL_MACHINE, L"InstallID", L"second");
    EXPECT_EQ(Resolved(), L"0407");
    EXPECT_THAT((std::array{User(L"Selected"), User(L"InstallID")}), ElementsAre(L"none", L"second"));

    RemoveCommonFolders(DriverName());
    EXPECT_TRUE(is_empty(commonData));
    EXPECT_FALSE(sim::LanguageModuleHasRun());
}

TEST_F(PrinterLanguage, FallsBackSourceBySource) {
    const auto afresh = [&] {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, sim::kProductKey, L"Current");
        return Resolved();
    };
    PutProductText(HKEY_LOCAL_MACHINE, L"InstallerLID", L"040c");
    Setting(L"DefaultLanguage") = {REG_DWORD, NumberBytes({0xC07})};
    EXPECT_EQ(afresh(), L"0411");

    Place(StandIn::Blank, product / "own.dll");
    EXPECT_EQ(GetDatabaseLanguageId(Printer()), 65535);
    EXPECT_EQ(afresh(), L"0407");
    EXPECT_EQ(User(L"Current"), L"0c07");

    queue.data.clear();
    EXPECT_EQ(afresh(), L"Program Files");
    PutProductText(HKEY_CURRENT_USER, L"Default", L"0409");
    EXPECT_EQ(afresh(), L"0409");
    EXPECT_EQ(User(L"Current"), L"none");
    EXPECT_EQ(std::distance(fs::directory_iterator(Modules()), {}), 3);

    queue.driver.name.clear();
    EXPECT_EQ(afresh(), L"Program Files");
    remove(product / kUiModule);
    EXPECT_EQ(Resolve(), NotFound);
}

TEST_F(PrinterLanguage, ReportsAnOutdatedModuleAndPassesOverAnUnusableOne) {
    Ship(StandIn::Outdated, L"0411");
    EXPECT_EQ(Resolve(), SecondWrong);
    EXPECT_STREQ(paths[1], L"");

    Ship(StandIn::Blank, L"0411");
    EXPECT_EQ(Resolved(), L"Program Files");
    ShipDefault(StandIn::Blank);
    EXPECT_EQ(Resolve(), Unusable);
}

TEST_F(PrinterLanguage, IsFoundInTheDriverFolderByItsCode) {
    UseDriverFolderLayout();
    EXPECT_EQ(Resolved(), L"Program Files");
    Place(StandIn::Japanese, printerDrivers / "3" / "ABCurFG0411.DLL");
    EXPECT_EQ(Resolve(), Compatible);
    EXPECT_EQ(paths[0], (printerDrivers / "3" / "ABCurFG0411.DLL").native());
}

TEST_F(PrinterLanguage, TakesItsDefaultAndSelectionFromThePrinter) {
    using enum LanguageSetting;
    EXPECT_EQ(Step(Default), std::pair(1, 0));
    EXPECT_EQ(Setting(L"DefaultLanguage").bytes, NumberBytes({0x407}));
    EXPECT_EQ(Step(Default), std::pair(1, 0x407));
    EXPECT_EQ(User(L"Default"), L"0407");

    EXPECT_EQ(Step(Selected), std::pair(1, 0));
    EXPECT_EQ(Setting(L"SelectedLanguage").bytes, NumberBytes({0}));
    EXPECT_EQ(Step(Selected, 0x411), std::pair(1, 0x411));
    EXPECT_EQ(Step(Selected, 65535), std::pair(1, 0x411));
    EXPECT_EQ(User(L"Selected"), L"0411");
    EXPECT_EQ(Step(LanguageSetting{3}), std::pair(0, 0));

    LANGID reported = 0;
    Setting(L"DefaultLanguage").bytes = NumberBytes({65535});
    EXPECT_TRUE(UpdateLanguageSettings(nullptr, Printer(), Source(), kIniFile, 0x409, &reported));
    EXPECT_EQ(reported, 65535);
    EXPECT_EQ(User(L"Selected"), L"0411");

    const sim::Hook denied = SIM_HOOK(SetPrinterDataW, [](auto...) { return ERROR_ACCESS_DENIED; });
    EXPECT_EQ(Step(Selected, 0x409), std::pair(0, 0));
    EXPECT_EQ(User(L"Selected"), L"0000");
    queue.data.clear();
    EXPECT_EQ(Step(Default), std::pair(0, 0));
}

TEST_F(PrinterLanguage, BecomesCurrentInOrderOfPreference) {
    const struct {
        const wchar_t *current, *selected, *fallback;
        StandIn database;
        int chosen;
    } cases[] = {
        {L"0409", L"0407", L"0410", StandIn::Japanese, 0x409}, {L"040c", L"0407", L"0410", StandIn::Japanese, 0x407},
        {L"ffff", L"0809", L"0410", StandIn::Japanese, 0x409}, {L"ffff", L"040c", L"0410", StandIn::Japanese, 0x411},
        {L"ffff", L"0000", L"0410", StandIn::Blank, 0x410},    {L"ffff", L"0000", L"ffff", StandIn::Blank, 0},
    };
    InstallLanguageModules(Printer(), Source());
    for (const auto& c : cases) {
        PutProductText(HKEY_CURRENT_USER, L"Current", c.current);
        PutProductText(HKEY_CURRENT_USER, L"Selected", c.selected);
        PutProductText(HKEY_CURRENT_USER, L"Default", c.fallback);
        PutProductText(HKEY_CURRENT_USER, L"Language", L"ffff");
        Place(c.database, product / "own.dll");
        EXPECT_EQ(Step(LanguageSetting::Current), std::pair(BOOL{c.chosen != 0}, c.chosen));
        EXPECT_EQ(std::stoi(User(L"Current"), nullptr, 16), c.chosen ? c.chosen : 65535);
        EXPECT_EQ(User(L"Language"), User(L"Current"));
    }
}

TEST_F(PrinterLanguage, IsSetUpAndSelected) {
    // Without modules of its own the database's language will not do, and the INI file's is taken.
    EXPECT_TRUE(SelectLanguage(nullptr, Printer(), 0x409, LanguageSetting::Default));
    EXPECT_FALSE(SelectLanguage(nullptr, Printer(), 0x409, LanguageSetting::Current));
    EXPECT_FALSE(SelectLanguage(nullptr, Printer(), 0x409, LanguageSetting::Selected));
    EXPECT_THAT((std::array{User(L"Selected"), User(L"Current")}), ElementsAre(L"0409", L"0407"));

    RegDeleteTreeW(HKEY_CURRENT_USER, sim::kProductKey);
    EXPECT_TRUE(EnsureLanguageSetup(nullptr, Printer(), Source(), kIniFile));
    EXPECT_EQ(User(L"Current"), L"0409");

    RegDeleteTreeW(HKEY_CURRENT_USER, sim::kProductKey);
    queue.data.clear();
    database.items.erase(150);
    EXPECT_FALSE(EnsureLanguageSetup(nullptr, Printer(), Source(), L"missing.ini"));

    LANGID previous = 0;
    EXPECT_TRUE(UpdateOsUiLangId(DriverName(), &previous) == 0x409 && previous == 65535);
    displayLanguage = 0x411;
    EXPECT_TRUE(UpdateOsUiLangId(DriverName(), &previous) == 0x411 && previous == 0x409);
}

TEST_F(PrinterLanguage, IsPublishedAsTheAccountAllows) {
    EXPECT_FALSE(PublishCurrentLanguage(Printer()));
    PutProductText(HKEY_CURRENT_USER, L"Current", L"0411");
    const auto publish = [&](const wchar_t* name) {
        account = name;
        const BOOL published = PublishCurrentLanguage(Printer());
        return std::tuple(published, sim::ProductText(HKEY_LOCAL_MACHINE, L"Language"), User(L"Language"));
    };
    EXPECT_THAT(publish(L"LOCAL SERVICE"), testing::FieldsAre(FALSE, std::nullopt, L"none"));
    EXPECT_THAT(publish(L"SYSTEM"), testing::FieldsAre(TRUE, L"0411", L"none"));
    EXPECT_THAT(publish(L"system"), testing::FieldsAre(TRUE, L"0411", L"0411"));
}

TEST_F(PrinterLanguage, LeadsToAFileOrToTheOneBesideTheDatabase) {
    const auto find = [&](const wchar_t* name) {
        return GetLanguageResourcePath(nullptr, Printer(), DriverName(), name, out) ? fs::path(out) : "none";
    };
    EXPECT_EQ(find(kUiModule), Modules() / "0411" / kUiModule);
    EXPECT_EQ(find(kIniFile), product / kIniFile);
    EXPECT_EQ(find(L"missing"), "none");
    database.items[5] = NumberBytes({200});
    EXPECT_EQ(find(kUiModule), product / kUiModule);
}

TEST_F(PrinterLanguage, IsNeverWrongAndLeaksNothingWhenMemoryRunsOut) {
    PutProductText(HKEY_LOCAL_MACHINE, L"InstallerLID", L"0807");
    const std::wstring expected = Modules() / "0407" / kUiModule;
    sim::HeapWatch heap;
    for (size_t skip = 0;; ++skip) {
        RegDeleteTreeW(HKEY_CURRENT_USER, sim::kProductKey);
        heap.FailAfter(skip);
        const ModuleStatus status = Resolve();
        if (!heap.HasFailed()) {
            heap.FailAfter(SIZE_MAX / 2);
            EXPECT_TRUE(status == Compatible && paths[0] == expected && skip > 0);
            break;
        }
        ASSERT_EQ(status, Unusable) << skip;
        ASSERT_EQ(heap.LiveBlocks(), 0u) << skip;
        ASSERT_FALSE(GetModuleHandleW(L"ZORZQLQ01.DLL")) << skip;
    }
}

}  // namespace
}  // namespace zorsc::common
