#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sc/result.h"
#include "sc/text/heap_string.h"

namespace zorsc::sc {

// Decides whether the bytes received so far are the whole response to one command, and then reads values from it.
// A reader gives SC_ERR_MISSING_ELEMENT when its element is absent and SC_ERR_EXCHANGE when it is empty. Texts and
// data are handed out on the library's heap.
class SCOdraParse {
public:
    // With `hasPayload`, data follows the document. A time-out of 0 means the default.
    SCOdraParse(const char* operation, uint32_t serviceType, bool hasPayload = false, uint64_t timeoutMs = 0);
    virtual ~SCOdraParse() = default;

    // Whether the command may be sent again when its response was lost for lack of room.
    bool MayResend() const { return m_mayResend; }
    void AllowResend() { m_mayResend = true; }

    uint64_t TimeoutMs() const { return m_timeoutMs; }

    // Where the document ends and any payload begins.
    uint64_t ParsedEnd() const { return m_parsedEnd; }

    void Reset();

    // The document in the bytes received: without the byte order mark that may open it.
    static std::string_view DocumentOf(std::string_view received);

    // SC_OK: the whole response, or with `needMore` a beginning of it. kNoDataYet: no XML. SC_ERR_EXCHANGE: the
    // response to something else. Any other result is final. Whether the transport's buffer was filled makes no
    // difference, as a response can be cut anywhere.
    SCResultCode Parse(const char* buffer, size_t length, bool bufferWasFilled, bool* needMore);

    // Every match of a CL_XML path, each followed by a NUL, and one more NUL. `count` may be null.
    SCResultCode Query(const char* path, char** values, uint64_t* count);

    SCResultCode IsResponseOK(bool* ok);
    SCResultCode IsResponseOKFor(const char* serviceName, bool* ok);
    SCResultCode IsVendorResponseOK(bool* ok);

    // The first service type that has a result decides. `detail` is written only when that is not "OK".
    SCResultCode CheckAllResponses(bool* ok, char** detail);

    // These give whether the value was there to be read.
    bool GetResponseDetail(char** detail);
    bool IsResponseDetail(const char* text, bool* equal);
    bool GetJobID(uint32_t* jobId);
    bool GetJobDescription(GUID* description);

    SCResultCode GetDataSize(uint64_t* size);
    SCResultCode GetContinue(bool* more);
    SCResultCode GetPayload(char** data, uint64_t* size, bool* more);
    SCResultCode IsDocumentComplete(bool* complete) const;

private:
    bool EndsWithRoot() const;
    SCResultCode CheckServiceTypes();
    SCResultCode CheckPayload(bool* needMore);

    // Where the matches lie in the held document, in document order.
    SCResultCode Matches(std::string_view path, std::vector<std::string_view>& values);
    SCResultCode QueryJoined(std::string_view path, char** values, uint64_t* count);
    SCResultCode QueryParameter(const char* pathFormat, std::string_view serviceName, char** values);
    SCResultCode CompareParameter(const char* pathFormat, std::string_view serviceName, const char* text, bool* equal);
    SCResultCode ReadNumber(const char* pathFormat, uint32_t* number);

    HeapPtr<char> m_operation;
    std::string m_serviceName;  // Empty for a service type that has none.
    bool m_hasPayload;
    bool m_mayResend = false;
    uint64_t m_timeoutMs;
    std::vector<std::string> m_foundServiceNames;
    std::string m_document;
    uint64_t m_parsedEnd = 0;
};

}  // namespace zorsc::sc
