#include "common/language/product_language.h"

#include "tests/common/fixture.h"

namespace zorsc::common {
namespace {

class ProductLanguage : public Installed {
protected:
    ProductLanguage() {
        Place(StandIn::German, product / "zorzqea.dll");
        PutFile(product / "zorzq0411.dll");
        PutProductText(HKEY_LOCAL_MACHINE, L"Language", L"411");
    }
};

TEST_F(ProductLanguage, FollowsAUserThroughTheYears) {
    // The first start takes the machine's language, as it is written.
    EXPECT_EQ(GetUserLanguage(), 0x411);
    EXPECT_THAT((std::array{User(L"Language"), User(L"OSUILangID"), User(L"InstallID")}),
                ElementsAre(L"411", L"0409", L"first"));

    // The user's own choice stands.
    PutProductText(HKEY_CURRENT_USER, L"Language", L"040c");
    EXPECT_EQ(GetUserLanguage(), 0x40C);

    // Another Windows language brings the product's default back.
    displayLanguage = 0x410;
    EXPECT_EQ(GetUserLanguage(), 0x407);
    EXPECT_THAT((std::array{User(L"Language"), User(L"OSUILangID")}), ElementsAre(L"0407", L"0410"));

    // A reinstallation, this time by a 32-bit installer, brings the machine's.
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, sim::kProductKey, L"InstallID");
    sim::PutValue(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Wow6432Node\\Orvia\\Zorzq", L"InstallID", REG_SZ,
                  WideBytes(L"second"));
    displayLanguage = 0x409;
    EXPECT_EQ(GetUserLanguage(), 0x411);
    EXPECT_THAT((std::array{User(L"OSUILangID"), User(L"InstallID")}), ElementsAre(L"0409", L"second"));
    EXPECT_FALSE(sim::LanguageModuleHasRun());
}

TEST_F(ProductLanguage, PassesOverWhatIsEmptyMalformedOrNotInstalled) {
    PutProductText(HKEY_CURRENT_USER, L"InstallID", L"");
    PutProductText(HKEY_CURRENT_USER, L"Language", L"040c");
    EXPECT_EQ(GetUserLanguage(), 0x40C);
    EXPECT_EQ(User(L"InstallID"), L"first");

    for (const wchar_t* text : {L"ffff", L"1040c", L"none"}) {
        PutProductText(HKEY_CURRENT_USER, L"Language", text);
        EXPECT_EQ(ReadUserLanguage(), 0x411);
    }

    remove(product / "zorzq0411.dll");
    EXPECT_EQ(ReadMachineLanguage(), 0x407);
    Place(StandIn::Blank, product / "zorzqea.dll");
    EXPECT_EQ(ReadMachineLanguage(), 65535);
    EXPECT_EQ(User(L"Language"), L"ffff");
}

TEST_F(ProductLanguage, HasAModuleOrElseTheEnglishOne) {
    EXPECT_EQ(GetProductLanguageDll(nullptr, 0), 1);
    EXPECT_EQ(User(L"Language"), L"none");

    PutFile(product / "zorzq0409.dll");
    for (const char* module : {"zorzq0411.dll", "zorzq0409.dll"}) {
        EXPECT_EQ(GetProductLanguageDll(out, MAX_PATH), 0);
        EXPECT_EQ(out, (product / module).native());
        remove(product / module);
    }
    EXPECT_EQ(GetProductLanguageDll(out, MAX_PATH), 0);
    EXPECT_THAT(out, testing::Each(0));

    PutFile(product / "zorzq0409.dll");
    EXPECT_TRUE(GetProductLanguageDllPath(0x409, out, MAX_PATH));
    EXPECT_FALSE(GetProductLanguageDllPath(0x409, out, static_cast<DWORD>(wcslen(out))));
    EXPECT_THAT(out, testing::Each(0));
}

}  // namespace
}  // namespace zorsc::common
