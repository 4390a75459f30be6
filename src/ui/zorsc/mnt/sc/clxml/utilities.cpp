#include <algorithm>

#include "sc/clxml/clxml.h"
#include "sc/clxml/memory.h"
#include "sc/clxml/namespaces.h"
#include "sc/clxml/syntax.h"

namespace zorsc::clxml {

int32_t ClXml_CreateNamespaceTable(CL_XMLNAMESPACE** table) noexcept {
    if (!table) return 0;
    // The memory comes zeroed, which makes the end row.
    *table = static_cast<CL_XMLNAMESPACE*>(MemAlloc(sizeof kBuiltInNamespaces + sizeof(CL_XMLNAMESPACE)));
    if (!*table) return 0;
    std::ranges::copy(kBuiltInNamespaces, *table);
    return 1;
}

void ClXml_Free(void* block) noexcept {
    MemFree(block);
}

int32_t ClXml_SpanEquals(const char* a, uint64_t aLength, const char* b, uint64_t bLength) noexcept {
    return aLength != 0 && aLength == bLength && MemEqual(a, b, aLength) == 1;
}

int32_t ClXml_SplitQName(const char* text, uint64_t length, const char** prefix, uint64_t* prefixLength,
                         const char** local, uint64_t* localLength) noexcept {
    const bool wantsPrefix = prefix && prefixLength;
    const bool wantsLocal = local && localLength;
    if (!text || length == 0 || (!wantsPrefix && !wantsLocal)) return 0;

    const QName name = SplitQName({text, length});
    if (wantsPrefix) {
        *prefix = name.prefix.empty() ? nullptr : name.prefix.data();
        *prefixLength = name.prefix.size();
    }
    if (wantsLocal) {
        *local = name.local.data();
        *localLength = name.local.size();
    }
    return 1;
}

}  // namespace zorsc::clxml
