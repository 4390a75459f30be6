#pragma once

#include <windows.h>
#include <winspool.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sim/hook.h"
#include "sim/recursive_mutex.h"
#include "sim/spooler.h"

namespace sim {

struct BidiRequest {
    std::wstring printer = {};
    std::wstring action = {};
    std::wstring schema = {};
    DWORD inputType = BIDI_NULL;
    std::string input = {};
};

struct BidiItem {
    // What successive readings of the item give, the last one from then on. None is a reading that fails.
    std::vector<std::optional<std::string>> readings;
    DWORD type = BIDI_BLOB;
};

struct BidiReply {
    std::vector<BidiItem> items = {};
    HRESULT sendResult = S_OK;
    HRESULT result = S_OK;

    // The number of items that the reply claims, when it is not the number it holds; the others cannot be read.
    std::optional<DWORD> claimed = {};

    // Runs before each reading of an item, to let time pass there.
    std::function<void()> reading = {};

    static BidiReply Of(std::string bytes, DWORD type = BIDI_BLOB) { return {{{{std::move(bytes)}, type}}}; }
};

// Stands in for the spooler's bidi objects and for the maker's extension behind them, which serves the device ID, the
// addresses and the ODRA exchanges of a queue's printer.
class Bidi {
public:
    using Script = std::function<BidiReply(const BidiRequest&)>;

    explicit Bidi(Spooler& spooler);

    // Answers for one schema value in place of the extension; an empty script ends that.
    void Answer(const std::wstring& schema, Script script);

    std::vector<BidiRequest> Requests() const;
    void ForgetRequests();

    // Objects that have not been released, and bindings that have not been undone.
    int Outstanding() const { return m_outstanding; }

private:
    class RequestObject;
    class SpoolerObject;

    BidiReply Send(const BidiRequest& request);
    BidiReply Serve(const Queue& queue, const BidiRequest& request);

    Spooler& m_spooler;
    mutable RecursiveMutex m_mutex;
    std::map<std::wstring, Script> m_scripts;
    std::vector<BidiRequest> m_requests;
    std::string m_pendingResponse;
    std::atomic<int> m_outstanding = 0;
    Hook m_hook;
};

}  // namespace sim
