#include "sim/portlibs/port_library.h"

namespace sim {

SessionLibrary::SessionLibrary(const wchar_t* fileName, Printer& printer) : PortLibrary(fileName, printer) {
    constexpr int32_t kSuccess = 0;
    constexpr int32_t kNoContent = 1;

    const auto note = [this](std::wstring call) {
        calls.push_back(std::move(call));
        return kSuccess;
    };
    open = [this, note]() -> void* {
        note(L"Open");
        ++openHandles;
        return this;
    };
    close = [this, note](void*) {
        --openHandles;
        return note(L"Close");
    };
    setInterface = [note](void*, int32_t type) { return note(L"SetIF " + std::to_wstring(type)); };
    setPrinterName = [note](void*, const std::wstring& name) { return note(L"SetPrinterName " + name); };
    setAddress = [note](void*, const std::wstring& address) { return note(L"SetIP " + address); };
    setUrl = [note](void*, const std::wstring& path) { return note(L"SetUrl " + path); };
    setTimeout = [note](void*, int32_t type, uint32_t value) {
        return note(L"SetTimeout " + std::to_wstring(type) + L" " + std::to_wstring(value));
    };
    write = [this, note](void*, const char* bytes, uint32_t count, uint32_t more) {
        Take({bytes, count});
        return note(more ? L"Write, to be continued" : L"Write");
    };
    read = [this](void*, char* buffer, uint32_t* size, uint32_t* more) {
        if (!Waiting()) return kNoContent;
        *size = Deliver(buffer, *size);
        *more = Waiting() != 0;
        return kSuccess;
    };
}

}  // namespace sim
