#include "common/driver_registry.h"

#include "base/registry.h"
#include "base/text.h"
#include "common/bounded_text.h"

namespace zorsc::common {
namespace {

constexpr wchar_t kDriversKey[] = L"Software\\Orvia\\Zorkx\\PrinterDriver";
constexpr wchar_t kInstallerKey[] = L"Software\\Orvia\\Zorkx\\PrinterDriverInstaller";

// A key that cannot be opened is left to the deletion to judge.
LSTATUS CheckEmpty(HKEY root, const wchar_t* path) noexcept {
    const UniqueKey key = OpenRegistryKey(root, path, KEY_ALL_ACCESS);
    if (!key) return ERROR_SUCCESS;

    DWORD subkeys = 0;
    DWORD values = 0;
    const LSTATUS status = RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                                            nullptr, nullptr, nullptr, nullptr);
    if (status != ERROR_SUCCESS) return status;
    return subkeys == 0 && values == 0 ? ERROR_SUCCESS : ERROR_FILE_EXISTS;
}

LSTATUS DeleteIfEmpty(HKEY root, const wchar_t* path) noexcept {
    const LSTATUS status = CheckEmpty(root, path);
    return status == ERROR_SUCCESS ? RegDeleteKeyW(root, path) : status;
}

}  // namespace

LSTATUS DeleteDriverRegistryKey(HKEY root, const wchar_t* driverName, BOOL force) noexcept {
    const std::wstring_view name = ViewOf(driverName);
    const Path path = Path(kDriversKey) / name;
    if (!root || !path || name.find(L'\\') != name.npos) return ERROR_INVALID_PARAMETER;

    const LSTATUS status = force ? RegDeleteKeyW(root, path.c_str()) : DeleteIfEmpty(root, path.c_str());
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) return status;
    return DeleteIfEmpty(root, kDriversKey);
}

LSTATUS DeleteDriverInstallerValue(HKEY root, const wchar_t* subkey, const wchar_t* name) noexcept {
    const Path path = Path(kInstallerKey) / ViewOf(subkey);
    return path ? DeleteRegistryValue(root, path.c_str(), name) : ERROR_INVALID_PARAMETER;
}

}  // namespace zorsc::common
