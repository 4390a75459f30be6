#pragma once

// The pieces of a tag's text. A component of a query path is written the same way.

#include <optional>
#include <string_view>

namespace zorsc::clxml {

inline constexpr size_t kNowhere = std::string_view::npos;

constexpr bool IsSpace(char c) {
    return c <= ' ' && (c == ' ' || c == '\n' || c == '\r' || c == '\t');
}

constexpr std::string_view TrimStart(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    return text;
}

constexpr std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The text up to its first whitespace.
constexpr std::string_view FirstWord(std::string_view text) {
    size_t length = 0;
    while (length < text.size() && !IsSpace(text[length])) ++length;
    return text.substr(0, length);
}

// What stands between the quotes of a value, trimmed.
constexpr std::string_view Unquote(std::string_view value) {
    return TrimEnd(TrimStart(value.substr(1, value.size() - 2)));
}

struct QName {
    std::string_view prefix;  // Empty when there is none.
    std::string_view local;
};

constexpr QName SplitQName(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == kNowhere) return {{}, text};
    return {text.substr(0, colon), text.substr(colon + 1)};
}

struct Attribute {
    std::string_view name;
    std::string_view value;  // With its quotes; empty for a bare name.

    bool DeclaresNamespace() const { return name.starts_with("xmlns"); }
};

// Reads the attributes that follow the name in a tag.
class AttributeReader {
public:
    explicit AttributeReader(std::string_view attributes) : m_rest(attributes) {}

    std::optional<Attribute> Next() {
        const std::string_view text = TrimStart(m_rest);
        m_rest = {};
        if (text.empty()) return std::nullopt;

        const size_t equals = text.find('=');
        const std::string_view name = TrimEnd(text.substr(0, equals));
        if (equals == kNowhere) return Attribute{name, {}};

        const size_t open = text.find('"', equals);
        if (open == kNowhere) return std::nullopt;
        const size_t close = text.find('"', open + 1);
        m_unterminated = close == kNowhere;
        if (m_unterminated) return std::nullopt;

        m_rest = text.substr(close + 1);
        return Attribute{name, text.substr(open, close + 1 - open)};
    }

    // Whether the reading ended at a value without its closing quote.
    bool Unterminated() const { return m_unterminated; }

private:
    std::string_view m_rest;
    bool m_unterminated = false;
};

struct Tag {
    explicit Tag(std::string_view text) : name(FirstWord(text)), attributes(text.substr(name.size())) {}

    std::string_view name;
    std::string_view attributes;
};

}  // namespace zorsc::clxml
