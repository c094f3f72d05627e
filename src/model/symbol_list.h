// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

namespace halvo {

// The document's list of placed symbols. Creators insert at the head and the
// head is drawn first. The records are kept in one array in reverse list
// order (the tail first), which makes insertion at the head cheap and is the
// order of the layout file, so a file's records load in one block.
template <typename T>
class CHeadList {
public:
    using value_type = T;
    using storage_type = std::vector<T>;
    using iterator = typename storage_type::reverse_iterator;
    using const_iterator = typename storage_type::const_reverse_iterator;

    iterator begin() { return m_items.rbegin(); }
    iterator end() { return m_items.rend(); }
    const_iterator begin() const { return m_items.rbegin(); }
    const_iterator end() const { return m_items.rend(); }

    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    void clear() { m_items.clear(); }

    // Position i counts from the head.
    T& operator[](std::size_t i) { return m_items[m_items.size() - 1 - i]; }
    const T& operator[](std::size_t i) const { return m_items[m_items.size() - 1 - i]; }
    T& front() { return m_items.back(); }
    const T& front() const { return m_items.back(); }
    T& back() { return m_items.front(); }
    const T& back() const { return m_items.front(); }

    void push_front(const T& item) { m_items.push_back(item); }
    iterator erase(const_iterator it) { return iterator(m_items.erase(std::next(it).base())); }

    // The records from the tail to the head.
    storage_type& storage() { return m_items; }
    const storage_type& storage() const { return m_items; }

    friend bool operator==(const CHeadList&, const CHeadList&) = default;

private:
    storage_type m_items;
};

} // namespace halvo
