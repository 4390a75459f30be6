/*
 * Gives the process a private set of folders and registry roots, and takes them away again. The
 * constructor makes a temporary tree, points the two predefined keys at subkeys named after it,
 * and hooks the functions that report folders, the account and the language. Those hooks read the
 * public members at each call, so a change to a member shows in the next one. The free functions
 * below write files and values through whatever keys are in force.
 */
#include "sim/install/scratch_machine.h"

#include <shlobj.h>

#include <fstream>
#include <stdexcept>

#include "base/registry.h"
#include "base/text.h"
#include "sim/queue.h"

namespace sim {
namespace {

namespace fs = std::filesystem;

fs::path MakeRoot() {
    // create_directory gives false for a folder that exists already, so a leftover zorsc1234-0
    // makes process 1234 go on to zorsc1234-1. Other failures throw and end the loop.
    for (int attempt = 0;; ++attempt) {
        const fs::path root =
            fs::temp_directory_path() / zorsc::FormatText("zorsc%lu-%d", GetCurrentProcessId(), attempt);
        if (create_directory(root)) return root;
    }
}

zorsc::UniqueKey MakeKey(HKEY root, const std::wstring& path) {
    zorsc::UniqueKey key;
    if (RegCreateKeyW(root, path.c_str(), key.put()) != ERROR_SUCCESS) throw std::runtime_error("cannot make a key");
    return key;
}

// Gives the length of a text that fits, else the room that it needs.
UINT Deliver(const std::wstring& text, wchar_t* buffer, size_t capacity) {
    // The terminator needs room too: with a capacity of 4, "abc" is written and gives 3, while
    // "abcd" is not and gives 5. A result below the capacity thus means success, which the hooks
    // rely on.
    if (text.size() >= capacity) return static_cast<UINT>(text.size() + 1);
    buffer[text.copy(buffer, text.size())] = L'\0';
    return static_cast<UINT>(text.size());
}

}  // namespace

ScratchMachine::ScratchMachine() : root(MakeRoot()), m_key(L"Software\\" + root.filename().wstring()) {
    for (const fs::path& folder : {commonData, windows, printerDrivers}) create_directory(folder);

    // Process numbers come round again, so an earlier process may have left a key of this name.
    RegDeleteTreeW(HKEY_CURRENT_USER, m_key.c_str());
    // The machine's key is redirected first: once HKEY_CURRENT_USER is redirected, the same path
    // would lead into the user's new key.
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, MakeKey(HKEY_CURRENT_USER, m_key + L"\\Machine").get());
    RegOverridePredefKey(HKEY_CURRENT_USER, MakeKey(HKEY_CURRENT_USER, m_key + L"\\User").get());

    m_hooks = {
        SIM_HOOK(SHGetFolderPathW,
                 [this](HWND, int folder, HANDLE, DWORD, wchar_t* path) {
                     // The caller may add flags, such as the one that creates the folder; only the
                     // folder's number counts here.
                     if ((folder & ~CSIDL_FLAG_MASK) != CSIDL_COMMON_APPDATA) return E_INVALIDARG;
                     return Deliver(commonData.native(), path, MAX_PATH) < MAX_PATH ? S_OK : E_FAIL;
                 }),
        SIM_HOOK(GetSystemWindowsDirectoryW,
                 [this](wchar_t* path, UINT capacity) { return Deliver(windows.native(), path, capacity); }),
        SIM_HOOK(GetPrinterDriverDirectoryW,
                 [this](auto, auto, DWORD, BYTE* path, DWORD size, DWORD*) {
                     // This function measures its buffer in bytes, Deliver in characters.
                     const size_t capacity = size / sizeof(wchar_t);
                     return Deliver(printerDrivers.native(), reinterpret_cast<wchar_t*>(path), capacity) < capacity;
                 }),
        SIM_HOOK(GetUserNameW,
                 [this](wchar_t* name, DWORD* capacity) { return Deliver(account, name, *capacity) < *capacity; }),
        SIM_HOOK(GetUserDefaultUILanguage, [this] { return displayLanguage; }),
    };
}

ScratchMachine::~ScratchMachine() {
    // The real keys must be back before the deletion, because m_key is a path below the real
    // HKEY_CURRENT_USER.
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, m_key.c_str());
    // A destructor should not throw, so a file that cannot be deleted is left behind.
    std::error_code ignored;
    remove_all(root, ignored);
}

fs::path ScratchMachine::DriverData(const std::wstring& driverName) const {
    return commonData / "OrviaKX" / "QVPrinter" / (L"ZOR" + windows.filename().wstring()) / driverName;
}

void PutFile(const fs::path& file, std::string_view bytes) {
    create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

void PutValue(HKEY root, const wchar_t* key, const wchar_t* name, DWORD type, std::string_view bytes) {
    // Windows takes in a terminator that follows the bytes, so none may.
    const std::string padded = std::string(bytes) + "--";
    RegSetValueExW(MakeKey(root, key).get(), name, 0, type, zorsc::AsBytes(padded).data(),
                   static_cast<DWORD>(bytes.size()));
}

void PutProductText(HKEY root, const wchar_t* name, const std::wstring& text) {
    PutValue(root, kProductKey, name, REG_SZ, WideBytes(text));
}

std::optional<std::wstring> ProductText(HKEY root, const wchar_t* name) {
    wchar_t text[MAX_PATH] = {};
    DWORD size = sizeof text;
    // A value that is missing, of another type or too long for the buffer gives nullopt.
    // RegGetValueW terminates the text even when the stored bytes do not.
    if (RegGetValueW(root, kProductKey, name, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return text;
}

}  // namespace sim
