// The sixteen commands: their bytes on the wire and what they hand back.

#include "tests/system/client.h"

namespace system_test {
namespace {

// The cmd tag is left open, so that a further namespace can be appended; Wire() writes the bracket
// that closes it.
const std::string kCommonRoot =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><cmd xmlns:odra=\"" ZORSC_NAMESPACE_BASE "/ns/cmd/2008/07/common/\"";
const std::string kVendorRoot = kCommonRoot + "\r\n\txmlns:dwk=\"" ZORSC_NAMESPACE_BASE "/ns/cmd/2008/07/orvia/\"";

// The exact bytes expected for one command. Tests compare whole strings, so a change of order,
// spacing or quoting in the library shows up here.
std::string Wire(const std::string& operation, const std::string& service, const std::string& parameters = "",
                 const std::string& root = kCommonRoot) {
    return root + "><odra:contents><odra:operation>" + operation + "</odra:operation><odra:param_set servicetype=\"" +
           service + "\">" + parameters + "</odra:param_set></odra:contents></cmd>";
}

// Copies the commands in the order in which the printer got them.
std::vector<std::string> OnTheWire(const sim::Printer& printer) {
    std::vector<std::string> commands;
    for (const sim::Command& command : printer.Received()) commands.push_back(command.bytes);
    return commands;
}

OdraParamEntry Entry(uint32_t id, const wchar_t* value = nullptr) {
    return {id, nullptr, value, 0, nullptr};
}

// The block points to `entry` and does not copy it, so the entry must be a variable that outlives
// the block, not a temporary.
OdraParamBlock BlockOf(const OdraParamEntry& entry, uint64_t options = 0) {
    return {{1, &entry}, options};
}

// Runs each test once for each road below, with a client that is already open and a printer that
// has forgotten what it received during the open.
class Commands : public testing::TestWithParam<Road>, protected Client {
protected:
    Commands() : Client(GetParam()) {}

    // On these two roads the commands of a job go into a spooler document, which brings no answer
    // back; the expected job numbers and bytes differ accordingly.
    const bool spooled = GetParam() == Road::Spooler || GetParam() == Road::Http;
};

// The test names come from PrintTo(Road), so a road's name may hold only letters, digits and
// underscores, and no two may be alike.
INSTANTIATE_TEST_SUITE_P(, Commands,
                         testing::Values(Road::Pu1, Road::Pu2, Road::Pu3, Road::Spooler, Road::Network, Road::Http),
                         testing::PrintToStringParamName());

TEST_P(Commands, OfAJob) {
    const OdraParamEntry deep = Entry(ODRA_TYPE, L"deep");
    const OdraParamBlock block = BlockOf(deep);
    // Points to itself: merely some non-null value for a parameter that leaves no trace in the
    // expected bytes.
    const void* anything = &anything;

    ASSERT_EQ(StartJob(), SC_OK);
    // StartJob carries 00000002 on every road. With bidi 0 that stays the job's number; with bidi
    // 1 the call hands back 101 instead, and the later commands carry it.
    EXPECT_EQ(job, spooled ? 2u : 101u);
    EXPECT_EQ(spoolJob, spooled ? 7u : 0u);
    for (const auto send : {Send_Cleaning, Send_RollerCleaning, Send_TestPrint, Send_SetJobConfiguration}) {
        EXPECT_EQ(send(handle, kMaintenance, job, anything, &block), SC_OK);
    }
    // Job 0 means no job here: the expected command has no jobID element, unlike its neighbours.
    EXPECT_EQ(Send_SetConfiguration(handle, SC_SERVICE_DEVICE, 0, nullptr, &block), SC_OK);
    EXPECT_EQ(EndJob(), SC_OK);

    const std::string id = spooled ? "<odra:jobID>00000002</odra:jobID>" : "<odra:jobID>00000101</odra:jobID>";
    const std::string type = "<odra:type>deep</odra:type>";
    const std::string twoWay = spooled ? "<odra:bidi>0</odra:bidi>" : "<odra:bidi>1</odra:bidi>";
    EXPECT_THAT(
        OnTheWire(printer),
        ElementsAre(Wire("StartJob", "maintenance", "<odra:jobID>00000002</odra:jobID>" + twoWay),
                    Wire("Cleaning", "maintenance", id + type), Wire("RollerCleaning", "maintenance", id + type),
                    Wire("TestPrint", "maintenance", id + type), Wire("SetJobConfiguration", "maintenance", id + type),
                    Wire("SetConfiguration", "device", type), Wire("EndJob", "maintenance", id)));
    // The whole job shares one document, which EndJob ends. The other roads make none, and the
    // check of `spooled` comes first so that the empty list is not indexed.
    ASSERT_EQ(spooler.Documents().size(), spooled ? 1u : 0u);
    EXPECT_TRUE(!spooled || spooler.Documents()[0].ended);
}

TEST_P(Commands, ThatAsk) {
    const std::string capability = sim::Response("GetCapability", "media", "OK", "<odra:name>Grüße</odra:name>");
    // Both scripted answers end in a line break. The status is handed back with it, the capability
    // without.
    printer.AnswerNext(StatusOf("idle") + "\r\n");
    printer.AnswerNext(capability + "\r\n");

    // The option makes the library write the command even on a road where it could take a status
    // that the printer reports unasked.
    EXPECT_EQ(GetStatus(handle, kPrint, SC_OPTION_ALWAYS_WRITE, 5), (Answer{SC_OK, StatusOf("idle") + "\r\n"}));
    EXPECT_EQ(Query(Send_GetCapability, SC_SERVICE_MEDIA), (Answer{SC_OK, capability}));
    // Nothing is scripted for this third query, so the simulated printer answers with its own
    // settings.
    EXPECT_EQ(Query(Send_GetConfiguration, SC_SERVICE_DEVICE),
              (Answer{SC_OK, sim::Response("GetConfiguration", "device", "OK", printer.CurrentState().settings)}));

    EXPECT_THAT(OnTheWire(printer), ElementsAre(Wire("GetStatus", "print", "<odra:jobID>00000005</odra:jobID>"),
                                                Wire("GetCapability", "media"), Wire("GetConfiguration", "device")));
    // Questions need an answer, so even the spooled roads send them as exchanges and not as
    // documents.
    EXPECT_THAT(spooler.Documents(), IsEmpty());
}

TEST_P(Commands, ForTheDevice) {
    const OdraParamEntry ink = Entry(ODRA_RESET_INK, L"BK");
    const OdraParamBlock block = BlockOf(ink);

    EXPECT_EQ(Send_ResetCounter(handle, &block), SC_OK);
    EXPECT_EQ(Send_PowerOff(handle), SC_OK);
    EXPECT_FALSE(printer.CurrentState().poweredOn);
    // Outside a job, ResetCounter and PowerOff each got a document of their own, hence the 2.
    // PowerOn makes none and fails until StartJob has opened one.
    if (spooled) {
        EXPECT_EQ(Send_PowerOn(handle, &kNoParams), SC_ERR_FAILED) << "it has no document to be written into";
        EXPECT_EQ(spooler.Documents().size(), 2u);
        ASSERT_EQ(StartJob(), SC_OK);
    }
    EXPECT_EQ(Send_PowerOn(handle, &kNoParams), SC_OK);

    // The first two and the last are compared by position, because on the spooled roads the
    // StartJob comes between them.
    const std::vector<std::string> wire = OnTheWire(printer);
    EXPECT_EQ(wire.at(0),
              Wire("VendorCmd", "device",
                   "<dwk:qvoperation>ResetCounter</dwk:qvoperation><dwk:resetink>BK</dwk:resetink>", kVendorRoot));
    EXPECT_EQ(wire.at(1), Wire("PowerOff", "device"));
    EXPECT_EQ(wire.back(), Wire("PowerOn", "device"));
}

TEST_P(Commands, ThatFetchAResource) {
    if (spooled) {
        ASSERT_EQ(StartJob(), SC_OK);
    }
    // Drops the StartJob that only the spooled roads have sent, so that the lists below begin with
    // StartResource.
    printer.ForgetReceived();
    // The length is given because the text holds a NUL: 6 letters, the NUL, 6 for the closing tag
    // and 1 bracket make 14. A reader that stopped at a NUL or looked for the closing tag would
    // cut it short.
    const std::string payload("binary\0</cmd><", 14);
    printer.AnswerAlways([&](const sim::Command& command, std::string honest) {
        if (command.operation == "StartResource") {
            return sim::Response("StartResource", "media", "OK", "<odra:jobID>00000042</odra:jobID>");
        }
        if (command.operation != "ReceiveData") return honest;
        // The announced size decides where the data ends, so the bytes appended after the payload
        // must not be handed out. The ON is what sets `more` in the block.
        const char* announcement = "<odra:datasize>14</odra:datasize><odra:continue>ON</odra:continue>";
        return sim::Response("ReceiveData", "media", "OK", announcement) + payload + "and more";
    });

    ASSERT_EQ(Send_StartResource(handle, SC_SERVICE_MEDIA, &job, &kNoParams), SC_OK);
    // The number from the answer replaces the one that was sent, and ReceiveData() and EndResource
    // then use it through `job`.
    EXPECT_EQ(job, 42u);
    EXPECT_EQ(ReceiveData(), (Answer{SC_OK, payload, "more"}));
    EXPECT_EQ(Send_EndResource(handle, SC_SERVICE_MEDIA, job, &kNoParams), SC_OK);

    const std::string start =
        Wire("StartResource", "media", "<odra:jobID>00000002</odra:jobID><odra:bidi>1</odra:bidi>");
    const std::string receive = Wire("ReceiveData", "media", "<odra:jobID>00000042</odra:jobID>");
    const std::string end = Wire("EndResource", "media", "<odra:jobID>00000042</odra:jobID>");
    // The spooler gets the first two in its document and once more as an exchange.
    EXPECT_EQ(OnTheWire(printer), (spooled ? std::vector{start, start, receive, receive, end}  //
                                           : std::vector{start, receive, end}));
}

TEST(Parameters, AreWrittenAsATree) {
    // Children of the first case: one with an attribute and a value, one that is skipped and
    // leaves nothing, and one whose null value gives an empty element.
    const OdraParamEntry items[] = {{ODRA_ITEM, L"sign=\"A\"", L"-1", 0, nullptr}, Entry(ODRA_SKIP), Entry(ODRA_MODE)};
    const OdraParamEntry unknown = Entry(77);
    const OdraParamEntry jam = Entry(ODRA_PREVENT_PAPER_JAM, L"ON");
    // An entry, its result and the bytes it becomes. A parent's own value follows its children. In
    // CDATA each end mark is split between its second bracket and the angle bracket, so the text
    // cannot close the section early. A null value gives an empty element, while an empty string
    // fails for ODRA_TYPE but passes for ODRA_ICC_NAME, which is wrapped in CDATA. The %s comes
    // out unchanged, so values are not used as formats. A skipped entry drops its value and
    // children, even an unknown child.
    const struct {
        OdraParamEntry entry;
        SCResultCode result;
        std::string parameters = {};
        std::string root = kCommonRoot;
    } cases[] = {
        {{ODRA_SET_REGISTRATION, L"id=\"1\"", L"after", 3, items},
         SC_OK,
         R"(<odra:setregistration id="1"><odra:item sign="A">-1</odra:item><odra:mode></odra:mode>after)"
         "</odra:setregistration>"},
        {Entry(ODRA_TYPE, L"a&b %s"), SC_OK, "<odra:type>a&b %s</odra:type>"},
        {Entry(ODRA_USER_NAME, L"Zoë & 猫"), SC_OK, "<odra:username><![CDATA[Zoë & 猫]]></odra:username>"},
        {Entry(ODRA_ICC_NAME, L""), SC_OK, "<odra:icc_name><![CDATA[]]></odra:icc_name>"},
        {Entry(ODRA_JOB_DESCRIPTION, L"a]]><b/>]]>"), SC_OK,
         "<odra:job_description><![CDATA[a]]]]><![CDATA[><b/>]]]]><![CDATA[>]]></odra:job_description>"},
        {Entry(3378), SC_OK, "<R></R>"},
        {{ODRA_SKIP, nullptr, L"x", 1, &unknown}, SC_OK},
        {jam, SC_OK, "<dwk:preventpaperjam>ON</dwk:preventpaperjam>", kVendorRoot},
        {{ODRA_MODE, nullptr, nullptr, 1, &jam},
         SC_OK,
         "<odra:mode><dwk:preventpaperjam>ON</dwk:preventpaperjam></odra:mode>"},
        {{ODRA_MODE, nullptr, nullptr, 1, &unknown}, SC_ERR_UNKNOWN_ELEMENT},
        {Entry(ODRA_TYPE, L""), SC_ERR_FAILED},
    };

    Client client(Road::Pu1);
    for (const auto& [entry, result, parameters, root] : cases) {
        client.printer.ForgetReceived();
        const OdraParamBlock block = BlockOf(entry);
        EXPECT_EQ(Send_SetConfiguration(client.handle, kPrint, 0, nullptr, &block), result) << entry.id;
        // A count of 0 makes the expected list empty: an entry that cannot be written must keep
        // the whole command from the printer.
        EXPECT_EQ(OnTheWire(client.printer),
                  std::vector(result == SC_OK ? 1 : 0, Wire("SetConfiguration", "print", parameters, root)));
    }

    // This parameter of StartJob calls for the vendor namespace as well.
    const OdraParamEntry environment = Entry(ODRA_HOST_ENVIRONMENT, L"windows");
    EXPECT_EQ(client.StartJob(BlockOf(environment)), SC_OK);
    EXPECT_THAT(client.printer.Received().back().bytes, testing::StartsWith(kVendorRoot));
}

TEST(Options, CountOnlyByTheirLowestByte) {
    Client client(Road::Pu1);
    client.printer.AnswerAlways([](const sim::Command& command, std::string honest) {
        return command.operation == "Cleaning" ? sim::Response("Cleaning", "maintenance", "NG") : honest;
    });

    // The lowest byte of 0x100 is 0, so this is a call without options; 0x80 lies within that byte
    // and has the command written.
    EXPECT_EQ(client.Status(kPrint, 0x100).result, SC_OK);
    EXPECT_THAT(client.printer.Operations(), IsEmpty()) << "a printer on USB reports its status unasked";
    EXPECT_EQ(client.Status(kPrint, 0x80).result, SC_OK);
    EXPECT_THAT(client.printer.Operations(), ElementsAre("GetStatus"));

    // Again 0x100 counts as nothing, so the NG is read and reported. With the send-only option the
    // same refusal does not reach the caller.
    EXPECT_EQ(client.Clean({{}, 0x100}), SC_ERR_REFUSED);
    EXPECT_EQ(client.Clean({{}, SC_OPTION_SEND_ONLY}), SC_OK);
}

TEST(BadCalls, GetTheirCodesAndReachNoPrinter) {
    constexpr uint32_t kNoSuchService = 4;
    uint32_t id = 0;
    OdraQueryBlock query = {};
    OdraStatusBlock status = {};
    OdraReceiveBlock receive = {};

    // Each is called with a handle, a service type, and whether to pass its block.
    using Call = std::function<SCResultCode(SCHandle, uint32_t, bool)>;
    const auto params = [](bool given) { return given ? &kNoParams : nullptr; };
    // Beside each call stands the code that it gives for an unknown service, for a missing block
    // and for a closed handle alike. PowerOn and ResetCounter take no service, so their lambdas
    // pass no block in place of an unknown one.
    std::vector<std::pair<Call, SCResultCode>> calls = {
        {[&](auto h, auto s, bool b) { return Send_GetStatus(h, s, 0, b ? &status : nullptr); }, 2},
        {[&](auto h, auto s, bool b) { return Send_GetCapability(h, s, b ? &query : nullptr); }, 2},
        {[&](auto h, auto s, bool b) { return Send_GetConfiguration(h, s, b ? &query : nullptr); }, 2},
        {[&](auto h, auto s, bool b) { return Send_StartResource(h, s, &id, params(b)); }, 2},
        {[&](auto h, auto s, bool b) { return Send_StartResource(h, s, b ? &id : nullptr, &kNoParams); }, 2},
        {[&](auto h, auto s, bool b) { return Send_ReceiveData(h, s, 0, b ? &receive : nullptr); }, 13},
        {[&](auto h, auto s, bool b) { return Send_EndResource(h, s, 0, params(b)); }, 13},
        {[&](auto h, auto s, bool b) { return Send_StartJob(h, s, &id, &id, nullptr, params(b)); }, 13},
        {[&](auto h, auto s, bool b) { return Send_StartJob(h, s, &id, b ? &id : nullptr, nullptr, &kNoParams); }, 13},
        {[&](auto h, auto s, bool b) { return Send_PowerOn(h, params(b && s != kNoSuchService)); }, 13},
        {[&](auto h, auto s, bool b) { return Send_ResetCounter(h, params(b && s != kNoSuchService)); }, 13},
    };
    for (const auto send : {Send_Cleaning, Send_RollerCleaning, Send_TestPrint, Send_SetConfiguration,
                            Send_SetJobConfiguration, Send_EndJob}) {
        // `send` is captured by value, since the loop variable is gone by the time the call is
        // made; the blocks are captured by reference and outlive the list.
        calls.emplace_back([&, send](auto h, auto s, bool b) { return send(h, s, 0, nullptr, params(b)); }, 13);
    }

    Client client(Road::Spooler);
    for (const auto& [call, code] : calls) {
        // A null handle has a code of its own, the same for all the calls.
        EXPECT_EQ(call(nullptr, kPrint, true), SC_ERR_NULL_HANDLE);
        EXPECT_EQ(call(client.handle, kNoSuchService, true), code);
        EXPECT_EQ(call(client.handle, kPrint, false), code);
    }
    ASSERT_EQ(SCClose(client.handle), SC_OK);
    // After SCClose the handle still exists but is not open, so the arguments are good and the
    // calls fail nonetheless.
    for (const auto& [call, code] : calls) EXPECT_EQ(call(client.handle, kPrint, true), code);
    EXPECT_EQ(Send_PowerOff(client.handle), SC_ERR_FAILED);

    EXPECT_THAT(client.printer.Received(), IsEmpty());
    // A call that failed may have opened a document by then; none may be left unfinished.
    for (const sim::SpooledDocument& document : client.spooler.Documents()) EXPECT_TRUE(document.ended);
}

}  // namespace
}  // namespace system_test
