// One query, as the response checker asks it, against two general parsers that only parse the same document.

#include <expat.h>

#include <cstdlib>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "bench/turns.h"
#include "sc/clxml/clxml.h"

namespace {

using namespace zorsc::clxml;

constexpr size_t kDocumentSize = 4096;
constexpr int kTurns = 201;
constexpr int kRepeats = 100;
constexpr double kReachAgainstExpat = 1;
constexpr double kReachAgainstPugixml = 2;

// Dense with short elements, as a printer sends it.
std::string StatusDocument() {
    std::string document = R"(<?xml version="1.0" encoding="utf-8" ?><cmd xmlns:odra=")" ZORSC_NAMESPACE_BASE
                           R"(/ns/cmd/2008/07/common/" xmlns:dwk=")" ZORSC_NAMESPACE_BASE R"(/ns/cmd/2008/07/orvia/">)"
                           R"(<odra:contents><odra:operation>GetStatusResponse</odra:operation>)"
                           R"(<odra:param_set servicetype="print"><odra:response>OK</odra:response>)"
                           R"(<odra:response_detail/><odra:status>idle</odra:status><odra:status_detail/>)";
    const std::string end = "</odra:param_set></odra:contents></cmd>";
    for (int ink = 0; document.size() + end.size() < kDocumentSize; ++ink) {
        document += R"(<odra:ink id=")" + std::to_string(ink) +
                    R"("><odra:model><![CDATA[INK-100]]></odra:model><odra:color>Black</odra:color>)"
                    R"(<odra:level>70</odra:level><dwk:icon>none</dwk:icon></odra:ink>)";
    }
    return document + end;
}

bool Query(std::string_view document) {
    constexpr std::string_view kPath = R"(cmd/odra:contents/odra:param_set servicetype="print"/odra:response)";
    CL_XMLPARAMEX record{kPath.data(), kPath.size(), nullptr, 0, 0};
    CL_XML xml{document.data(), document.size(), nullptr, 0, &record, 1, 0};
    const bool found = ClXml_QueryEx(&xml) == kOk && record.status == kFound && xml.parsedLength == document.size();
    ClXml_FreeResults(&xml);
    return found;
}

bool ParseWithExpat(std::string_view document) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    const bool parsed = XML_Parse(parser, document.data(), static_cast<int>(document.size()), true) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return parsed;
}

bool ParseWithPugixml(std::string_view document) {
    return pugi::xml_document().load_buffer(document.data(), document.size());
}

}  // namespace

int main() {
    const std::string document = StatusDocument();
    const auto side = [&](bool (*read)(std::string_view)) {
        return [&document, read] {
            if (read(document)) return;
            std::fputs("A side could not read the document.\n", stderr);
            std::exit(EXIT_FAILURE);
        };
    };

    const char* work = "One CL_XML query on a 4 KiB status document";
    bench::Report(work, "expat", bench::Ratio(kTurns, kRepeats, side(Query), side(ParseWithExpat)), kReachAgainstExpat);
    bench::Report(work, "pugixml", bench::Ratio(kTurns, kRepeats, side(Query), side(ParseWithPugixml)),
                  kReachAgainstPugixml);
}
