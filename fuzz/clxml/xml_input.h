#pragma once

#include <algorithm>
#include <vector>

#include "sc/clxml/clxml.h"

namespace fuzz {

// An input is three lines of query paths and then the document. Each piece gets a block of exactly its size, so that
// the sanitizer sees a step beyond it.
class XmlInput {
public:
    XmlInput(const uint8_t* data, size_t size) {
        const uint8_t* const end = data + size;
        for (std::vector<char>& path : m_paths) {
            const uint8_t* const lineEnd = std::find(data, end, '\n');
            path.assign(data, lineEnd);
            data = lineEnd == end ? end : lineEnd + 1;
        }
        m_document.assign(data, end);
    }

    template <typename Record>
    std::vector<Record> Records() const {
        std::vector<Record> records;
        for (const std::vector<char>& path : m_paths) {
            Record& record = records.emplace_back();
            record.path = path.data();
            record.pathLength = path.size();
        }
        return records;
    }

    template <typename Record>
    zorsc::clxml::CL_XML Over(std::vector<Record>& records) const {
        return {m_document.data(), m_document.size(), nullptr, 0, records.data(), kPathCount, 0};
    }

private:
    static constexpr uint32_t kPathCount = 3;

    std::vector<char> m_paths[kPathCount];
    std::vector<char> m_document;
};

}  // namespace fuzz
