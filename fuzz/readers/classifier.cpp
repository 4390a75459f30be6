// The command manager's packet classifier.

#include "base/text.h"
#include "cmdmng/odracontroller.h"
#include "fuzz/readers/guarded_heap.h"
#include "fuzz/readers/target.h"
#include "fuzz/require.h"
#include "sim/printer.h"

namespace fuzz {
namespace {

using namespace zorsc::cmdmng;
using zorsc::AsBytes;

bool Check(std::string_view input) {
    size_t parsed = 0;
    PacketType type = PacketType::Unknown;
    const bool classified = CODRAController::ParsePacketType(AsBytes(input).data(), input.size(), &parsed, &type);
    // CL_XML reports the declaration of an empty prefix as a bad argument.
    Require(classified || input.empty() || Contains(input, "xmlns"), "what is not XML is no failure");
    Require(classified == (parsed != 0), "a classification makes progress");
    RequireInside(0, parsed, input.size());
    Require(!classified || Classify(AsBytes(input)) == type, "ParsePacket gives the same type");
    if (type == PacketType::Unknown) return false;

    const GuardedCopy packet(input.substr(0, parsed));
    const PacketTypeRow* row = std::ranges::find(PacketTypeTable, type, &PacketTypeRow::type);
    Require(row != std::end(PacketTypeTable), "a type is in the table");
    Require(Contains(packet.View(), row->operation) && Contains(packet.View(), row->serviceType),
            "a packet names the operation and the service of its type");
    Require(Classify(AsBytes(packet.View())) == type, "what follows a packet does not change its type");
    return true;
}

}  // namespace

Target ClassifierTarget() {
    sim::Printer printer;
    Target target = {.seeds = {"junk" + printer.ReportStatus() + printer.ReportStatus()},
                     .tokens = XmlTokens({"<cmd>", "</cmd>", "Response", " servicetype=\"print\"", " xmlns:odra=\"x\"",
                                          "<odra:param_set/>", sim::Element("odra:operation", "PowerOn")}),
                     .check = Check};
    for (const PacketTypeRow& row : PacketTypeTable) {
        const std::string packet = sim::Document(row.operation, sim::Between(row.serviceType, "\"", "\""), "");
        target.seeds.push_back(packet);
        if (row.responseType != PacketType::Unknown) target.seeds.push_back(printer.Receive(packet));
    }
    return target;
}

}  // namespace fuzz
