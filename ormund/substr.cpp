// substring: searching and trimming views without allocating.
#include "ormund/substr.h"

#include <cstring>

#include "ormund/assert.h"

// Cuts and searches text by adjusting a pointer and a length, so every view made from another
// still points into the same buffer. The trimming functions find the new bounds and build the
// result through the sub-view constructor. strFirst and strRemove work as a pair on separated
// lists: one gives the item before the separator, the other moves the view past it.
substring::substring(const char* text)
    : m_data(text ? text : ""), m_size(text ? uint32_t(std::strlen(text)) : 0)
{
}

substring::substring(const substring& str, size_type pos, size_type n) : m_data(str.m_data), m_size(0)
{
    ORMUND_ASSERT(pos <= str.size(), "substr");
    // Comparing n with the remainder, not pos + n with the size, keeps npos from overflowing: 10
    // bytes from position 4 give 6.
    size_type rest = str.m_size - pos;
    m_data = str.m_data + pos;
    m_size = n < rest ? n : rest;
}

substring::size_type substring::find(const substring& needle, size_type from) const
{
    // An empty needle is never found, not even at 0.
    if (needle.m_size == 0 || needle.m_size > m_size) {
        return npos;
    }
    // The last start where the needle still fits: size 5 and needle 2 give 3. The check above
    // keeps this from wrapping.
    size_type last = m_size - needle.m_size;
    for (size_type i = from; i <= last; ++i) {
        if (m_data[i] == needle.m_data[0] && std::memcmp(m_data + i, needle.m_data, needle.m_size) == 0) {
            return i;
        }
    }
    return npos;
}

substring::size_type substring::find(const char* needle, size_type from) const
{
    return find(substring(needle), from);
}

bool isTrimSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

substring trimLeft(substring str)
{
    substring::size_type i = 0;
    while (i < str.size() && isTrimSpace(str[i])) {
        ++i;
    }
    return substring(str, i);
}

substring trimRight(substring str)
{
    substring::size_type n = str.size();
    while (n > 0 && isTrimSpace(str[n - 1])) {
        --n;
    }
    return substring(str, 0, n);
}

substring trim(substring str)
{
    return trimRight(trimLeft(str));
}

substring strFirst(substring text, substring separator)
{
    substring::size_type pos = text.find(separator);
    return pos == npos ? text : substring(text, 0, pos);
}

bool strRemove(substring& text, substring separator)
{
    substring::size_type pos = text.find(separator);
    if (pos == npos) {
        return false;
    }
    text = substring(text, pos + separator.size());
    return true;
}
