#include "base/registry.h"

#include "common/driver_registry.h"
#include "common/lang_id.h"
#include "common/product_registry.h"
#include "tests/common/fixture.h"

namespace zorsc::common {
namespace {

using Registry = Installed;

TEST_F(Registry, KeepsALanguageAsFourLowerCaseDigits) {
    EXPECT_TRUE(WriteUserLanguageValue(nullptr, L"any", L"Language", L"Current", 0x0C0A));
    DWORD type = 0;
    DWORD size = sizeof out;
    EXPECT_EQ(ReadProductValue(HKEY_CURRENT_USER, nullptr, L"Current", &type, out, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::tuple(type, size, std::wstring(out)), std::tuple(DWORD{REG_SZ}, DWORD{10}, L"0c0a"));
    EXPECT_EQ(ReadProductValueStrict(HKEY_CURRENT_USER, nullptr, L"Current", &type, out, &size), 87);
    EXPECT_EQ(ReadUserLanguageValue(nullptr, L"other", L"Language", L"Current", 7), 0x0C0A);
    EXPECT_EQ(ReadUserLanguageValue(nullptr, L"other", nullptr, L"Current", 7), 7);

    EXPECT_EQ(DeleteProductValue(HKEY_CURRENT_USER, nullptr, L"Current"), ERROR_SUCCESS);
    EXPECT_EQ(User(L"Current"), L"none");

    LANGID language = 0;
    EXPECT_TRUE(FormatLangId(65535, out) && ParseLangId(L"41zz", &language));
    EXPECT_STREQ(out, L"ffff");
    EXPECT_EQ(language, 0x41);
}

TEST_F(Registry, TakesAMalformedValueForAMissingOne) {
    const std::pair<DWORD, std::string> languages[] = {
        {REG_SZ, WideBytes(L"411")},
        {REG_SZ, WideBytes(L"04110")},
        {REG_SZ, WideBytes(L"04110").substr(0, 10)},
        {REG_SZ, WideBytes(L"0411").substr(0, 8)},
        {REG_BINARY, WideBytes(L"0411")},
    };
    for (const auto& [type, bytes] : languages) {
        sim::PutValue(HKEY_CURRENT_USER, sim::kProductKey, L"Current", type, bytes);
        EXPECT_EQ(ReadUserLanguageValue(nullptr, L"any", L"Language", L"Current", 7), 7) << bytes.size();
    }

    const std::pair<DWORD, std::string> paths[] = {
        {REG_SZ, WideBytes(L"C:\\a\\b").substr(0, 12)},
        {REG_SZ, WideBytes(std::wstring(MAX_PATH, L'x'))},
        {REG_SZ, WideBytes(L"")},
        {REG_BINARY, WideBytes(L"C:\\a\\b")},
    };
    for (const auto& [type, bytes] : paths) {
        sim::PutValue(HKEY_LOCAL_MACHINE, sim::kProductKey, L"Path", type, bytes);
        EXPECT_FALSE(GetProductPath(out, MAX_PATH)) << bytes.size();
    }
}

TEST_F(Registry, DeletesDriverKeysThatAreEmptyOrForced) {
    const HKEY user = HKEY_CURRENT_USER;
    const std::wstring drivers = L"Software\\Orvia\\Zorkx\\PrinterDriver";
    const auto has = [&](const wchar_t* below) { return !!OpenRegistryKey(user, (drivers + below).c_str(), KEY_READ); };
    for (const wchar_t* below : {L"\\One", L"\\Two\\Sub", L"Installer\\Setup"}) {
        sim::PutValue(user, (drivers + below).c_str(), L"value", REG_DWORD, NumberBytes({1}));
    }

    EXPECT_EQ(DeleteDriverRegistryKey(user, L"One", FALSE), 80);
    EXPECT_TRUE(has(L"\\One"));
    EXPECT_EQ(DeleteDriverRegistryKey(user, L"One", TRUE), 80);
    EXPECT_FALSE(has(L"\\One"));

    EXPECT_EQ(DeleteDriverRegistryKey(user, L"Two", TRUE), ERROR_ACCESS_DENIED);
    EXPECT_EQ(DeleteDriverRegistryKey(user, L"Two\\Sub", TRUE), 87);
    EXPECT_EQ(DeleteDriverRegistryKey(user, L"", TRUE), 87);
    RegDeleteKeyW(user, (drivers + L"\\Two\\Sub").c_str());
    EXPECT_EQ(DeleteDriverRegistryKey(user, L"Two", FALSE), ERROR_SUCCESS);
    EXPECT_FALSE(has(L""));

    EXPECT_EQ(DeleteDriverInstallerValue(user, L"Setup", L"value"), ERROR_SUCCESS);
    EXPECT_EQ(DeleteDriverInstallerValue(user, L"Setup", L"value"), ERROR_FILE_NOT_FOUND);
}

}  // namespace
}  // namespace zorsc::common
