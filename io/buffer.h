// Growable array of plain elements (bytes, mostly), used to hold whole files in memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

template <class T>
class Buffer {
    static_assert(std::is_trivially_copyable_v<T>, "Buffer holds plain elements");

   public:
    Buffer() = default;
    explicit Buffer(std::size_t n) { resize(n); }

    T* data() { return m_data.data(); }
    const T* data() const { return m_data.data(); }
    std::size_t size() const { return m_data.size(); }
    bool empty() const { return m_data.empty(); }
    T& operator[](std::size_t i) { return m_data[i]; }
    const T& operator[](std::size_t i) const { return m_data[i]; }

    // Sets the number of elements; new ones are zero.
    void resize(std::size_t n)
    {
        reserve(n);
        m_data.resize(n);
    }
    // Makes room for n elements without changing the size. Growing gives at least twice the
    // current room, so appending in small pieces stays linear.
    void reserve(std::size_t n)
    {
        if (n > m_data.capacity()) {
            m_data.reserve(std::max(n, 2 * m_data.capacity()));
        }
    }
    void append(const T* p, std::size_t n)
    {
        if (n != 0) {
            const std::size_t old = m_data.size();
            resize(old + n);
            std::memcpy(m_data.data() + old, p, n * sizeof(T));
        }
    }
    void append(const T& value) { append(&value, 1); }
    void clear() { m_data.clear(); }

   private:
    std::vector<T> m_data;
};
