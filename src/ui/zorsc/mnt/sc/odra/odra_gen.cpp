#include "sc/odra/odra_gen.h"

#include <string>

#include "base/guard.h"
#include "base/text.h"
#include "sc/odra/vocabulary.h"
#include "sc/text/heap_string.h"

namespace zorsc::sc {
namespace {

SCResultCode ResultOf(int length) {
    return length == kFailed ? SC_ERR_FAILED : SC_OK;
}

std::wstring JobIdElement(uint32_t jobId) {
    return FormatText(L"<odra:jobID>%08ld</odra:jobID>", static_cast<long>(jobId));
}

std::wstring BidiElement(bool bidi) {
    return FormatText(L"<odra:bidi>%s</odra:bidi>", bidi ? L"1" : L"0");
}

void AppendCdata(std::wstring& xml, std::wstring_view value) {
    constexpr std::wstring_view kOpen = L"<![CDATA[";
    constexpr std::wstring_view kClose = L"]]>";

    // A closing marker inside the value would end the section, so its ">" goes into the next one.
    for (size_t marker = value.find(kClose); marker != value.npos; marker = value.find(kClose)) {
        const size_t cut = marker + kClose.size() - 1;
        xml.append(kOpen).append(value.substr(0, cut)).append(kClose);
        value.remove_prefix(cut);
    }
    xml.append(kOpen).append(value).append(kClose);
}

SCResultCode AppendList(std::wstring& xml, const OdraParamList& list);

SCResultCode AppendElement(std::wstring& xml, const OdraParamEntry& entry) {
    const OdraWord* name = FindElementRow(entry.id);
    if (!name) return SC_ERR_UNKNOWN_ELEMENT;

    xml.append(L"<").append(name->text);
    if (entry.attribute) xml.append(L" ").append(entry.attribute);
    xml.append(L">");

    if (const SCResultCode failure = AppendList(xml, {entry.childCount, entry.children})) return failure;
    if (entry.value && FindCdataId(entry.id)) {
        AppendCdata(xml, entry.value);
    } else if (entry.value) {
        if (!*entry.value) return SC_ERR_FAILED;
        xml.append(entry.value);
    }

    xml.append(L"</").append(name->text).append(L">");
    return SC_OK;
}

SCResultCode AppendList(std::wstring& xml, const OdraParamList& list) {
    for (const OdraParamEntry& entry : EntriesOf(list)) {
        if (entry.id == ODRA_SKIP) continue;
        if (const SCResultCode failure = AppendElement(xml, entry)) return failure;
    }
    return SC_OK;
}

// Hands out what `write` appends to an empty text.
template <typename Write>
SCResultCode Build(wchar_t** text, Write write) {
    if (!text) return SC_ERR_FAILED;
    *text = nullptr;
    return Guarded(SC_ERR_FAILED, [&] {
        std::wstring xml;
        if (const SCResultCode failure = write(xml)) return failure;
        return xml.empty() ? SC_OK : ResultOf(DupText(text, xml));
    });
}

}  // namespace

SCResultCode SCOdraGen::BuildCommand(wchar_t** command, uint32_t serviceType, const wchar_t* commandTemplate,
                                     const wchar_t* params) const {
    const OdraWord* service = FindServiceTypeRow(serviceType);
    if (!service) return SC_ERR_FAILED;
    return ResultOf(AllocPrintfW(command, commandTemplate, service->text, params ? params : L""));
}

SCResultCode SCOdraGen::BuildParams(wchar_t** text, const OdraParamList& list) const {
    return BuildElementList(text, ODRA_SKIP, list);
}

SCResultCode SCOdraGen::BuildParamsWithJobID(wchar_t** text, uint32_t jobId, const OdraParamList& list) const {
    return Build(text, [&](std::wstring& xml) { return AppendList(xml.append(JobIdElement(jobId)), list); });
}

SCResultCode SCOdraGen::BuildParamsWithJobIDAndBidi(wchar_t** text, uint32_t jobId, bool bidi,
                                                    const OdraParamList& list) const {
    return Build(text, [&](std::wstring& xml) {
        return AppendList(xml.append(JobIdElement(jobId)).append(BidiElement(bidi)), list);
    });
}

SCResultCode SCOdraGen::BuildParamsWithBidi(wchar_t** text, bool bidi, const OdraParamList& list) const {
    return Build(text, [&](std::wstring& xml) { return AppendList(xml.append(BidiElement(bidi)), list); });
}

SCResultCode SCOdraGen::BuildElementList(wchar_t** text, uint32_t /*parentId*/, const OdraParamList& list) const {
    if (text && EntriesOf(list).empty()) return SC_OK;
    return Build(text, [&](std::wstring& xml) { return AppendList(xml, list); });
}

SCResultCode SCOdraGen::BuildElement(wchar_t** text, uint32_t /*parentId*/, const OdraParamEntry& entry) const {
    return Build(text, [&](std::wstring& xml) { return AppendElement(xml, entry); });
}

bool SCOdraGen::BuildJobIDElement(wchar_t** text, uint32_t jobId) const {
    return BuildParamsWithJobID(text, jobId, {}) == SC_OK;
}

bool SCOdraGen::BuildBidiElement(wchar_t** text, bool bidi) const {
    return BuildParamsWithBidi(text, bidi, {}) == SC_OK;
}

SCResultCode SCOdraGen::FormatTemplate(wchar_t** text, const wchar_t* commandTemplate, const wchar_t* argument) const {
    return ResultOf(AllocPrintfW(text, commandTemplate, commandTemplate, argument ? argument : L""));
}

}  // namespace zorsc::sc
