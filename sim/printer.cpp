#include "sim/printer.h"

#include <utility>

namespace sim {
namespace {

std::string JobId(unsigned job) {
    constexpr size_t kDigits = 8;
    const std::string number = std::to_string(job);
    return Element("odra:jobID", std::string(kDigits - number.size(), '0') + number);
}

std::string Refusal(const Command& command, std::string_view detail) {
    return Response(command.operation, command.serviceType, "NG", Element("odra:response_detail", detail));
}

}  // namespace

std::string Printer::Receive(std::string_view bytes) {
    const std::lock_guard lock(m_mutex);
    const Command command = m_received.emplace_back(ParseCommand(bytes));
    return Answer(command, CarryOut(command));
}

std::string Printer::ReportStatus() {
    const std::lock_guard lock(m_mutex);
    const Command command = ParseCommand(Document("GetStatus", "print", ""));
    return Answer(command, CarryOut(command));
}

std::string Printer::CarryOut(const Command& command) {
    const std::string& operation = command.operation;
    const auto ok = [&](std::string_view more = "") { return Response(operation, command.serviceType, "OK", more); };

    if (operation.empty()) return {};
    if (operation == "PowerOn") m_state.poweredOn = true;
    if (operation == "GetStatus") {
        return ok(Element("odra:status", !m_state.poweredOn ? "off" : m_state.job ? "busy" : "idle"));
    }
    if (!m_state.poweredOn) return Refusal(command, "PoweredOff");

    if (operation == "GetCapability") return ok(Element("odra:type", "regular") + Element("odra:type", "deep"));
    if (operation == "GetConfiguration") return ok(m_state.settings);
    if (operation == "VendorCmd") return ok(Element("dwk:qvresponse", "OK"));
    if (operation == "StartJob" || operation == "StartResource") return ok(JobId(m_state.job = ++m_state.lastJob));
    if (operation == "ReceiveData") {
        if (m_state.resource.empty()) return Refusal(command, "NotFoundFile");
        const std::string piece = m_state.resource.substr(0, kResourcePieceSize);
        m_state.resource.erase(0, piece.size());
        const std::string more = Element("odra:continue", m_state.resource.empty() ? "OFF" : "ON");
        return ok(Element("odra:datasize", std::to_string(piece.size())) + more) + piece;
    }

    if (operation == "EndJob" || operation == "EndResource") m_state.job = 0;
    if (operation == "SetConfiguration") m_state.settings = command.parameters;
    if (operation == "PowerOff") m_state.poweredOn = false;
    return ok();
}

std::string Printer::Answer(const Command& command, std::string honest) {
    if (m_nextAnswers.empty()) return m_script ? m_script(command, std::move(honest)) : honest;
    std::string answer = std::move(m_nextAnswers.front());
    m_nextAnswers.pop_front();
    return answer;
}

void Printer::AnswerNext(std::string bytes) {
    const std::lock_guard lock(m_mutex);
    m_nextAnswers.push_back(std::move(bytes));
}

void Printer::AnswerAlways(Script script) {
    const std::lock_guard lock(m_mutex);
    m_script = std::move(script);
}

void Printer::StoreResource(std::string bytes) {
    const std::lock_guard lock(m_mutex);
    m_state.resource = std::move(bytes);
}

Printer::State Printer::CurrentState() const {
    const std::lock_guard lock(m_mutex);
    return m_state;
}

std::vector<Command> Printer::Received() const {
    const std::lock_guard lock(m_mutex);
    return m_received;
}

std::vector<std::string> Printer::Operations() const {
    std::vector<std::string> operations;
    for (const Command& command : Received()) operations.push_back(command.operation);
    return operations;
}

void Printer::ForgetReceived() {
    const std::lock_guard lock(m_mutex);
    m_received.clear();
}

}  // namespace sim
