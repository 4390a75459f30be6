#pragma once

#include <cstdint>

#include "zorsc.h"

namespace zorsc::sc {

// Builds ODRA commands in UTF-16. Each text is handed out on the library's heap, and only on success; the failures are
// SC_ERR_UNKNOWN_ELEMENT and SC_ERR_FAILED. Parameters that come to nothing give a null text.
class SCOdraGen {
public:
    virtual ~SCOdraGen() = default;

    SCResultCode BuildCommand(wchar_t** command, uint32_t serviceType, const wchar_t* commandTemplate,
                              const wchar_t* params) const;

    SCResultCode BuildParams(wchar_t** text, const OdraParamList& list) const;
    SCResultCode BuildParamsWithJobID(wchar_t** text, uint32_t jobId, const OdraParamList& list) const;
    SCResultCode BuildParamsWithJobIDAndBidi(wchar_t** text, uint32_t jobId, bool bidi,
                                             const OdraParamList& list) const;
    SCResultCode BuildParamsWithBidi(wchar_t** text, bool bidi, const OdraParamList& list) const;

    // An element is written the same way whatever its parent.
    SCResultCode BuildElementList(wchar_t** text, uint32_t parentId, const OdraParamList& list) const;
    SCResultCode BuildElement(wchar_t** text, uint32_t parentId, const OdraParamEntry& entry) const;

    bool BuildJobIDElement(wchar_t** text, uint32_t jobId) const;
    bool BuildBidiElement(wchar_t** text, bool bidi) const;

    // Fills the template with itself and the argument.
    SCResultCode FormatTemplate(wchar_t** text, const wchar_t* commandTemplate, const wchar_t* argument) const;
};

}  // namespace zorsc::sc
