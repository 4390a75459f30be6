#include "sim/spooler.h"

#include "base/guard.h"
#include "base/text.h"
#include "sim/spooler_records.h"

// The example opens its printer itself, so the spooler stands in for this program's calls as well.
#define SPOOLER_HOOK(function, ...) m_hooks.push_back(SIM_HOOK(function, __VA_ARGS__, Reach::Everywhere))

namespace sim {
namespace {

constexpr DWORD kFirstJobId = 7;

// Copies a value when it fits, and says how much it needs.
bool Deliver(const std::string& value, BYTE* buffer, DWORD size, DWORD* needed) {
    *needed = static_cast<DWORD>(value.size());
    if (value.size() > size) return false;
    std::ranges::copy(value, buffer);
    return true;
}

DWORD ReadPrinterData(const Queue* queue, const std::wstring& path, DWORD* type, BYTE* buffer, DWORD size,
                      DWORD* needed) {
    if (!queue) return ERROR_INVALID_HANDLE;
    const auto value = queue->data.find(path);
    if (value == queue->data.end()) return ERROR_FILE_NOT_FOUND;
    if (type) *type = value->second.type;
    return Deliver(value->second.bytes, buffer, size, needed) ? ERROR_SUCCESS : ERROR_MORE_DATA;
}

}  // namespace

Spooler::Spooler() {
    HookHandles();
    HookQueries();
    HookDriverData();
    HookDocuments();
}

void Spooler::HookHandles() {
    SPOOLER_HOOK(OpenPrinterW, [this](wchar_t* name, HANDLE* out, auto) { return Open(zorsc::ViewOf(name), out); });
    SPOOLER_HOOK(OpenPrinterA, [this](char* name, HANDLE* out, auto) {
        return Open(*zorsc::Widen(zorsc::ViewOf(name), CP_ACP), out);
    });
    SPOOLER_HOOK(ClosePrinter, [this](HANDLE handle) { return Close(handle); });
}

void Spooler::HookQueries() {
    SPOOLER_HOOK(GetPrinterW,
                 [this](HANDLE handle, auto... rest) { return WritePrinterInfo<wchar_t>(QueueOf(handle), rest...); });
    SPOOLER_HOOK(GetPrinterA,
                 [this](HANDLE handle, auto... rest) { return WritePrinterInfo<char>(QueueOf(handle), rest...); });
    SPOOLER_HOOK(GetPrinterDriverW, [this](HANDLE handle, auto, auto... rest) {
        return WriteDriverInfo<wchar_t>(QueueOf(handle), rest...);
    });
    SPOOLER_HOOK(GetPrinterDriverA,
                 [this](HANDLE handle, auto, auto... rest) { return WriteDriverInfo<char>(QueueOf(handle), rest...); });
    SPOOLER_HOOK(EnumPrintersA, [this](DWORD, char*, auto... rest) { return WriteLocalPrinters(m_queues, rest...); });
    SPOOLER_HOOK(EnumPortsW, [this](wchar_t* server, auto... rest) {
        return WritePorts<wchar_t>(m_ports, zorsc::ViewOf(server), rest...);
    });
    SPOOLER_HOOK(EnumPortsA, [this](char*, auto... rest) { return WritePorts<char>(m_ports, L"", rest...); });
    SPOOLER_HOOK(GetPrinterDataExW, [this](HANDLE handle, const wchar_t* key, const wchar_t* value, auto... rest) {
        return ReadPrinterData(QueueOf(handle), std::wstring(key) + L"\\" + value, rest...);
    });
    SPOOLER_HOOK(XcvDataW, [this](HANDLE handle, const wchar_t* name, BYTE*, DWORD, BYTE* buffer, DWORD size,
                                  DWORD* needed, DWORD* status) {
        const Object* object = ObjectOf(handle);
        if (!object || !object->port) return Fail(ERROR_INVALID_HANDLE);
        const auto value = object->port->values.find(name);
        *needed = 0;
        *status = value == object->port->values.end()            ? ERROR_INVALID_PARAMETER
                  : Deliver(value->second, buffer, size, needed) ? ERROR_SUCCESS
                                                                 : ERROR_INSUFFICIENT_BUFFER;
        return TRUE;
    });
}

// These allocate, and a HeapWatch may refuse them; the spooler's own functions never throw.
void Spooler::HookDriverData() {
    SPOOLER_HOOK(GetPrinterDataW, [this](HANDLE handle, const wchar_t* value, auto... rest) {
        return zorsc::Guarded(ERROR_NOT_ENOUGH_MEMORY, [&] {
            return ReadPrinterData(QueueOf(handle), std::wstring(kDriverDataKey) + value, rest...);
        });
    });
    SPOOLER_HOOK(SetPrinterDataW, [this](HANDLE handle, const wchar_t* value, DWORD type, BYTE* bytes, DWORD size) {
        return zorsc::Guarded(ERROR_NOT_ENOUGH_MEMORY, [&]() -> DWORD {
            Queue* queue = QueueOf(handle);
            if (!queue) return ERROR_INVALID_HANDLE;
            queue->data[std::wstring(kDriverDataKey) + value] = {type, std::string(bytes, bytes + size)};
            return ERROR_SUCCESS;
        });
    });
}

void Spooler::HookDocuments() {
    SPOOLER_HOOK(StartDocPrinterW, [this](HANDLE handle, DWORD, BYTE* info) {
        return StartDocument(handle, *reinterpret_cast<DOC_INFO_1W*>(info));
    });
    SPOOLER_HOOK(WritePrinter, [this](HANDLE handle, void* bytes, DWORD size, DWORD* written) {
        return Write(handle, {static_cast<char*>(bytes), size}, written);
    });
    SPOOLER_HOOK(EndDocPrinter, [this](HANDLE handle) { return EndDocument(handle); });
}

Queue& Spooler::Add(Queue queue) {
    const std::lock_guard lock(m_mutex);
    return m_queues.emplace_back(std::move(queue));
}

Port& Spooler::AddPort(Port port) {
    const std::lock_guard lock(m_mutex);
    return m_ports.emplace_back(std::move(port));
}

Queue* Spooler::Find(std::wstring_view name) {
    const std::lock_guard lock(m_mutex);
    for (Queue& queue : m_queues) {
        if (zorsc::EqualsNoCase(queue.name, name)) return &queue;
        const auto published = queue.data.find(L"DsSpooler\\uNCName");
        if (published != queue.data.end() && published->second.bytes == WideBytes(std::wstring(name))) return &queue;
    }
    return nullptr;
}

std::vector<SpooledDocument> Spooler::Documents() const {
    const std::lock_guard lock(m_mutex);
    return {m_documents.begin(), m_documents.end()};
}

size_t Spooler::OpenHandles() const {
    const std::lock_guard lock(m_mutex);
    return m_objects.size();
}

BOOL Spooler::Open(std::wstring_view name, HANDLE* handle) {
    const std::lock_guard lock(m_mutex);
    Object object = {.queue = Find(name)};
    for (Port& port : m_ports) {
        if (name == port.server + (port.server.empty() ? L"" : L"\\") + L",XcvPort " + port.name) object.port = &port;
    }
    if (!object.queue && !object.port) return Fail(ERROR_INVALID_PRINTER_NAME);
    *handle = &m_objects.emplace_back(object);
    return TRUE;
}

BOOL Spooler::Close(HANDLE handle) {
    const std::lock_guard lock(m_mutex);
    return m_objects.remove_if([&](Object& object) { return &object == handle; }) ? TRUE : Fail(ERROR_INVALID_HANDLE);
}

Spooler::Object* Spooler::ObjectOf(HANDLE handle) {
    const std::lock_guard lock(m_mutex);
    for (Object& object : m_objects) {
        if (&object == handle) return &object;
    }
    return nullptr;
}

Queue* Spooler::QueueOf(HANDLE handle) {
    const Object* object = ObjectOf(handle);
    return object ? object->queue : nullptr;
}

DWORD Spooler::StartDocument(HANDLE handle, const DOC_INFO_1W& info) {
    const std::lock_guard lock(m_mutex);
    Object* object = ObjectOf(handle);
    if (!object || !object->queue) return Fail(ERROR_INVALID_HANDLE);
    if (object->document) return Fail(ERROR_INVALID_PRINTER_STATE);

    const auto jobId = static_cast<DWORD>(kFirstJobId + m_documents.size());
    object->document = &m_documents.emplace_back(SpooledDocument{jobId, info.pDocName, info.pDatatype});
    object->delivered = 0;
    return jobId;
}

BOOL Spooler::Write(HANDLE handle, std::string_view bytes, DWORD* written) {
    constexpr std::string_view kCommandEnd = "</cmd>";

    const std::lock_guard lock(m_mutex);
    Object* object = ObjectOf(handle);
    if (!object || !object->document) return Fail(ERROR_SPL_NO_STARTDOC);
    *written = static_cast<DWORD>(bytes.size());

    const std::string& all = object->document->bytes.append(bytes);
    if (all.ends_with(kCommandEnd) && object->queue->printer) {
        object->queue->printer->Receive(all.substr(std::exchange(object->delivered, all.size())));
    }
    return TRUE;
}

BOOL Spooler::EndDocument(HANDLE handle) {
    const std::lock_guard lock(m_mutex);
    Object* object = ObjectOf(handle);
    if (!object || !object->document) return Fail(ERROR_SPL_NO_STARTDOC);
    std::exchange(object->document, nullptr)->ended = true;
    return TRUE;
}

}  // namespace sim
