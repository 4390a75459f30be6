// Exported under the names that zorzqu2.def and zorzqu3.def give.

#include "sim/portlibs/entry_points.h"

namespace {
const sim::SessionEntryPoints* g_script;
}

extern "C" {

void Attach(const sim::SessionEntryPoints* script) {
    g_script = script;
}

void* Open() {
    return g_script->open();
}

int32_t Close(void* session) {
    return g_script->close(session);
}

int32_t SetInterface(void* session, int32_t type) {
    return g_script->setInterface(session, type);
}

int32_t SetPrinterName(void* session, const wchar_t* name) {
    return g_script->setPrinterName(session, name);
}

int32_t SetAddress(void* session, const wchar_t* address) {
    return g_script->setAddress(session, address);
}

int32_t SetUrl(void* session, const wchar_t* path) {
    return g_script->setUrl(session, path);
}

int32_t SetTimeout(void* session, int32_t type, uint32_t value) {
    return g_script->setTimeout(session, type, value);
}

int32_t Write(void* session, const char* bytes, uint32_t count, uint32_t more) {
    return g_script->write(session, bytes, count, more);
}

int32_t Read(void* session, char* buffer, uint32_t* size, uint32_t* more) {
    return g_script->read(session, buffer, size, more);
}

}  // extern "C"
