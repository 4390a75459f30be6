#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct Target {
    std::vector<std::string> seeds;
    std::vector<std::string> tokens;  // Pieces of the format that chance would seldom spell.

    // Feeds one input to the library, requires what must hold, and gives whether the library accepted the input. It
    // depends on nothing but the input, so that a finding can be replayed.
    std::function<bool(std::string_view input)> check;

    size_t maxSize = size_t{16} * 1024;
};

Target ResponseTarget();
Target ClassifierTarget();
Target HttpTarget();
Target BidiTarget();
Target WsPrintTarget();

inline std::vector<std::string> XmlTokens(std::vector<std::string> more) {
    more.insert(more.end(), {"<",    ">",         "</",     "/>",           "<a>",         "</a>",
                             "<a/>", " a='1'",    "=",      "\"",           "'",           ":",
                             " ",    "\r\n",      "<?xml ", "<?",           "?>",          "<!--",
                             "-->",  "<![CDATA[", "]]>",    "<!DOCTYPE a>", " xmlns=\"\"", "&amp;",
                             "&#",   "&#x",       ";",      "\xEF\xBB\xBF", "\xC3\xA9",    "\xF0\x9F\x96\xA8"});
    return more;
}

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

}  // namespace fuzz
