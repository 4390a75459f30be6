#pragma once

// CL_XML answers path queries over one UTF-8 document in a single pass, and reports where each value lies in the
// caller's buffer. Nothing is decoded, and nothing is kept between calls.
//
//     cmd/odra:contents/odra:operation                                    the element's text, trimmed
//     cmd/odra:contents/odra:param_set servicetype                        the attribute's value, with its quotes
//     cmd/odra:contents/odra:param_set servicetype="print"/odra:response  the text below a filtered element
//
// A path uses the fixed prefixes (odra, dwk, zexa, yut), whichever ones the document declares. It must name all the
// attributes of each element on its way, except that a bare attribute name lets the element carry further ones.

#include <cstdint>

namespace zorsc::clxml {

// Results of a call.
inline constexpr int32_t kOk = 0;  // The root element closed, or the stream ended between two items.
inline constexpr int32_t kBadArgument = -2;
inline constexpr int32_t kNoDeclaration = -3;
inline constexpr int32_t kLateDeclaration = -4;  // The parsed length is the offset of the declaration.
inline constexpr int32_t kCutShort = -5;
inline constexpr int32_t kUnterminated = -6;
inline constexpr int32_t kBadName = -7;
inline constexpr int32_t kBadAttribute = -8;
inline constexpr int32_t kNoPath = -9;  // Also the status of the record that has none.
inline constexpr int32_t kMismatchedEndTag = -10;
inline constexpr int32_t kOutOfMemory = -11;
inline constexpr int32_t kOutputTooSmall = -12;
inline constexpr int32_t kWrongRoot = -13;

// Statuses of a record.
inline constexpr int32_t kFound = 1;
inline constexpr int32_t kNotFound = -101;
inline constexpr int32_t kEmptyElement = -102;      // The offset is that of its end tag.
inline constexpr int32_t kEmptySelfClosing = -103;  // The offset is one past the end of its name and attributes.

struct CL_XML {
    const char* stream;
    uint64_t streamLength;
    char* replacedStream;
    uint64_t replacedLength;  // In: the capacity of replacedStream. Out: the length written, or needed.
    void* params;             // CL_XMLPARAM records; CL_XMLPARAMEX records for the Ex functions.
    uint32_t paramCount;
    uint64_t parsedLength;  // Out: just past the root's end tag, or the end of the stream, or where the scan failed.
};

// A query whose first match is reported.
struct CL_XMLPARAM {
    const char* path;
    uint64_t pathLength;
    uint64_t valueOffset;
    uint64_t valueLength;
    const char* replaceData;
    uint64_t replacedOffset;
    uint64_t replaceLength;
    int32_t status;
};

struct CL_XMLSPAN {
    uint64_t offset;
    uint64_t length;
};

// A query whose every match is reported.
struct CL_XMLPARAMEX {
    const char* path;
    uint64_t pathLength;
    CL_XMLSPAN* spans;
    uint32_t spanCount;
    int32_t status;
};

struct CL_XMLNAMESPACE {
    const char* uri;
    const char* fixedPrefix;
    const char* boundPrefix;  // Points into the document; null until the document declares the namespace.
    uint64_t boundPrefixLength;
};

struct CL_XMLSTATE;

// The records and the parsed length are written by every scan that ran, also by one that failed. The root must be
// `cmd`; the lax forms take any root, and compare the prefixes inside attribute values as they stand.
int32_t ClXml_Query(CL_XML* xml) noexcept;
int32_t ClXml_QueryLax(CL_XML* xml) noexcept;

// The records must come without spans. Whatever the result, ClXml_FreeResults frees the spans that they were given;
// it leaves the records' fields as they are.
int32_t ClXml_QueryEx(CL_XML* xml) noexcept;
int32_t ClXml_QueryExLax(CL_XML* xml) noexcept;
int32_t ClXml_FreeResults(CL_XML* xml) noexcept;
int32_t ClXml_FreeResultsLax(CL_XML* xml) noexcept;

// Writes the document to replacedStream, which must lie apart from it, with each record's replace data, unescaped, in
// place of its first match. Two records that would replace the same bytes give kBadArgument.
int32_t ClXml_QueryAndReplace(CL_XML* xml) noexcept;

// A copy of the built-in table, ended by a row of nulls, for ClXml_Free to free. Gives 1, or 0 on failure.
int32_t ClXml_CreateNamespaceTable(CL_XMLNAMESPACE** table) noexcept;
void ClXml_Free(void* block) noexcept;
void ClXml_FreeState(CL_XMLSTATE* state) noexcept;

// 1 when the two are equal and not empty, else 0.
int32_t ClXml_SpanEquals(const char* a, uint64_t aLength, const char* b, uint64_t bLength) noexcept;

// Splits at the first colon; an absent prefix is null. Gives 1, or 0 without a text or without either pair of outputs.
int32_t ClXml_SplitQName(const char* text, uint64_t length, const char** prefix, uint64_t* prefixLength,
                         const char** local, uint64_t* localLength) noexcept;

}  // namespace zorsc::clxml
