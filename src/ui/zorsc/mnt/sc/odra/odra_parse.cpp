#include "sc/odra/odra_parse.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <span>

#include "base/scope_exit.h"
#include "base/text.h"
#include "sc/clxml/clxml.h"
#include "sc/odra/vocabulary.h"
#include "sc/text/guid_string.h"

namespace zorsc::sc {
namespace {

constexpr char kOperationPath[] = "cmd/odra:contents/odra:operation";
constexpr char kServiceTypesPath[] = "cmd/odra:contents/odra:param_set servicetype";
constexpr char kResultPath[] = R"(cmd/odra:contents/odra:param_set servicetype="%s"/odra:response)";
constexpr char kDetailPath[] = R"(cmd/odra:contents/odra:param_set servicetype="%s"/odra:response_detail)";
constexpr char kJobIdPath[] = R"(cmd/odra:contents/odra:param_set servicetype="%s"/odra:jobID)";
constexpr char kJobDescriptionPath[] = R"(cmd/odra:contents/odra:param_set servicetype="%s"/odra:job_description)";
constexpr char kDataSizePath[] = R"(cmd/odra:contents/odra:param_set servicetype="%s"/odra:datasize)";
constexpr char kContinuePath[] = R"(cmd/odra:contents/odra:param_set servicetype="%s"/odra:continue)";
constexpr char kVendorResultPath[] = R"(cmd/odra:contents/odra:param_set servicetype="%s"/dwk:qvresponse)";

// Asking for a service type's result costs a pass over the document, so a device cannot name any number of them.
constexpr size_t kMaxServiceTypes = 64;

SCResultCode ResultOfScan(int32_t result) {
    switch (result) {
        case clxml::kOk: return SC_OK;
        case clxml::kBadArgument:
        case clxml::kCutShort:
        case clxml::kOutOfMemory: return SC_ERR_FAILED;
        default: return kNoDataYet;
    }
}

// The path for one service type, made by hand because a name read from a response may hold a NUL.
std::string PathFor(std::string_view format, std::string_view serviceName) {
    constexpr std::string_view kPlaceholder = "%s";
    std::string path(format);
    return path.replace(path.find(kPlaceholder), kPlaceholder.size(), serviceName);
}

// A servicetype value as a name: without its leading quotes, and up to the next one.
std::string_view WithoutQuotes(std::string_view value) {
    value.remove_prefix(std::min(value.find_first_not_of('"'), value.size()));
    return value.substr(0, value.find('"'));
}

}  // namespace

SCOdraParse::SCOdraParse(const char* operation, uint32_t serviceType, bool hasPayload, uint64_t timeoutMs)
    : m_hasPayload(hasPayload), m_timeoutMs(timeoutMs) {
    DupStringA(m_operation.put(), operation);
    HeapPtr<char> serviceName;
    if (const OdraWord* service = FindServiceTypeRow(serviceType)) {
        WideToUtf8(serviceName.put(), service->text, kTerminated);
    }
    m_serviceName = ViewOf(serviceName.get());
}

std::string_view SCOdraParse::DocumentOf(std::string_view received) {
    // XML lets a document in UTF-8 begin with a byte order mark; it is no part of the markup.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (received.starts_with(kByteOrderMark)) received.remove_prefix(kByteOrderMark.size());
    return received;
}

void SCOdraParse::Reset() {
    m_foundServiceNames.clear();
    m_document.clear();
    m_parsedEnd = 0;
}

SCResultCode SCOdraParse::Parse(const char* buffer, size_t length, bool /*bufferWasFilled*/, bool* needMore) {
    if (!buffer || length == 0 || !needMore) return SC_ERR_FAILED;
    *needMore = false;
    Reset();

    const std::string_view received = DocumentOf({buffer, length});
    if (!received.starts_with("<?xml")) return kNoDataYet;
    if (!m_operation || m_serviceName.empty()) return SC_ERR_FAILED;
    m_document = received;

    // A document that is cut between two tags scans without an error, with or without its operation.
    std::vector<std::string_view> operations;
    const SCResultCode result = Matches(kOperationPath, operations);
    if (result == SC_ERR_FAILED) return result;
    *needMore = result == kNoDataYet || !EndsWithRoot();
    if (*needMore) return SC_OK;

    if (result != SC_OK) return result;
    if (operations.front() != m_operation.get()) return SC_ERR_EXCHANGE;
    if (const SCResultCode failure = CheckServiceTypes()) return failure;
    return m_hasPayload ? CheckPayload(needMore) : SC_OK;
}

bool SCOdraParse::EndsWithRoot() const {
    return std::string_view(m_document).substr(0, m_parsedEnd).ends_with("</cmd>");
}

SCResultCode SCOdraParse::CheckServiceTypes() {
    std::vector<std::string_view> values;
    if (const SCResultCode failure = Matches(kServiceTypesPath, values)) return failure;
    if (values.size() > kMaxServiceTypes) return SC_ERR_EXCHANGE;

    bool expected = false;
    bool unknown = false;
    for (const std::string_view value : values) {
        const std::string_view name = WithoutQuotes(value);
        if (name.empty()) return SC_ERR_FAILED;
        expected |= name == m_serviceName;
        unknown |= name == "unknown";
        m_foundServiceNames.emplace_back(name);
    }
    if (expected) return SC_OK;
    return unknown ? SC_ERR_REFUSED : SC_ERR_EXCHANGE;
}

SCResultCode SCOdraParse::CheckPayload(bool* needMore) {
    uint64_t size = 0;
    const SCResultCode result = GetDataSize(&size);
    *needMore = result == SC_OK && m_document.size() < m_parsedEnd + size;
    // A refusal announces no data.
    return result == SC_ERR_MISSING_ELEMENT ? SC_OK : result;
}

SCResultCode SCOdraParse::Matches(std::string_view path, std::vector<std::string_view>& values) {
    values.clear();
    clxml::CL_XMLPARAMEX query = {};
    query.path = path.data();
    query.pathLength = path.size();
    clxml::CL_XML document = {};
    document.stream = m_document.data();
    document.streamLength = m_document.size();
    document.params = &query;
    document.paramCount = 1;

    const ScopeExit freeResults([&] { clxml::ClXml_FreeResults(&document); });
    if (const SCResultCode failure = ResultOfScan(clxml::ClXml_QueryEx(&document))) return failure;
    m_parsedEnd = document.parsedLength;
    if (query.status < 0) return query.status == clxml::kNotFound ? SC_ERR_MISSING_ELEMENT : SC_ERR_EXCHANGE;

    for (const clxml::CL_XMLSPAN& match : std::span(query.spans, query.spanCount)) {
        values.push_back(std::string_view(m_document).substr(match.offset, match.length));
    }
    return values.empty() ? SC_ERR_FAILED : SC_OK;
}

SCResultCode SCOdraParse::Query(const char* path, char** values, uint64_t* count) {
    if (!path || !values) return SC_ERR_FAILED;
    return QueryJoined(path, values, count);
}

SCResultCode SCOdraParse::QueryJoined(std::string_view path, char** values, uint64_t* count) {
    *values = nullptr;
    std::vector<std::string_view> found;
    if (const SCResultCode failure = Matches(path, found)) return failure;

    std::string joined;
    for (const std::string_view value : found) joined.append(value).push_back('\0');
    if (DupText(values, joined) == kFailed) return SC_ERR_FAILED;
    if (count) *count = found.size();
    return SC_OK;
}

SCResultCode SCOdraParse::QueryParameter(const char* pathFormat, std::string_view serviceName, char** values) {
    if (serviceName.empty()) return SC_ERR_FAILED;
    return QueryJoined(PathFor(pathFormat, serviceName), values, nullptr);
}

// The first value is compared whole: a NUL in it does not end it.
SCResultCode SCOdraParse::CompareParameter(const char* pathFormat, std::string_view serviceName, const char* text,
                                           bool* equal) {
    if (serviceName.empty() || !text || !equal) return SC_ERR_FAILED;
    std::vector<std::string_view> values;
    const SCResultCode result = Matches(PathFor(pathFormat, serviceName), values);
    *equal = result == SC_OK && values.front() == text;
    return result;
}

SCResultCode SCOdraParse::ReadNumber(const char* pathFormat, uint32_t* number) {
    constexpr int kDecimal = 10;

    HeapPtr<char> value;
    if (const SCResultCode failure = QueryParameter(pathFormat, m_serviceName, value.put())) return failure;
    errno = 0;
    const uint32_t converted = std::strtoul(value.get(), nullptr, kDecimal);
    if (errno == ERANGE) return SC_ERR_FAILED;
    *number = converted;
    return SC_OK;
}

SCResultCode SCOdraParse::IsResponseOK(bool* ok) {
    return CompareParameter(kResultPath, m_serviceName, "OK", ok);
}

SCResultCode SCOdraParse::IsResponseOKFor(const char* serviceName, bool* ok) {
    return serviceName ? CompareParameter(kResultPath, serviceName, "OK", ok) : SC_ERR_FAILED;
}

SCResultCode SCOdraParse::IsVendorResponseOK(bool* ok) {
    return CompareParameter(kVendorResultPath, m_serviceName, "OK", ok);
}

SCResultCode SCOdraParse::CheckAllResponses(bool* ok, char** detail) {
    for (const std::string& name : m_foundServiceNames) {
        const SCResultCode result = CompareParameter(kResultPath, name, "OK", ok);
        if (result == SC_ERR_MISSING_ELEMENT) continue;
        if (result == SC_OK && !*ok) GetResponseDetail(detail);
        return result;
    }
    return SC_ERR_EXCHANGE;
}

bool SCOdraParse::GetResponseDetail(char** detail) {
    if (!detail) return false;
    *detail = nullptr;
    return QueryParameter(kDetailPath, m_serviceName, detail) == SC_OK;
}

bool SCOdraParse::IsResponseDetail(const char* text, bool* equal) {
    return CompareParameter(kDetailPath, m_serviceName, text, equal) == SC_OK;
}

bool SCOdraParse::GetJobID(uint32_t* jobId) {
    return jobId && ReadNumber(kJobIdPath, jobId) == SC_OK;
}

bool SCOdraParse::GetJobDescription(GUID* description) {
    HeapPtr<char> text;
    return QueryParameter(kJobDescriptionPath, m_serviceName, text.put()) == SC_OK &&
           ParseGuidStringA(description, text.get());
}

SCResultCode SCOdraParse::GetDataSize(uint64_t* size) {
    if (!size) return SC_ERR_FAILED;
    uint32_t number = 0;
    const SCResultCode result = ReadNumber(kDataSizePath, &number);
    *size = number;
    return result;
}

SCResultCode SCOdraParse::GetContinue(bool* more) {
    const SCResultCode result = CompareParameter(kContinuePath, m_serviceName, "ON", more);
    return result == SC_ERR_MISSING_ELEMENT ? SC_OK : result;
}

SCResultCode SCOdraParse::GetPayload(char** data, uint64_t* size, bool* more) {
    if (!data || !size || !more) return SC_ERR_FAILED;
    *more = false;

    uint64_t announced = 0;
    if (const SCResultCode failure = GetDataSize(&announced)) return failure;
    if (m_document.size() < m_parsedEnd + announced) return SC_ERR_EXCHANGE;
    if (const SCResultCode failure = GetContinue(more)) return failure;
    if (!DupMemory(data, m_document.data() + m_parsedEnd, announced)) return SC_ERR_FAILED;
    *size = announced;
    return SC_OK;
}

SCResultCode SCOdraParse::IsDocumentComplete(bool* complete) const {
    if (!complete) return SC_ERR_FAILED;
    *complete = EndsWithRoot();
    return SC_OK;
}

}  // namespace zorsc::sc
