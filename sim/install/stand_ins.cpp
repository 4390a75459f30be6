#include "sim/install/stand_ins.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace sim {
namespace {

PrinterDatabase* g_database;
WebManual::Handler g_webManual;

}  // namespace

void Place(StandIn standIn, const std::filesystem::path& file) {
    // The names are indexed by the StandIn value, so their order must be that of the enumeration.
    constexpr const char* kNames[] = {"database", "web_manual", "blank", "english", "german", "japanese", "outdated"};

    // Wine shows the build machine's files as drive Z.
    const std::filesystem::path built =
        std::string("Z:" SIM_STAND_IN_FOLDER "/") + kNames[static_cast<size_t>(standIn)] + ".dll";
    create_directories(file.parent_path());
    if (!CopyFileW(built.c_str(), file.c_str(), FALSE)) throw std::runtime_error("cannot place " + file.string());
}

bool LanguageModuleHasRun() {
    constexpr wchar_t kTrace[] = L"SIM_LANGUAGE_MODULE_RAN";

    // With no buffer the call gives the size needed with the terminator, which is 2 for "1", and 0
    // when the variable is not set. Clearing it afterwards makes the next question cover only what
    // happens from now on.
    const bool found = GetEnvironmentVariableW(kTrace, nullptr, 0) != 0;
    SetEnvironmentVariableW(kTrace, nullptr);
    return found;
}

std::string NumberBytes(std::initializer_list<DWORD> numbers) {
    return {reinterpret_cast<const char*>(numbers.begin()), numbers.size() * sizeof(DWORD)};
}

PrinterDatabase::PrinterDatabase() {
    g_database = this;
}

PrinterDatabase::~PrinterDatabase() {
    g_database = nullptr;
}

DWORD PrinterDatabase::Answer(int section, WORD item, const void* request, DWORD size, void* buffer, DWORD* needed) {
    constexpr DWORD kWritten = 0, kUnknown = 1, kNeedsRoom = 2;
    constexpr WORD kPrinterDataNameItem = 8;
    constexpr size_t kExtraOffset = 56;

    lastCall = {section, item};
    // The call is noted before it is answered, so unknown items show up too. The caller's request
    // must have at least kRequestSize bytes.
    std::memcpy(lastCall.request.data(), request, kRequestSize);
    if (const auto result = results.find(item); result != results.end()) return result->second;

    // The size is reported even when nothing is copied: for a 4-byte item, a call without a buffer
    // gives kNeedsRoom and sets *needed to 4, and a second call with that much room gets the
    // bytes.
    const auto deliver = [&](const auto& values, auto key) {
        const auto value = values.find(key);
        if (value == values.end()) return kUnknown;
        *needed = static_cast<DWORD>(value->second.size());
        if (!buffer || *needed > size) return kNeedsRoom;
        std::ranges::copy(value->second, static_cast<char*>(buffer));
        return kWritten;
    };
    // The request holds a pointer at this offset, and memcpy reads it without regard to alignment.
    // When it is null, item 8 is looked up like the others.
    const DWORD* key = nullptr;
    std::memcpy(&key, &lastCall.request[kExtraOffset], sizeof key);
    return item == kPrinterDataNameItem && key ? deliver(printerDataNames, *key) : deliver(items, item);
}

WebManual::WebManual(Handler handler) {
    g_webManual = std::move(handler);
}

WebManual::~WebManual() {
    g_webManual = nullptr;
}

// The libraries find these two among the program's exports.
extern "C" __declspec(dllexport) DWORD
    SimAnswerDatabase(int section, WORD item, const void* request, DWORD size, void* buffer, DWORD* needed) {
    return g_database ? g_database->Answer(section, item, request, size, buffer, needed) : MAXDWORD;
}

extern "C" __declspec(dllexport) DWORD SimOpenWebManual(HANDLE printer, const BYTE* request, ULONG_PTR flags) {
    return g_webManual ? g_webManual(printer, request, flags) : 0;
}

}  // namespace sim
