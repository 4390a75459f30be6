#include "base/global_memory.h"
#include "common/language/installed_modules.h"
#include "common/language/installer.h"
#include "common/language/module_names.h"
#include "common/language/module_version.h"
#include "common/language/shipped_files.h"
#include "tests/common/fixture.h"

namespace zorsc::common {
namespace {

class LanguageModules : public Installed {
protected:
    std::vector<LANGID> Languages() const {
        std::vector<LANGID> languages(256);
        DWORD count = 0;
        EXPECT_TRUE(EnumInstalledLanguages(Printer(), DriverName(), languages.data(), &count));
        languages.resize(count);
        return languages;
    }
};

TEST_F(LanguageModules, AreNamedAfterTheConfigurationFileAndTheModelsTable) {
    const auto names = [&] {
        DWORD count = 0;
        const GlobalPtr<LanguageModuleEntry> table(GetLanguageModuleTable(Printer(), &count));
        std::wstring all;
        for (const auto& row : std::span(table.get(), count))
            all.append(row.kind).append(row.fileKind).append(row.extension);
        return all;
    };
    const std::wstring libraries = L"urur.dlllrlr.dllsrsr.dll";
    EXPECT_EQ(names(), libraries + L"mhmh.chmshsh.chmihih.chm");
    database.items[16] = WideBytes(L"help.hlp");
    EXPECT_EQ(names(), libraries + L"chch.hlpctch.cntmhmh.hlpmtmh.cntshsh.hlpstsh.cntphph.hlpptph.cnt");
    database.items[16] = WideBytes(L"help.pdf");
    EXPECT_EQ(names(), L"");
    EXPECT_FALSE(BuildUiModuleFileName(Printer(), out, MAX_PATH, 0x411));
    database.items[157] = NumberBytes({4});
    EXPECT_EQ(UsesDllOnlyModuleTable(Printer()), 4u);
    EXPECT_EQ(names(), libraries);

    EXPECT_TRUE(BuildInstalledModuleName(nullptr, L"ABCDEFG", L"ch", L".cnt", out));
    EXPECT_STREQ(out, L"ABCchFG.cnt");
    EXPECT_TRUE(BuildShippedModuleName(nullptr, L"ABCDEFGH.DLL", L"ur", L"0411", out));
    EXPECT_STREQ(out, L"ABCurFG0.411");
    EXPECT_TRUE(BuildUiModuleFileName(Printer(), out, MAX_PATH, 0x411));
    EXPECT_STREQ(out, L"ABCurFG.dll");

    queue.driver.configFile = L"C:\\drivers\\AB.DLL";
    EXPECT_FALSE(BuildInstalledModuleName(nullptr, L"AB.DLL", L"ur", L".dll", out));
    EXPECT_FALSE(BuildShippedModuleName(nullptr, L"AB.DLL", L"ur", L"0411", out));
    EXPECT_FALSE(BuildUiModuleFileName(Printer(), out, MAX_PATH, 0x411));
    EXPECT_FALSE(ShippedLanguageModulesPresent(Printer(), Source()));
}

TEST_F(LanguageModules, AreShippedUnderTwelveCharactersAndAtMost52) {
    DWORD count = 0;
    const auto enumerate = [&] { return EnumShippedLanguageCodes(nullptr, Source(), L"ABCurFG*", out, &count); };
    PutFile(product / "ABCurFG0.41");
    PutFile(product / "ABCurFG0.4111");
    EXPECT_FALSE(enumerate());
    PutFile(product / "ABCurFG0.c0a");
    EXPECT_TRUE(enumerate());
    EXPECT_EQ(std::pair(count, std::wstring(out)), std::pair(1ul, std::wstring(L"0c0a")));

    for (int code = 100; code < 152; ++code) PutFile(product / ("ABCurFG1." + std::to_string(code)));
    EXPECT_TRUE(enumerate());
    EXPECT_EQ(count, 52u);
    EXPECT_EQ(wcslen(out + 255), 4u);
}

TEST_F(LanguageModules, AreInstalledVerifiedAndRepaired) {
    ShipDefault(StandIn::English);
    Ship(StandIn::Japanese, L"0411");
    LANGID language = 0;
    EXPECT_TRUE(GetSiblingFileLangId(Printer(), Source(), L"ABCurFG0.411", &language) && language == 0x411);
    EXPECT_FALSE(AreLanguageModulesInstalled(Printer(), Source()));

    EXPECT_TRUE(InstallLanguageModules(Printer(), Source()));
    EXPECT_TRUE(AreLanguageModulesInstalled(Printer(), Source()));
    EXPECT_TRUE(VerifyLanguageModuleCopies(Printer(), Source()));
    PutFile(Modules() / "0407");
    create_directory(Modules() / "407");
    EXPECT_THAT(Languages(), UnorderedElementsAre(0x409, 0x411));
    EXPECT_EQ(GetLanguageDisplayName(Printer(), DriverName(), 0x411, out), 1);
    EXPECT_STREQ(out, L"In japanese");

    PutFile(Modules() / "0411" / "ABCihFG.chm", "damaged");
    EXPECT_TRUE(VerifyDefaultLanguageModules(Printer(), Source()));
    EXPECT_FALSE(VerifyShippedLanguageModules(Printer(), Source()));
    remove(Modules() / "0409" / "ABCsrFG.dll");
    EXPECT_FALSE(DefaultLanguageModulesPresent(Printer(), Source()));
    EXPECT_TRUE(ShippedLanguageModulesPresent(Printer(), Source()));
    EXPECT_TRUE(CopyDefaultLanguageModules(Printer(), Source()) && CopyShippedLanguageModules(Printer(), Source()));
    EXPECT_TRUE(VerifyLanguageModuleCopies(Printer(), Source()));

    // The further languages are installed even when the default one cannot be.
    remove_all(Modules());
    Place(StandIn::Blank, product / "ABCurFG.dll");
    EXPECT_FALSE(InstallLanguageModules(Printer(), Source()));
    EXPECT_THAT(Languages(), ElementsAre(0x411));
}

TEST_F(LanguageModules, OfAnIncompleteLanguageAreDiscarded) {
    database.items[16] = WideBytes(L"help.hlp");
    const fs::path german = Modules() / "0407";
    for (const char* name : {"ABCurFG.dll", "ABCmhFG.hlp", "ABCmhFG.cnt"}) PutFile(german / name);
    EXPECT_TRUE(LanguageModulesExist(Printer(), DriverName(), 0x407));

    const auto find = [&](const std::wstring& name, LANGID language, int mode) {
        return FindInstalledLanguageResource(Printer(), DriverName(), name.c_str(), language, LanguageMatch{mode}, out);
    };
    EXPECT_FALSE(find(L"ABCurFG.dll", 0x807, 0));
    EXPECT_FALSE(find(L"ABCurFG.dll", 0x411, 1));
    EXPECT_FALSE(find(std::wstring(250, L'x'), 0x407, 0));
    EXPECT_TRUE(find(L"ABCurFG.dll", 0x807, 1));
    EXPECT_EQ(out, (german / "ABCurFG.dll").native());

    database.items[81] = "present";
    EXPECT_FALSE(LanguageModulesExist(Printer(), DriverName(), 0x407));
    EXPECT_TRUE(is_empty(Modules()));
}

TEST_F(LanguageModules, AreNeitherDiscardedNorInstalledThroughALink) {
    PutFile(Modules() / "0407" / "precious");
    const sim::Hook report = SIM_WRAP(GetFileAttributesW, [&](auto next, const wchar_t* path) {
        return next(path) | (path == Modules().native() ? FILE_ATTRIBUTE_REPARSE_POINT : 0);
    });
    database.items[81] = "present";
    EXPECT_FALSE(LanguageModulesExist(Printer(), DriverName(), 0x407));
    EXPECT_TRUE(exists(Modules() / "0407" / "precious"));
    EXPECT_FALSE(InstallLanguageModules(Printer(), Source()));
}

TEST_F(LanguageModules, AreNotCompleteWithoutADatabaseToSayWhichAreNeeded) {
    // The database is loaded several times, and each load fails in turn.
    for (int failing = 0, loads = 1; failing < loads; ++failing) {
        loads = 0;
        const sim::Hook damaged = SIM_WRAP(LoadLibraryW, [&](auto next, const wchar_t* path) {
            EXPECT_TRUE(GetThreadErrorMode() & SEM_FAILCRITICALERRORS) << "Windows would show a message box";
            return loads++ == failing ? nullptr : next(path);
        });
        EXPECT_FALSE(LanguageModulesExist(Printer(), DriverName(), 0x407)) << failing;
    }
    EXPECT_EQ(GetThreadErrorMode(), 0u);
}

TEST_F(LanguageModules, InTheDriverFolderBearTheirCodesAndAreLeftAlone) {
    UseDriverFolderLayout();
    const fs::path folder = printerDrivers / "3";
    Place(StandIn::English, folder / "ABCurFG.dll");
    Place(StandIn::Japanese, folder / "ABCurFG0411.dll");
    PutFile(folder / "ABCmhFG0411.chm");
    ShipDefault(StandIn::English);

    EXPECT_TRUE(GetLanguageModuleFolder(DriverName(), 0x411, out, MAX_PATH, Printer()));
    EXPECT_EQ(out, folder.native());
    EXPECT_FALSE(InstallLanguageModules(Printer(), Source()));
    EXPECT_TRUE(LanguageModulesExist(Printer(), DriverName(), 0x411));
    EXPECT_FALSE(LanguageModulesExist(Printer(), DriverName(), 0x409));
    EXPECT_THAT(Languages(), UnorderedElementsAre(0x409, 0x411));
    EXPECT_TRUE(BuildUiModuleFileName(Printer(), out, MAX_PATH, 0x409));
    EXPECT_STREQ(out, L"ABCurFG.dll");
    EXPECT_EQ(GetLanguageDisplayName(Printer(), DriverName(), 0x411, out), 1);
    EXPECT_STREQ(out, L"In japanese");
    EXPECT_TRUE(is_empty(commonData));
}

TEST_F(LanguageModules, HaveTheirVersionReadWithoutBeingRun) {
    const fs::path module = Modules() / "0407" / "ABCurFG.dll";
    const auto check = [&](DWORD expected, DWORD minimum) {
        const ModuleVersionRequirement requirement = {expected, 30003, minimum, 30001};
        return static_cast<int>(CheckModuleVersion(&requirement, module.c_str()));
    };
    Place(StandIn::German, module);
    EXPECT_THAT(
        (std::array{check(45, 145), check(45, 100), check(45, 146), check(45, 99), check(44, 140), check(46, 200)}),
        ElementsAre(0, 0, 2, 2, 3, 4));
    EXPECT_FALSE(HasIncompatibleLanguageModule(Printer()));

    Place(StandIn::Outdated, module);
    EXPECT_TRUE(HasIncompatibleLanguageModule(Printer()));
    EXPECT_EQ(GetLanguageDisplayName(Printer(), DriverName(), 0x407, out), 1);
    database.items[6].resize(2);
    EXPECT_FALSE(HasIncompatibleLanguageModule(Printer()));

    database.items[6] = NumberBytes({140});
    Place(StandIn::Blank, module);
    EXPECT_EQ(check(45, 140), 1);
    EXPECT_FALSE(HasIncompatibleLanguageModule(Printer()));
    EXPECT_EQ(GetLanguageDisplayName(Printer(), DriverName(), 0x407, out), 0);

    EXPECT_FALSE(sim::LanguageModuleHasRun());
    UniqueModule(LoadLibraryW(module.c_str())).reset();
    EXPECT_TRUE(sim::LanguageModuleHasRun());
}

}  // namespace
}  // namespace zorsc::common
