#include <gmock/gmock.h>

#include "sc/odra/odra_parse.h"
#include "sc/result.h"
#include "sim/odra.h"

namespace zorsc::sc {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

SCResultCode ParseStatus(SCOdraParse& checker, const std::string& bytes, bool* needMore) {
    return checker.Parse(bytes.data(), bytes.size(), false, needMore);
}

TEST(Checker, ReadsADocumentBehindAUtf8MarkAndNoOtherEncoding) {
    const std::string status = sim::Response("GetStatus", "print");
    const struct {
        std::string bytes;
        SCResultCode result;
    } cases[] = {
        {std::string(kUtf8Mark) + status, SC_OK},
        {std::string(kUtf8Mark) + std::string(kUtf8Mark) + status, kNoDataYet},
        {"\xFF\xFE" + status, kNoDataYet},
        {"\xEF\xBB" + status, kNoDataYet},
        {std::string(kUtf8Mark), kNoDataYet},
    };
    for (const auto& [bytes, result] : cases) {
        SCOdraParse checker("GetStatusResponse", SC_SERVICE_PRINT);
        bool needMore = true;
        EXPECT_EQ(ParseStatus(checker, bytes, &needMore), result) << bytes;
        EXPECT_FALSE(needMore);
        if (result == SC_OK) {
            EXPECT_EQ(checker.ParsedEnd(), status.size()) << "where the payload begins";
        }
    }
    EXPECT_EQ(SCOdraParse::DocumentOf(std::string(kUtf8Mark) + status), status);
}

}  // namespace
}  // namespace zorsc::sc
