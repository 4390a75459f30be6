#include "fuzz/clxml/xml_input.h"
#include "fuzz/require.h"

using namespace zorsc::clxml;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::XmlInput input(data, size);
    for (const auto query : {ClXml_Query, ClXml_QueryLax}) {
        auto records = input.Records<CL_XMLPARAM>();
        CL_XML xml = input.Over(records);
        query(&xml);

        fuzz::RequireInside(0, xml.parsedLength, xml.streamLength);
        for (const CL_XMLPARAM& record : records) {
            fuzz::RequireInside(record.valueOffset, record.valueLength, xml.parsedLength);
            fuzz::Require(record.status == kFound || record.valueLength == 0, "only a found value has a length");
        }
    }
    return 0;
}
