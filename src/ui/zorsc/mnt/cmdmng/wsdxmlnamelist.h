#pragma once

#include "cmdmng/wsprint/linked_memory.h"

namespace zorsc::cmdmng {

// The names that a WS-Print request asks for. Each node hangs on the one before it, so all go with the first.
// Exhausted memory leaves as std::bad_alloc.
class CWsdXmlNameList {
public:
    virtual ~CWsdXmlNameList() = default;

    static wsprint::LinkedPtr<WSDXML_NAME> MakeName(WSDXML_NAMESPACE* space, const wchar_t* localName) {
        wsprint::LinkedPtr<WSDXML_NAME> name(wsprint::NewLinked<WSDXML_NAME>(nullptr));
        *name.get() = {space, wsprint::NewLinkedText(name.get(), localName)};
        return name;
    }

    void Add(wsprint::LinkedPtr<WSDXML_NAME> name) {
        auto* node = wsprint::NewLinked<WSDXML_NAME_LIST>(m_tail);
        node->Element = name.release();
        WSDAttachLinkedMemory(node, node->Element);
        *(m_tail ? &m_tail->Next : m_head.put()) = node;
        m_tail = node;
    }

    const WSDXML_NAME_LIST* Head() const { return m_head.get(); }

private:
    wsprint::LinkedPtr<WSDXML_NAME_LIST> m_head;
    WSDXML_NAME_LIST* m_tail = nullptr;
};

}  // namespace zorsc::cmdmng
