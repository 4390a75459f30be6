// The response checker: Parse, and every reader whatever Parse gave.

#include "base/text.h"
#include "fuzz/readers/guarded_heap.h"
#include "fuzz/readers/random.h"
#include "fuzz/readers/target.h"
#include "fuzz/require.h"
#include "sc/odra/odra_parse.h"
#include "sim/printer.h"

namespace fuzz {
namespace {

using namespace zorsc::sc;

constexpr uint32_t kPrintService = 0;
constexpr std::string_view kRootEnd = "</cmd>";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// True only if the parser succeeds and wants no more bytes; success alone may still come with a
// request for more. The checker keeps the state of this parse for the readers that follow.
bool ParsesWhole(SCOdraParse& checker, std::string_view bytes) {
    bool needMore = false;
    checker.Reset();  // Parse does not, when there are no bytes.
    const SCResultCode result = checker.Parse(bytes.data(), bytes.size(), false, &needMore);
    Require(result == SC_OK || !needMore, "a failure asks for no more");
    RequireInside(0, checker.ParsedEnd(), bytes.size());
    return result == SC_OK && !needMore;
}

// Works both ways: a success without a text breaks the requirement just as a failure with one
// does.
void RequireTextOf(std::string_view document, const HeapPtr<char>& text, bool found) {
    Require(bool(text) == found, "a text is handed out on success only");
    Require(Contains(document, zorsc::ViewOf(text.get())), "a text comes from the document");
}

// The checks go one way. A set flag needs its word in the document, but the word alone proves
// nothing, as it may stand in some other element.
void CheckFlags(SCOdraParse& checker, std::string_view document) {
    const struct {
        SCResultCode (SCOdraParse::*read)(bool*);
        const char* word;
    } readers[] = {{&SCOdraParse::IsResponseOK, "OK"},
                   {&SCOdraParse::IsVendorResponseOK, "OK"},
                   {&SCOdraParse::GetContinue, "ON"}};
    for (const auto& [read, word] : readers) {
        bool flag = false;
        const SCResultCode result = (checker.*read)(&flag);
        Require(!flag || (result == SC_OK && Contains(document, word)), "a flag is set only by its word");
    }

    bool flag = false;
    const SCResultCode result = checker.IsResponseOKFor("device", &flag);
    Require(!flag || (result == SC_OK && Contains(document, "device")), "a result belongs to its service type");
    // Overwrites the flag of the reader before. The document was already cut where parsing
    // stopped, so its last bytes tell whether the root was closed.
    checker.IsDocumentComplete(&flag);
    Require(flag == document.ends_with(kRootEnd), "a complete document ends with its root");
}

void CheckTexts(SCOdraParse& checker, std::string_view document) {
    HeapPtr<char> text;
    const bool hasDetail = checker.GetResponseDetail(text.put());
    RequireTextOf(document, text, hasDetail);
    bool flag = false;
    // Values are compared whole, and a detail that holds a NUL is handed out only up to it.
    const bool whole = hasDetail && document.find('\0') == document.npos;
    Require(!whole || (checker.IsResponseDetail(text.get(), &flag) && flag), "the detail equals itself");

    const SCResultCode all = checker.CheckAllResponses(&flag, text.put());
    // This reader must hand out a detail exactly when it succeeds, leaves the flag unset and the
    // document has a detail.
    RequireTextOf(document, text, all == SC_OK && !flag && hasDetail);

    uint64_t count = 0;
    const SCResultCode queried = checker.Query("cmd/odra:contents/odra:param_set servicetype", text.put(), &count);
    RequireTextOf(document, text, queried == SC_OK);
    Require((count != 0) == (queried == SC_OK), "matches are counted on success only");
}

// On failure the outputs must still hold the zeros they started with; an ID of 5 from a failed
// call would be a finding.
void CheckJob(SCOdraParse& checker, std::string_view document) {
    uint32_t id = 0;
    Require(checker.GetJobID(&id) ? Contains(document, "jobID") : id == 0, "a job ID comes from its element");
    GUID guid = {};
    Require(checker.GetJobDescription(&guid) ? Contains(document, "job_description") : guid == GUID{},
            "a job description comes from its element");
}

// Gives the payload's size.
uint64_t CheckPayload(SCOdraParse& checker, std::string_view input) {
    HeapPtr<char> data;
    uint64_t size = 0;
    bool more = false;
    // The outputs are checked on failure too, so that no size is left behind without data.
    if (checker.GetPayload(data.put(), &size, &more) != SC_OK) {
        Require(!data && size == 0, "a payload is handed out on success only");
        return 0;
    }
    uint64_t announced = 0;
    Require(checker.GetDataSize(&announced) == SC_OK && announced == size, "a payload has the announced size");
    // Must come before the comparison, since substr throws when its start lies beyond the input.
    RequireInside(checker.ParsedEnd(), size, input.size());
    Require(input.substr(checker.ParsedEnd()).starts_with({data.get(), size}), "a payload follows its document");
    return size;
}

// Runs the readers even if parsing failed, and only then returns false. The random choices depend
// on the input alone, so running it again gives the same payload setting and the same cut.
bool Check(std::string_view input) {
    Random random(input);
    const bool hasPayload = random.OneIn(2);
    // The checker expects the operation that the input itself names, so that one Check serves
    // seeds of different operations.
    const std::string operation = sim::Between(input, "<odra:operation>", "Response") + "Response";
    SCOdraParse checker(operation.c_str(), kPrintService, hasPayload);

    const bool whole = ParsesWhole(checker, input);
    // Offsets count from the document, behind the byte order mark that may open it.
    const size_t mark = input.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    const std::string_view received = input.substr(mark);
    // With a mark of 3 bytes and parsing that ended at 500, this is bytes 3 to 502 of the input.
    const std::string_view document = received.substr(0, checker.ParsedEnd());
    CheckFlags(checker, document);
    CheckTexts(checker, document);
    CheckJob(checker, document);
    // Takes all that was received, because the payload lies behind the document.
    const uint64_t payloadSize = CheckPayload(checker, received);
    if (!whole) return false;

    // The end of a response is known by its last tag, which an inner element of the root's name would mimic.
    const GuardedCopy cut(input.substr(0, mark + random.Below(document.size() + (hasPayload ? payloadSize : 0))));
    // Below leaves out its limit, so the cut is at least a byte short: a mark of 3, a document of
    // 500 and a payload of 9 give cuts of 3 to 511 bytes. Only a cut inside the document can mimic
    // an end; from 503 on the document is whole and the missing payload alone must keep it from
    // passing.
    const bool mimics = cut.View().size() < mark + document.size() && cut.View().ends_with(kRootEnd);
    // Comes last, because it resets the checker and parses anew, after which the readers would
    // answer for the cut.
    Require(mimics || !ParsesWhole(checker, cut.View()), "the beginning of a response is not taken for the whole");
    return true;
}

}  // namespace

Target ResponseTarget() {
    // Closes one parameter set and opens another for "device", so that a single document can hold
    // results for two service types, as the EndJobResponse seed does.
    const std::string secondSet = R"(</odra:param_set><odra:param_set servicetype="device">)";
    const std::string description = sim::Element("odra:job_description", "6F727669-6100-4000-8000-00000000A100");

    Target target = {
        .seeds = {sim::Response("StartJob", "print", "OK", description), sim::Response("GetStatus", "unknown", "NG"),
                  std::string(kByteOrderMark) + sim::Response("GetCapability", "print", "OK", ""),
                  sim::Document("EndJobResponse", "print", secondSet + sim::Element("odra:response", "OK"))},
        .tokens = XmlTokens({"<cmd>", "</cmd>", secondSet, "<odra:response/>", "<odra:datasize>9</odra:datasize>",
                             "<odra:continue>ON</odra:continue>", " xmlns:odra=\"x\"", "%s", "-"}),
        .check = Check};

    sim::Printer printer;
    // The resource begins like XML and ends with the root's closing tag, so a payload made of it
    // looks like a document to a reader that goes past its end.
    printer.StoreResource("<?xml bytes of a resource </cmd>");
    // One printer answers these in turn, so an answer can depend on the requests before it; keep
    // StartJob ahead of ReceiveData.
    for (const char* operation :
         {"GetStatus", "GetCapability", "VendorCmd", "StartJob", "ReceiveData", "ReceiveData"}) {
        target.seeds.push_back(printer.Receive(sim::Document(operation, "print", "")));
    }
    return target;
}

}  // namespace fuzz
