#include <span>

#include "fuzz/clxml/xml_input.h"
#include "fuzz/require.h"

using namespace zorsc::clxml;

namespace {

void Compare(const fuzz::XmlInput& input, int32_t (*queryEvery)(CL_XML*), int32_t (*queryFirst)(CL_XML*)) {
    auto every = input.Records<CL_XMLPARAMEX>();
    auto first = input.Records<CL_XMLPARAM>();
    CL_XML everyXml = input.Over(every);
    CL_XML firstXml = input.Over(first);
    fuzz::Require(queryEvery(&everyXml) == queryFirst(&firstXml), "both kinds of query give one result");

    for (size_t i = 0; i < every.size(); ++i) {
        const std::span spans(every[i].spans, every[i].spanCount);
        for (const CL_XMLSPAN& span : spans) fuzz::RequireInside(span.offset, span.length, everyXml.streamLength);

        const CL_XMLSPAN head = spans.empty() ? CL_XMLSPAN{} : spans.front();
        fuzz::Require(head.offset == first[i].valueOffset && head.length == first[i].valueLength,
                      "both kinds of query begin with the same match");
    }
    ClXml_FreeResults(&everyXml);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::XmlInput input(data, size);
    Compare(input, ClXml_QueryEx, ClXml_Query);
    Compare(input, ClXml_QueryExLax, ClXml_QueryLax);
    return 0;
}
