#include "sc/odra/odra_gen.h"

#include <span>
#include <string>
#include <vector>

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

// Writes the start tag, up to where the children go.
void AppendStart(std::wstring& xml, const OdraParamEntry& entry, const OdraWord& name) {
    xml.append(L"<").append(name.text);
    if (entry.attribute) xml.append(L" ").append(entry.attribute);
    xml.append(L">");
}

// Writes what follows the children: the value and the end tag.
SCResultCode AppendEnd(std::wstring& xml, const OdraParamEntry& entry, const OdraWord& name) {
    if (entry.value && FindCdataId(entry.id)) {
        AppendCdata(xml, entry.value);
    } else if (entry.value) {
        if (!*entry.value) return SC_ERR_FAILED;
        xml.append(entry.value);
    }

    xml.append(L"</").append(name.text).append(L">");
    return SC_OK;
}

// The tree is the caller's and may be of any depth, or lead back into itself, so it is walked with a stack of our own
// rather than the thread's, and only so deep.
SCResultCode AppendList(std::wstring& xml, const OdraParamList& list) {
    // An element whose children are being written; the top level has none.
    struct Level {
        std::span<const OdraParamEntry> unwritten;
        const OdraParamEntry* entry;
        const OdraWord* name;
    };

    std::vector<Level> levels{{EntriesOf(list), nullptr, nullptr}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.unwritten.empty()) {
            if (level.entry) {
                if (const SCResultCode failure = AppendEnd(xml, *level.entry, *level.name)) return failure;
            }
            levels.pop_back();
            continue;
        }

        const OdraParamEntry& entry = level.unwritten.front();
        level.unwritten = level.unwritten.subspan(1);
        if (entry.id == ODRA_SKIP) continue;
        const OdraWord* name = FindElementRow(entry.id);
        if (!name) return SC_ERR_UNKNOWN_ELEMENT;
        if (levels.size() > ODRA_MAX_DEPTH) return SC_ERR_BAD_ARGUMENT;

        AppendStart(xml, entry, *name);
        levels.push_back({EntriesOf({entry.childCount, entry.children}), &entry, name});
    }
    return SC_OK;
}

SCResultCode AppendElement(std::wstring& xml, const OdraParamEntry& entry) {
    if (!FindElementRow(entry.id)) return SC_ERR_UNKNOWN_ELEMENT;  // Alone, not even ODRA_SKIP is left out.
    return AppendList(xml, {1, &entry});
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
