#include <string_view>

#include "fuzz/clxml/xml_input.h"
#include "fuzz/require.h"

using namespace zorsc::clxml;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::XmlInput input(data, size);
    auto records = input.Records<CL_XMLPARAM>();
    for (CL_XMLPARAM& record : records) {
        record.replaceData = record.path;
        record.replaceLength = record.pathLength;
    }

    // One byte is too little for any document, so the first call only measures.
    std::vector<char> output(1);
    CL_XML xml = input.Over(records);
    xml.replacedStream = output.data();
    xml.replacedLength = output.size();
    if (ClXml_QueryAndReplace(&xml) != kOutputTooSmall) return 0;

    output = std::vector<char>(xml.replacedLength);
    xml.replacedStream = output.data();
    fuzz::Require(ClXml_QueryAndReplace(&xml) == kOk && xml.replacedLength == output.size(), "the measure was exact");

    for (const CL_XMLPARAM& record : records) {
        fuzz::RequireInside(record.replacedOffset, 0, output.size());
        if (record.status != kFound || record.valueLength == 0) continue;
        fuzz::RequireInside(record.replacedOffset, record.replaceLength, output.size());
        const std::string_view written(output.data() + record.replacedOffset, record.replaceLength);
        fuzz::Require(written == std::string_view(record.replaceData, record.replaceLength), "the data is in place");
    }
    return 0;
}
