#include "sc/odra/odra_parse.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

}  // namespace

SCOdraParse::SCOdraParse(const char* operation, uint32_t serviceType, bool hasPayload, uint64_t timeoutMs)
    : m_hasPayload(hasPayload), m_timeoutMs(timeoutMs) {
    DupStringA(m_operation.put(), operation);
    if (const OdraWord* service = FindServiceTypeRow(serviceType)) {
        WideToUtf8(m_serviceName.put(), service->text, kTerminated);
    }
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
    if (!m_operation || !m_serviceName) return SC_ERR_FAILED;
    m_document = received;

    // A document that is cut between two tags scans without an error, with or without its operation.
    HeapPtr<char> operation;
    const SCResultCode result = Query(kOperationPath, operation.put(), nullptr);
    if (result == SC_ERR_FAILED) return result;
    *needMore = result == kNoDataYet || !EndsWithRoot();
    if (*needMore) return SC_OK;

    if (result != SC_OK) return result;
    if (ViewOf(operation.get()) != m_operation.get()) return SC_ERR_EXCHANGE;
    if (const SCResultCode failure = CheckServiceTypes()) return failure;
    return m_hasPayload ? CheckPayload(needMore) : SC_OK;
}

bool SCOdraParse::EndsWithRoot() const {
    return std::string_view(m_document).substr(0, m_parsedEnd).ends_with("</cmd>");
}

SCResultCode SCOdraParse::CheckServiceTypes() {
    HeapPtr<char> values;
    uint64_t count = 0;
    if (const SCResultCode failure = Query(kServiceTypesPath, values.put(), &count)) return failure;
    if (count > kMaxServiceTypes) return SC_ERR_EXCHANGE;

    bool expected = false;
    bool unknown = false;
    for (const char* value = values.get(); count > 0; --count, value += std::strlen(value) + 1) {
        HeapPtr<char> name(StripQuotesA(value));
        if (!name) return SC_ERR_FAILED;
        expected |= ViewOf(name.get()) == m_serviceName.get();
        unknown |= ViewOf(name.get()) == "unknown";
        m_foundServiceNames.push_back(std::move(name));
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

SCResultCode SCOdraParse::Query(const char* path, char** values, uint64_t* count) {
    if (!path || !values) return SC_ERR_FAILED;
    *values = nullptr;

    clxml::CL_XMLPARAMEX query = {};
    query.path = path;
    query.pathLength = std::strlen(path);
    clxml::CL_XML document = {};
    document.stream = m_document.data();
    document.streamLength = m_document.size();
    document.params = &query;
    document.paramCount = 1;

    const ScopeExit freeResults([&] { clxml::ClXml_FreeResults(&document); });
    if (const SCResultCode failure = ResultOfScan(clxml::ClXml_QueryEx(&document))) return failure;
    m_parsedEnd = document.parsedLength;
    if (query.status < 0) return query.status == clxml::kNotFound ? SC_ERR_MISSING_ELEMENT : SC_ERR_EXCHANGE;

    std::string matches;
    for (const clxml::CL_XMLSPAN& match : std::span(query.spans, query.spanCount)) {
        matches.append(m_document, match.offset, match.length).push_back('\0');
    }
    if (DupText(values, matches) == kFailed) return SC_ERR_FAILED;
    if (count) *count = query.spanCount;
    return SC_OK;
}

SCResultCode SCOdraParse::QueryParameter(const char* pathFormat, const char* serviceName, char** values) {
    HeapPtr<char> path;
    if (!serviceName || AllocPrintfA(path.put(), pathFormat, serviceName) == kFailed) return SC_ERR_FAILED;
    return Query(path.get(), values, nullptr);
}

SCResultCode SCOdraParse::CompareParameter(const char* pathFormat, const char* serviceName, const char* text,
                                           bool* equal) {
    if (!text || !equal) return SC_ERR_FAILED;
    HeapPtr<char> value;
    const SCResultCode result = QueryParameter(pathFormat, serviceName, value.put());
    *equal = result == SC_OK && ViewOf(value.get()) == text;
    return result;
}

SCResultCode SCOdraParse::ReadNumber(const char* pathFormat, uint32_t* number) {
    constexpr int kDecimal = 10;

    HeapPtr<char> value;
    if (const SCResultCode failure = QueryParameter(pathFormat, m_serviceName.get(), value.put())) return failure;
    errno = 0;
    const uint32_t converted = std::strtoul(value.get(), nullptr, kDecimal);
    if (errno == ERANGE) return SC_ERR_FAILED;
    *number = converted;
    return SC_OK;
}

SCResultCode SCOdraParse::IsResponseOK(bool* ok) {
    return IsResponseOKFor(m_serviceName.get(), ok);
}

SCResultCode SCOdraParse::IsResponseOKFor(const char* serviceName, bool* ok) {
    return CompareParameter(kResultPath, serviceName, "OK", ok);
}

SCResultCode SCOdraParse::IsVendorResponseOK(bool* ok) {
    return CompareParameter(kVendorResultPath, m_serviceName.get(), "OK", ok);
}

SCResultCode SCOdraParse::CheckAllResponses(bool* ok, char** detail) {
    for (const HeapPtr<char>& name : m_foundServiceNames) {
        const SCResultCode result = IsResponseOKFor(name.get(), ok);
        if (result == SC_ERR_MISSING_ELEMENT) continue;
        if (result == SC_OK && !*ok) GetResponseDetail(detail);
        return result;
    }
    return SC_ERR_EXCHANGE;
}

bool SCOdraParse::GetResponseDetail(char** detail) {
    if (!detail) return false;
    *detail = nullptr;
    return QueryParameter(kDetailPath, m_serviceName.get(), detail) == SC_OK;
}

bool SCOdraParse::IsResponseDetail(const char* text, bool* equal) {
    return CompareParameter(kDetailPath, m_serviceName.get(), text, equal) == SC_OK;
}

bool SCOdraParse::GetJobID(uint32_t* jobId) {
    return jobId && ReadNumber(kJobIdPath, jobId) == SC_OK;
}

bool SCOdraParse::GetJobDescription(GUID* description) {
    HeapPtr<char> text;
    return QueryParameter(kJobDescriptionPath, m_serviceName.get(), text.put()) == SC_OK &&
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
    const SCResultCode result = CompareParameter(kContinuePath, m_serviceName.get(), "ON", more);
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
