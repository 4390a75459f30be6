#include <gmock/gmock.h>

#include <functional>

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

// A NUL inside a value is part of it: such a value is none of the words that the checker looks for.
TEST(Checker, ComparesValuesWhole) {
    const std::string nul(1, '\0');
    const auto isOk = [](const std::string& response, auto read) {
        SCOdraParse checker("GetStatusResponse", SC_SERVICE_MEDIA);
        bool needMore = false;
        EXPECT_EQ(ParseStatus(checker, response, &needMore), SC_OK) << response;
        bool flag = true;
        EXPECT_EQ(read(checker, flag), SC_OK) << response;
        return flag;
    };
    const auto expected = [](SCOdraParse& checker, bool& ok) { return checker.IsResponseOK(&ok); };
    const auto all = [](SCOdraParse& checker, bool& ok) {
        char* detail = nullptr;
        const SCResultCode code = checker.CheckAllResponses(&ok, &detail);
        SCReleaseMem(detail);
        return code;
    };
    const auto vendor = [](SCOdraParse& checker, bool& ok) { return checker.IsVendorResponseOK(&ok); };
    const auto continues = [](SCOdraParse& checker, bool& on) { return checker.GetContinue(&on); };
    const auto notFound = [](SCOdraParse& checker, bool& equal) {
        return checker.IsResponseDetail("NotFoundFile", &equal) ? SC_OK : SC_ERR_MISSING_ELEMENT;
    };
    const auto status = [](const std::string& value, const std::string& further = "") {
        return sim::Response("GetStatus", "media", value, further);
    };

    for (const auto& read : {std::function(expected), std::function(all)}) {
        EXPECT_TRUE(isOk(status("OK"), read));
        EXPECT_FALSE(isOk(status("OK" + nul + "NG"), read));
        EXPECT_FALSE(isOk(status("OK" + nul), read));
    }
    EXPECT_FALSE(isOk(status("OK", sim::Element("dwk:qvresponse", "OK" + nul + "x")), vendor));
    EXPECT_FALSE(isOk(status("OK", sim::Element("odra:continue", "ON" + nul)), continues));
    EXPECT_FALSE(isOk(status("NG", sim::Element("odra:response_detail", "NotFoundFile" + nul + "x")), notFound));
    EXPECT_TRUE(isOk(status("NG", sim::Element("odra:response_detail", "NotFoundFile")), notFound));
}

TEST(Checker, TakesNoPartOfANameForTheName) {
    const std::string nul(1, '\0');
    const struct {
        std::string response;
        SCResultCode result;
    } cases[] = {
        {sim::Document("GetStatusResponse" + nul + "x", "media", ""), SC_ERR_EXCHANGE},
        // Cut at the NUL, the first name would leave "media" behind as a second one.
        {sim::Document("GetStatusResponse", "x" + nul + "media",
                       "</odra:param_set><odra:param_set servicetype=\"print\">"),
         SC_ERR_EXCHANGE},
        {sim::Document("GetStatusResponse", "unknown" + nul, ""), SC_ERR_EXCHANGE},
        {sim::Response("GetStatus", "media"), SC_OK},
    };
    for (const auto& [response, result] : cases) {
        SCOdraParse checker("GetStatusResponse", SC_SERVICE_MEDIA);
        bool needMore = false;
        EXPECT_EQ(ParseStatus(checker, response, &needMore), result) << response;
    }

    // A name that holds a NUL still finds its own result.
    const std::string odd = sim::Response("GetStatus", "a" + nul + "b");
    SCOdraParse checker("GetStatusResponse", SC_SERVICE_MEDIA);
    bool needMore = false;
    ASSERT_EQ(ParseStatus(checker, odd, &needMore), SC_ERR_EXCHANGE);
    bool ok = false;
    EXPECT_EQ(checker.CheckAllResponses(&ok, nullptr), SC_OK);
    EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace zorsc::sc
