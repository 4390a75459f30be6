/*
 * Replaces the activation of the two bidi COM classes with objects of its own, so that a caller of
 * CoCreateInstance talks to simulated printers. A spooler object binds to a queue by name, then
 * passes each request object to Bidi::Send, which records the request and takes the reply from a
 * script for its schema or, without one, from Serve. The reply stays in the request object, where
 * the caller reads it afterwards. The objects hold references into the Bidi that made them, so it
 * must outlive them, and they share its count of what is outstanding.
 */
#include "sim/bidi.h"

#include <bidispl.h>

#include <cstring>
#include <utility>

#include "base/text.h"

namespace sim {
namespace {

bool Is(const GUID& guid, const wchar_t* text) {
    GUID parsed = {};
    return SUCCEEDED(IIDFromString(text, &parsed)) && parsed == guid;
}

template <typename T>
T* TaskMemoryCopy(const std::string& bytes) {
    return static_cast<T*>(std::memcpy(CoTaskMemAlloc(bytes.size()), bytes.data(), bytes.size()));
}

// The count of references starts at 1, which is the one that the creator holds, so the matching
// Release deletes the object and takes it off the outstanding count.
template <typename Interface>
class CountedObject : public Interface {
public:
    explicit CountedObject(std::atomic<int>& outstanding) : m_outstanding(outstanding) { ++m_outstanding; }
    virtual ~CountedObject() { --m_outstanding; }

    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override {
        const ULONG left = --m_references;
        if (left == 0) delete this;
        return left;
    }

private:
    std::atomic<int>& m_outstanding;
    ULONG m_references = 1;
};

// The command in the input of an exchange: its length, eight zero bytes, and the command itself.
std::optional<std::string> UnwrapCommand(const std::string& blob) {
    constexpr size_t kHeaderSize = 12;

    // A blob of 15 bytes must begin with 03 00 00 00 and eight zeros, and gives its last 3 bytes.
    // One of exactly 12 zeros gives an empty command, which is not the same as nullopt.
    if (blob.size() < kHeaderSize) return std::nullopt;
    const auto length = static_cast<DWORD>(blob.size() - kHeaderSize);
    std::string header(kHeaderSize, '\0');
    std::memcpy(header.data(), &length, sizeof length);
    if (!blob.starts_with(header)) return std::nullopt;
    return blob.substr(kHeaderSize);
}

}  // namespace

class Bidi::RequestObject : public CountedObject<IBidiRequest> {
public:
    using CountedObject::CountedObject;

    HRESULT SetSchema(const LPCWSTR schema) override {
        request.schema = schema;
        return S_OK;
    }

    HRESULT SetInputData(const DWORD type, const BYTE* data, const UINT size) override {
        request.inputType = type;
        request.input = zorsc::AsText({data, size});
        return S_OK;
    }

    HRESULT GetResult(HRESULT* result) override {
        *result = reply.result;
        return S_OK;
    }

    // A reply that claims 3 items and holds 1 lets a caller ask for indexes 1 and 2, which
    // GetOutputData refuses with E_INVALIDARG.
    HRESULT GetEnumCount(DWORD* count) override {
        *count = reply.claimed.value_or(static_cast<DWORD>(reply.items.size()));
        return S_OK;
    }

    HRESULT GetOutputData(const DWORD index, LPWSTR* schema, DWORD* type, BYTE** data, ULONG* size) override {
        // Runs even when the index turns out to be out of range or the reading fails.
        if (reply.reading) reply.reading();
        if (index >= reply.items.size()) return E_INVALIDARG;
        auto& readings = reply.items[index].readings;
        // Copied, because the erase below destroys the original. An item needs at least one
        // reading, or at() throws.
        const std::optional<std::string> bytes = readings.at(0);
        // Readings of "A", none and "B" give "A", then E_FAIL, then "B" for good. A failed reading
        // is used up like the others.
        if (readings.size() > 1) readings.erase(readings.begin());
        if (!bytes) return E_FAIL;

        *schema = TaskMemoryCopy<wchar_t>(WideBytes(request.schema));
        *type = reply.items[index].type;
        *data = TaskMemoryCopy<BYTE>(*bytes);
        *size = static_cast<ULONG>(bytes->size());
        return S_OK;
    }

    BidiRequest request;
    BidiReply reply;
};

class Bidi::SpoolerObject : public CountedObject<IBidiSpl> {
public:
    explicit SpoolerObject(Bidi& bidi) : CountedObject(bidi.m_outstanding), m_bidi(bidi) {}

    HRESULT BindDevice(const LPCWSTR name, const DWORD access) override {
        if (access != BIDI_ACCESS_USER) return E_ACCESSDENIED;
        if (!name || !m_bidi.m_spooler.Find(name)) return HRESULT_FROM_WIN32(ERROR_INVALID_PRINTER_NAME);
        m_printer = name;
        // A binding counts apart from the object itself, so releasing the object without
        // UnbindDevice leaves 1 outstanding.
        ++m_bidi.m_outstanding;
        return S_OK;
    }

    HRESULT UnbindDevice() override {
        m_printer.clear();
        --m_bidi.m_outstanding;
        return S_OK;
    }

    HRESULT SendRecv(const LPCWSTR action, IBidiRequest* request) override {
        if (m_printer.empty()) return E_HANDLE;
        // Holds only for requests that the hook on CoCreateInstance made; another implementation
        // of IBidiRequest must not get here.
        auto& object = static_cast<RequestObject&>(*request);
        object.request.printer = m_printer;
        object.request.action = action;
        // Overwrites the reply of an earlier exchange, so a request object can be sent again.
        object.reply = m_bidi.Send(object.request);
        // Tells only whether the sending worked. What the device made of the request is in
        // reply.result, which the caller gets from GetResult.
        return object.reply.sendResult;
    }

    HRESULT MultiSendRecv(const LPCWSTR, IBidiRequestContainer*) override { return E_NOTIMPL; }

private:
    Bidi& m_bidi;
    std::wstring m_printer;
};

Bidi::Bidi(Spooler& spooler) : m_spooler(spooler) {
    // Class and interface must both match, or the call goes on to the next hook or the real
    // function. m_hook is the last member and so the first destroyed, before the state that this
    // lambda reaches.
    m_hook = SIM_WRAP(CoCreateInstance, [this](auto next, REFCLSID type, IUnknown* outer, DWORD context, REFIID id,
                                               void** object) {
        if (Is(type, L"{2A614240-A4C5-4C33-BD87-1BC709331639}") && Is(id, L"{D580DC0E-DE39-4649-BAA8-BF0B85A03A97}")) {
            *object = static_cast<IBidiSpl*>(new SpoolerObject(*this));
            return S_OK;
        }
        if (Is(type, L"{B9162A23-45F9-47CC-80F5-FE0FE9B9E1A2}") && Is(id, L"{8F348BD7-4B47-4755-8A9D-0F422DF3DC89}")) {
            *object = static_cast<IBidiRequest*>(new RequestObject(m_outstanding));
            return S_OK;
        }
        return next(type, outer, context, id, object);
    });
}

void Bidi::Answer(const std::wstring& schema, Script script) {
    const std::lock_guard lock(m_mutex);
    m_scripts[schema] = std::move(script);
}

std::vector<BidiRequest> Bidi::Requests() const {
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

void Bidi::ForgetRequests() {
    const std::lock_guard lock(m_mutex);
    m_requests.clear();
}

BidiReply Bidi::Send(const BidiRequest& request) {
    const std::lock_guard lock(m_mutex);
    // Recorded before it is answered, so requests that fail or that a script answers are listed
    // too.
    m_requests.push_back(request);
    // Looking up an unknown schema adds an empty script, which tests as false and falls through to
    // Serve.
    if (const Script& script = m_scripts[request.schema]) return script(request);
    // Relies on BindDevice having found this name in the spooler.
    return Serve(*m_spooler.Find(request.printer), request);
}

// Called with m_mutex held, which also guards m_pendingResponse. Errors go into result, not
// sendResult, so the sending itself still succeeds.
BidiReply Bidi::Serve(const Queue& queue, const BidiRequest& request) {
    const std::wstring asked = request.action + L" " + request.schema;
    const auto text = [](const std::wstring& value) { return BidiReply::Of(WideBytes(value), BIDI_STRING); };

    // Comes before the check for a printer, so it succeeds on a queue that has none.
    if (asked == L"Set \\Printer.Orvia.QV.Info.PrinterName:Value") return {};
    if (!queue.printer) return {.result = ERROR_BIDI_DEVICE_OFFLINE};
    Printer& printer = *queue.printer;

    if (asked == L"Get \\Printer.DeviceInfo:IEEE1284DeviceId") return text(*zorsc::Widen(printer.DeviceId(), CP_ACP));
    if (asked == L"Get \\Printer.Orvia.QV.Info.IPAddress:Value") return text(queue.address);
    if (asked == L"Get \\Printer.DeviceInfo.NetworkingInfo:PresentationUrl") {
        return text(L"http://" + queue.address + L"/index.html");
    }
    if (asked == L"Get \\Printer.Orvia.QV.Info.SendRecvOdra:Value") {
        const auto command = UnwrapCommand(request.input);
        return command ? BidiReply::Of(printer.Receive(*command)) : BidiReply{.result = E_INVALIDARG};
    }
    if (asked == L"Set \\Printer.Orvia.QV.Info.SendRAWData:Value") {
        // Kept for a later GetResponse. There is one such place for all queues, and the next raw
        // command overwrites it.
        m_pendingResponse = printer.Receive(request.input);
        return {};
    }
    if (asked == L"Get \\Printer.Orvia.QV.Info.GetResponse:Value") {
        // The exchange empties the pending response, so it is given once; further calls get a
        // status report, as does a command that was answered with nothing.
        return BidiReply::Of(m_pendingResponse.empty() ? printer.ReportStatus() : std::exchange(m_pendingResponse, {}));
    }
    return {.result = ERROR_BIDI_SCHEMA_NOT_SUPPORTED};
}

}  // namespace sim
