#pragma once

// Questions to a tree that ReadXml made. A null element has no children and no text, so that steps can be chained.

#include <optional>
#include <string_view>
#include <vector>

#include "cmdmng/wsprint/printer_service.h"

namespace zorsc::wsprint {

struct Name {
    std::wstring_view uri;
    std::wstring_view local;
};

struct QualifiedName {
    WSDXML_NAMESPACE* space;
    std::wstring_view local;

    bool operator==(const Name& name) const noexcept { return name.local == local && name.uri == space->Uri; }
};

std::string_view Trimmed(std::string_view text) noexcept;
std::wstring_view Trimmed(std::wstring_view text) noexcept;

// The items of a list that white space separates.
std::vector<std::wstring_view> Words(std::wstring_view text);

bool HasName(const WSDXML_ELEMENT& element, const Name& name) noexcept;
std::vector<WSDXML_ELEMENT*> Children(const WSDXML_ELEMENT* parent, const Name& name);
WSDXML_ELEMENT* Child(const WSDXML_ELEMENT* parent, const Name& name) noexcept;
WSDXML_ELEMENT* FirstChildElement(const WSDXML_ELEMENT* parent) noexcept;

// Both are trimmed, and empty when there is none. An attribute is found with the name's namespace or without any.
std::wstring_view TextOf(const WSDXML_ELEMENT* element) noexcept;
std::wstring_view AttributeOf(const WSDXML_ELEMENT& element, const Name& name) noexcept;

// What a prefix stands for within an element; null when it is not declared.
WSDXML_NAMESPACE* FindNamespace(const WSDXML_ELEMENT& scope, std::wstring_view prefix) noexcept;

// Reads "prefix:local" or "local" as it is meant within an element.
std::optional<QualifiedName> ResolveName(const WSDXML_ELEMENT& scope, std::wstring_view text) noexcept;

}  // namespace zorsc::wsprint
