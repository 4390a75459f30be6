#pragma once

// The printer's side of the ODRA documents. It shares no code with the library, so that a mistake cannot agree with
// itself.

#include <string>
#include <string_view>

namespace sim {

struct Command {
    std::string bytes;  // As they arrived.
    std::string operation;
    std::string serviceType;
    std::string parameters;  // The content of the parameter set.
};

// The fields stay empty for bytes that are no command.
Command ParseCommand(std::string_view bytes);

// What stands between the first `open` and the next `close`; empty when either is missing.
std::string Between(std::string_view text, std::string_view open, std::string_view close);

// <name>content</name>
std::string Element(std::string_view name, std::string_view content);

// A whole document with one parameter set.
std::string Document(std::string_view operation, std::string_view serviceType, std::string_view parameters);

// The response to `operation`: its result, then `more` parameters.
std::string Response(std::string_view operation, std::string_view serviceType, std::string_view result = "OK",
                     std::string_view more = "");

}  // namespace sim
