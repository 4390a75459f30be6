#include "sc/spooler/bidi_session.h"

#include "base/global_memory.h"
#include "base/scope_exit.h"
#include "base/text.h"
#include "sc/spooler/printer_facts.h"

namespace zorsc::sc {
namespace {

struct Message {
    const wchar_t* schema;
    const wchar_t* action;
    BIDI_TYPE inputType;
    const void* input;
    DWORD inputSize;
};

Message PrinterNamePreamble(const wchar_t* printerName) {
    const auto size = static_cast<DWORD>((wcslen(printerName) + 1) * sizeof(wchar_t));
    return {L"\\Printer.Orvia.QV.Info.PrinterName:Value", BIDI_ACTION_SET, BIDI_TEXT, printerName, size};
}

bool Send(IBidiSpl& spooler, IBidiRequest& request, const Message& message) {
    if (FAILED(request.SetSchema(message.schema))) return false;
    const auto* input = static_cast<const BYTE*>(message.input);
    if (FAILED(request.SetInputData(message.inputType, input, message.inputSize))) return false;

    const HRESULT sent = spooler.SendRecv(message.action, &request);
    if (FAILED(sent) && sent != kBidiSentWithoutError) return false;
    HRESULT result = E_FAIL;
    return SUCCEEDED(request.GetResult(&result)) && result == S_OK;
}

// The number of items to collect; 0 when there is nothing to be had.
DWORD CountOutput(IBidiSpl* spooler, IBidiRequest* request, const wchar_t* action) {
    return spooler && request && ViewOf(action) != BIDI_ACTION_SET ? CountBidiOutput(*request) : 0;
}

}  // namespace

bool BidiOpenSession(const wchar_t* printerName, const wchar_t* schema, const wchar_t* action, DWORD inputSize,
                     const void* input, IBidiSpl** spooler, IBidiRequest** request, DWORD* steps, HANDLE token) {
    if (!printerName || !action || !spooler || !request || !steps || (inputSize != 0 && !input)) return false;
    const Message message = ViewOf(action) == kSendPrinterNameAction
                                ? PrinterNamePreamble(printerName)
                                : Message{schema, action, BIDI_BLOB, input, inputSize};
    if (!message.schema) return false;
    *spooler = nullptr;
    *request = nullptr;
    *steps = 0;

    const bool impersonating = token && SetThreadToken(nullptr, token);
    const ScopeExit revert([&] {
        if (impersonating) RevertToSelf();
    });

    // A thread that is in the multithreaded apartment already is refused here, and can use the objects all the same.
    ComApartment apartment(COINIT_APARTMENTTHREADED);
    ComPtr<IBidiSpl> newSpooler = CreateBidiSpooler();
    if (!newSpooler) return false;
    BidiBinding binding = BindBidiDevice(*newSpooler.get(), printerName);
    if (!binding) return false;
    ComPtr<IBidiRequest> newRequest = CreateBidiRequest();
    if (!newRequest || !Send(*newSpooler.get(), *newRequest.get(), message)) return false;

    *steps = kSpoolerCreated | kRequestCreated;
    if (apartment.Keep()) *steps |= kComInitialized;
    if (binding.release()) *steps |= kDeviceBound;
    *spooler = newSpooler.release();
    *request = newRequest.release();
    return true;
}

bool BidiCloseSession(IBidiSpl* spooler, IBidiRequest* request, DWORD steps) {
    const KeepLastError keep;
    if (request && (steps & kRequestCreated)) request->Release();
    if (spooler && (steps & kDeviceBound)) spooler->UnbindDevice();
    if (spooler && (steps & kSpoolerCreated)) spooler->Release();
    if (steps & kComInitialized) CoUninitialize();
    return (request || !(steps & kRequestCreated)) && (spooler || !(steps & (kDeviceBound | kSpoolerCreated)));
}

bool BidiCollectOutputAlloc(IBidiSpl* spooler, IBidiRequest* request, const wchar_t* action, DWORD* size,
                            BYTE** buffer) {
    if (!size || !buffer) return false;
    *size = 0;
    *buffer = nullptr;

    const DWORD count = CountOutput(spooler, request, action);
    const auto measured = count ? MeasureBidiOutput(*request, count) : std::nullopt;
    if (!measured) return false;

    // An empty output still gets its buffer.
    GlobalPtr<BYTE> output = AllocGlobal<BYTE>(std::max<size_t>(*measured, 1));
    const auto copied = output ? CopyBidiOutput(*request, count, {output.get(), *measured}) : std::nullopt;
    if (!copied) return false;
    *size = *copied;
    *buffer = output.release();
    return true;
}

bool BidiCollectOutputToBuffer(IBidiSpl* spooler, IBidiRequest* request, const wchar_t* action, DWORD capacity,
                               BYTE** buffer) {
    DWORD size = 0;
    if (capacity == 0) return BidiCollectOutputAlloc(spooler, request, action, &size, buffer);

    const DWORD count = CountOutput(spooler, request, action);
    return buffer && *buffer && count != 0 && CopyBidiOutput(*request, count, {*buffer, capacity});
}

BidiSession::BidiSession(HANDLE printer, const wchar_t* printerName, const wchar_t* schema, const wchar_t* action,
                         DWORD inputSize, const void* input, HANDLE token) {
    const GlobalPtr<wchar_t> lookedUp(printerName ? nullptr : GetPrinterNameForBidi(printer));
    BidiOpenSession(printerName ? printerName : lookedUp.get(), schema, action, inputSize, input, &m_spooler,
                    &m_request, &m_steps, token);
}

}  // namespace zorsc::sc
