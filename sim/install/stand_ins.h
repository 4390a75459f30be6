#pragma once

// The maker's libraries, as real DLLs, and the parts of them that live in this program.

#include <windows.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace sim {

enum class StandIn {
    Database,
    WebManual,
    Blank,  // No resources and no entry points.
    // Language modules with the version numbers 45 and 145.
    English,
    German,
    Japanese,
    Outdated,  // German, with 45 and 139.
};

// Copies one to a file, making its folders and replacing what is there.
void Place(StandIn standIn, const std::filesystem::path& file);

// Whether a language module has been loaded as code since this was last asked.
bool LanguageModuleHasRun();

std::string NumberBytes(std::initializer_list<DWORD> numbers);

// What every copy of the database library answers. There is one at a time, and answering allocates nothing.
class PrinterDatabase {
public:
    static constexpr size_t kRequestSize = 96;

    struct Call {
        int section = -1;
        WORD item = 0;
        std::array<BYTE, kRequestSize> request = {};
    };

    PrinterDatabase();
    PrinterDatabase(const PrinterDatabase&) = delete;
    ~PrinterDatabase();

    DWORD Answer(int section, WORD item, const void* request, DWORD size, void* buffer, DWORD* needed);

    std::map<WORD, std::string> items;
    std::map<DWORD, std::string> printerDataNames;  // Item 8, by the key that is asked for.
    std::map<WORD, DWORD> results;                  // Answered instead of the item.
    Call lastCall;
};

// What the web-manual library does with a request, which lives only for the call. There is one at a time.
class WebManual {
public:
    using Handler = std::function<DWORD(HANDLE printer, const BYTE* request, ULONG_PTR flags)>;

    explicit WebManual(Handler handler);
    WebManual(const WebManual&) = delete;
    ~WebManual();
};

}  // namespace sim
