/*
 * Decides the language of the product's own interface and finds the module for it, using values in
 * the registry of the user and the machine. LanguageAtStart compares the installation ids first
 * and then goes to UserLanguage, or to MachineLanguage after clearing the user's choice. Those
 * fall back in turn as far as ResetUserLanguage, and write to the user's registry on the way, so
 * reading the language is not without effects. The exported functions wrap this chain and turn an
 * exception into no language or an empty path.
 */
#include "common/language/product_language.h"

#include <algorithm>

#include "base/guard.h"
#include "common/files.h"
#include "common/lang_id.h"
#include "common/product_registry.h"
#include "common/string_resources.h"

namespace zorsc::common {
namespace {

// No path unless the module opens.
Path ProductModule(LANGID language) noexcept {
    const Path module = ProductFolder() / L"zorzq" + CodeOf(language) + L".dll";
    return IsFileReadable(module.c_str()) ? module : Path();
}

std::wstring MachineInstallId() {
    std::wstring id = ReadProductText(HKEY_LOCAL_MACHINE, kInstallIdValue);
    if (id.empty()) id = ReadProductText(HKEY_LOCAL_MACHINE, kInstallIdValue, ReadProductValueWow64);
    return id;
}

void StoreInstallId(const std::wstring& id) noexcept {
    // An empty id is not stored, so a failed read does not wipe the id that the user already has.
    if (!id.empty()) WriteProductText(HKEY_CURRENT_USER, kInstallIdValue, id.c_str());
}

std::optional<DWORD> UserNumber(const wchar_t* name) {
    return ParseHex(ReadProductText(HKEY_CURRENT_USER, name).c_str());
}

LANGID MachineLanguage() {
    const std::wstring text = ReadProductText(HKEY_LOCAL_MACHINE, kLanguageValue);
    const LANGID language = AsLanguage(ParseHex(text.c_str()));
    // The machine's language is taken only if its module opens. A missing or unreadable value
    // falls back on the default in the same way.
    if (language == kNoLanguage || !ProductModule(language)) return ResetUserLanguage();
    WriteProductText(HKEY_CURRENT_USER, kLanguageValue, text.c_str());
    return language;
}

LANGID UserLanguage() {
    const LANGID windows = GetUserDefaultUILanguage();
    // A user without a stored value counts as unchanged. With 0409 stored and Windows now at 0411,
    // the choice is reset, and because the new value is stored at once, this happens only once for
    // each change.
    const bool changed = UserNumber(kWindowsLanguageValue).value_or(windows) != windows;
    WriteLanguage(HKEY_CURRENT_USER, kWindowsLanguageValue, windows);
    if (changed) return ResetUserLanguage();

    const LANGID chosen = AsLanguage(UserNumber(kLanguageValue));
    return chosen == kNoLanguage ? MachineLanguage() : chosen;
}

LANGID LanguageOfNewInstallation() {
    DeleteProductValue(HKEY_CURRENT_USER, nullptr, kWindowsLanguageValue);
    DeleteProductValue(HKEY_CURRENT_USER, nullptr, kLanguageValue);
    WriteLanguage(HKEY_CURRENT_USER, kWindowsLanguageValue, GetUserDefaultUILanguage());
    return MachineLanguage();
}

LANGID LanguageAtStart() {
    const std::wstring userId = ReadProductText(HKEY_CURRENT_USER, kInstallIdValue);
    const std::wstring machineId = MachineInstallId();
    const LANGID language = userId.empty() || userId == machineId ? UserLanguage() : LanguageOfNewInstallation();
    // Stored after the decision, so that an exception on the way leaves the ids different and the
    // next call notices the new installation again.
    StoreInstallId(machineId);
    return language;
}

Path UserModule() {
    const LANGID language = LanguageAtStart();
    // The user's choice may name a language whose module is not there, so the module is tested
    // here and English takes its place.
    const Path module = language == kNoLanguage ? Path() : ProductModule(language);
    return module ? module : ProductModule(kEnglish);
}

}  // namespace

LANGID GetUserLanguage() noexcept {
    return Guarded(kNoLanguage, LanguageAtStart);
}

int GetProductLanguageDll(wchar_t* output, DWORD capacity) noexcept {
    constexpr int kNoOutput = 1;

    if (!output) return kNoOutput;
    std::fill_n(output, capacity, L'\0');
    // The result is 0 even when no module was found, so a caller has to look for an empty output.
    // The capacity counts characters, not bytes.
    Guarded({}, UserModule).CopyTo(output, capacity);
    return 0;
}

BOOL GetProductLanguageDllPath(LANGID language, wchar_t* output, DWORD capacity) noexcept {
    if (!output) return FALSE;
    std::fill_n(output, capacity, L'\0');
    return ProductModule(language).CopyTo(output, capacity);
}

LANGID GetDefaultLanguageFromResource() noexcept {
    return DeclaredLanguage(ProductFolder() / L"zorzqea.dll");
}

// Goes straight to the user's choice without comparing installation ids, which GetUserLanguage
// does first.
LANGID ReadUserLanguage() noexcept {
    return Guarded(kNoLanguage, UserLanguage);
}

LANGID ReadMachineLanguage() noexcept {
    return Guarded(kNoLanguage, MachineLanguage);
}

LANGID ResetUserLanguage() noexcept {
    const LANGID language = GetDefaultLanguageFromResource();
    WriteLanguage(HKEY_CURRENT_USER, kLanguageValue, language);
    return language;
}

void CopyInstallIdToUser() noexcept {
    StoreInstallId(Guarded({}, MachineInstallId));
}

}  // namespace zorsc::common
