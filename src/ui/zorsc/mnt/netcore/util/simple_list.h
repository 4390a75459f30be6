#pragma once

#include <algorithm>
#include <list>
#include <optional>
#include <utility>

namespace zorsc::netcore {

// Values in the order in which they were added. What a pointer among them points to stays its owner's.
template <typename Value>
class CSimpleList {
public:
    void AddTail(Value value) { m_values.push_back(std::move(value)); }

    // Only the first that is equal.
    void Remove(const Value& value) noexcept {
        const auto place = std::ranges::find(m_values, value);
        if (place != m_values.end()) m_values.erase(place);
    }

    std::optional<Value> TakeHead() {
        if (m_values.empty()) return std::nullopt;
        std::optional<Value> head = std::move(m_values.front());
        m_values.pop_front();
        return head;
    }

    size_t GetCount() const noexcept { return m_values.size(); }
    bool Find(const Value& value) const noexcept { return std::ranges::find(m_values, value) != m_values.end(); }

    // Null beyond the end.
    Value GetAt(size_t index) const { return index < GetCount() ? *std::next(m_values.begin(), index) : Value{}; }

private:
    std::list<Value> m_values;
};

}  // namespace zorsc::netcore
