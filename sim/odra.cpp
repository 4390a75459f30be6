#include "sim/odra.h"

namespace sim {

std::string Between(std::string_view text, std::string_view open, std::string_view close) {
    const size_t start = text.find(open);
    if (start == text.npos) return {};
    text.remove_prefix(start + open.size());
    const size_t end = text.find(close);
    return std::string(end == text.npos ? "" : text.substr(0, end));
}

Command ParseCommand(std::string_view bytes) {
    Command command;
    command.bytes = bytes;
    if (!bytes.starts_with("<?xml ") || !bytes.ends_with("</cmd>")) return command;

    command.operation = Between(bytes, "<odra:operation>", "</odra:operation>");
    command.serviceType = Between(bytes, "<odra:param_set servicetype=\"", "\"");
    command.parameters = Between(bytes, "servicetype=\"" + command.serviceType + "\">", "</odra:param_set>");
    return command;
}

std::string Element(std::string_view name, std::string_view content) {
    return std::string("<").append(name).append(">").append(content).append("</").append(name).append(">");
}

std::string Document(std::string_view operation, std::string_view serviceType, std::string_view parameters) {
    return std::string(R"(<?xml version="1.0" encoding="utf-8" ?>)")
        .append("\r\n<cmd xmlns:odra=\"" ZORSC_NAMESPACE_BASE "/ns/cmd/2008/07/common/\"")
        .append(" xmlns:dwk=\"" ZORSC_NAMESPACE_BASE "/ns/cmd/2008/07/orvia/\">\r\n<odra:contents>")
        .append(Element("odra:operation", operation))
        .append("<odra:param_set servicetype=\"")
        .append(serviceType)
        .append("\">")
        .append(parameters)
        .append("</odra:param_set></odra:contents>\r\n</cmd>");
}

std::string Response(std::string_view operation, std::string_view serviceType, std::string_view result,
                     std::string_view more) {
    return Document(std::string(operation) + "Response", serviceType, Element("odra:response", result).append(more));
}

}  // namespace sim
