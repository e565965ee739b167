// Non-owning view of a run of bytes, and the trimming and splitting helpers that work on views.
#pragma once

#include <cstdint>

// Not found, or up to the end.
inline constexpr uint32_t npos = ~uint32_t(0);

// Refers to text owned elsewhere and must not outlive it. Never allocates.
class substring {
 public:
    typedef uint32_t size_type;
    static constexpr size_type npos = ::npos;

    substring() : m_data(""), m_size(0) {}
    // A view of a zero-terminated text.
    explicit substring(const char* text);
    substring(const char* data, size_type size) : m_data(data), m_size(size) {}
    // The part (pos, n) of another view; n is clipped to what remains.
    substring(const substring& str, size_type pos, size_type n = npos);

    const char* data() const { return m_data; }
    size_type size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    char operator[](size_type i) const { return m_data[i]; }

    // First position at or after from where the needle starts; npos for an empty needle, a
    // needle longer than the text, or no match.
    size_type find(const substring& needle, size_type from = 0) const;
    size_type find(const char* needle, size_type from = 0) const;

 private:
    const char* m_data;
    size_type m_size;
};

// White space for the trimming functions: space, tab, line feed, vertical tab, form feed, return.
bool isTrimSpace(char c);

substring trim(substring str);
substring trimLeft(substring str);
substring trimRight(substring str);

// The part before the first separator; the whole text when there is none.
substring strFirst(substring text, substring separator);
// Drops everything up to and including the first separator; false (text unchanged) if none.
bool strRemove(substring& text, substring separator);
