// The system's one string type, its concatenation pieces and the free text helpers of the parsers.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "ormund/substr.h"

class simple_string;

// One piece of a concatenation chain built by operator+ on the caller's stack, newest piece
// first. It refers to its operands without copying, so it must be turned into a simple_string
// within the same full expression.
class string_concat {
 public:
    string_concat(const char* text);
    string_concat(const simple_string& str);
    string_concat(const string_concat* prev, const char* data, uint32_t length)
        : m_prev(prev), m_data(data), m_length(length)
    {
    }

    // Total length of the chain up to and including this piece.
    uint32_t totalLength() const;
    // Copies the whole chain to dest (which has room for totalLength() bytes).
    void copyTo(char* dest) const;

    const string_concat* m_prev;
    const char* m_data;
    uint32_t m_length;
};

class simple_string {
 public:
    typedef uint32_t size_type;
    static constexpr size_type npos = ::npos;

    simple_string() : m_data(nullptr), m_length(0), m_capacity(0) {}
    simple_string(const simple_string& str);
    simple_string(simple_string&& str) noexcept;
    simple_string(const char* text);
    simple_string(const simple_string& str, size_type pos, size_type n = npos);
    simple_string(const substring& str);
    // Always allocates length + 1 bytes, even for length 0.
    simple_string(const char* data, size_type length);
    simple_string(size_type count, char ch);
    // One allocation of exactly the chain's total length plus one byte.
    simple_string(const string_concat& chain);
    ~simple_string();

    simple_string& operator=(const simple_string& str);
    simple_string& operator=(simple_string&& str) noexcept;
    simple_string& operator=(const char* text);
    simple_string& operator=(const string_concat& chain);

    simple_string& assign(const simple_string& str);
    simple_string& assign(const simple_string& str, size_type pos, size_type n = npos);
    simple_string& assign(const char* text);
    simple_string& assign(const char* data, size_type length);
    simple_string& assign(size_type count, char ch);

    size_type length() const { return m_length; }
    size_type capacity() const { return m_capacity; }
    bool empty() const { return m_length == 0; }
    // The text with a zero byte after it; one shared empty text when the string has no buffer.
    const char* c_str() const;
    // Past the end (in particular on a string without buffer) reads a zero byte.
    char operator[](size_type i) const { return i < m_length ? m_data[i] : '\0'; }
    // Past the end gives a scratch zero byte; what is written there is lost.
    char& operator[](size_type i);

    // A piece viewing (pos, n) of this string.
    string_concat substr(size_type pos = 0, size_type n = npos) const;

    // The core editor: replaces (pos, n) by len bytes at data.
    simple_string& replace(size_type pos, size_type n, const char* data, size_type len);
    simple_string& replace(size_type pos, size_type n, const simple_string& str);
    simple_string& replace(size_type pos, size_type n, const char* text);
    simple_string& erase(size_type pos = 0, size_type n = npos);
    simple_string& insert(size_type pos, const simple_string& str);
    simple_string& insert(size_type pos, const char* text);
    simple_string& insert(size_type pos, size_type count, char ch);

    simple_string& append(const simple_string& str);
    simple_string& append(const simple_string& str, size_type pos, size_type n = npos);
    simple_string& append(const char* data, size_type length);
    simple_string& append(const char* text);
    simple_string& append(size_type count, char ch);
    simple_string& operator+=(const simple_string& str) { return append(str); }
    simple_string& operator+=(const char* text) { return append(text); }
    simple_string& operator+=(char ch) { return append(1, ch); }

    // Copies min(n, length() - pos) bytes from pos to dest; returns that count. No terminator.
    size_type copy(char* dest, size_type n, size_type pos = 0) const;

    // Bytes compared as unsigned over the common length, then the shorter is smaller.
    int compare(const simple_string& str) const;
    int compare(size_type pos, size_type n, const simple_string& str) const;
    int compare(const char* text) const;
    int compare(size_type pos, size_type n, const char* data, size_type len) const;

    size_type find(const simple_string& needle, size_type from = 0) const;
    size_type find(const char* needle, size_type from = 0) const;
    size_type find(char ch, size_type from = 0) const;
    size_type rfind(char ch, size_type from = npos) const;
    size_type find_first_of(const simple_string& set, size_type from = 0) const;
    size_type find_first_of(const char* set, size_type from = 0) const;
    size_type find_last_of(const simple_string& set, size_type from = npos) const;
    size_type find_last_of(const char* set, size_type from = npos) const;
    size_type find_last_not_of(const simple_string& set, size_type from = npos) const;
    size_type find_last_not_of(const char* set, size_type from = npos) const;

    // Frees the buffer; the string is empty again.
    void clear();

 private:
    void reserveForAppend(size_type need);
    void adopt(const string_concat& chain);

    char* m_data;
    size_type m_length;
    size_type m_capacity;
};

string_concat operator+(const string_concat& lhs, const simple_string& rhs);
string_concat operator+(const string_concat& lhs, const char* rhs);

inline bool operator==(const simple_string& a, const simple_string& b)
{
    return a.compare(b) == 0;
}
inline bool operator==(const simple_string& a, const char* b)
{
    return a.compare(b) == 0;
}
inline bool operator==(const char* a, const simple_string& b)
{
    return b.compare(a) == 0;
}
inline bool operator!=(const simple_string& a, const simple_string& b)
{
    return a.compare(b) != 0;
}
inline bool operator!=(const simple_string& a, const char* b)
{
    return a.compare(b) != 0;
}
inline bool operator!=(const char* a, const simple_string& b)
{
    return b.compare(a) != 0;
}
inline bool operator<(const simple_string& a, const simple_string& b)
{
    return a.compare(b) < 0;
}
inline bool operator<(const simple_string& a, const char* b)
{
    return a.compare(b) < 0;
}
inline bool operator<(const char* a, const simple_string& b)
{
    return b.compare(a) > 0;
}
inline bool operator>(const simple_string& a, const simple_string& b)
{
    return a.compare(b) > 0;
}
inline bool operator<=(const simple_string& a, const simple_string& b)
{
    return a.compare(b) <= 0;
}
inline bool operator>=(const simple_string& a, const simple_string& b)
{
    return a.compare(b) >= 0;
}

// Writes exactly length() bytes.
std::ostream& operator<<(std::ostream& os, const simple_string& str);

// Reads one line; the delimiter is consumed, not stored. A stream that is already failed leaves
// the string unchanged. Loop while the stream stays good.
std::istream& getline(std::istream& is, simple_string& str, char delim = '\n');

// Case-insensitive comparison (upper-cased); on a common prefix the shorter is smaller.
int compareNoCase(const char* a, const char* b);
int compareNoCase(const simple_string& a, const simple_string& b);
int compareNoCase(const simple_string& a, const char* b);

simple_string trim(const simple_string& str);
simple_string trimLeft(const simple_string& str);
simple_string trimRight(const simple_string& str);
simple_string toLower(const simple_string& str);
simple_string toUpper(const simple_string& str);

// Signed decimal text of the value.
simple_string itoa(int value);
simple_string numToString(int value);

// The text with the prefix inserted after every newline, so every line but the first is indented.
simple_string indentLines(const simple_string& prefix, const simple_string& text);

// The part before the first separator; the whole text when there is none.
simple_string strFirst(const simple_string& text, const simple_string& separator);
// Removes everything up to and including the first separator; false (text unchanged) if none.
bool strRemove(simple_string& text, const simple_string& separator);
// At the first separator: left gets the part before it, right the part after it. Without a
// separator: false, and both outputs are left alone.
bool strSplit(const simple_string& text, const simple_string& separator, simple_string& left,
              simple_string& right);

// Signed 32-bit decimal, leading and trailing white space and one sign allowed. On failure the
// value is untouched and errorPos is the offset of the first offending character (0 for an empty
// text and for a value out of range). On success errorPos is 0.
bool parseLong(const simple_string& text, long& value, uint32_t& errorPos);
bool parseInt(const simple_string& text, int& value);
bool parseInt(const simple_string& text, int& value, uint32_t& errorPos);

// Abbreviation match: the keyword's upper-case head must be given, its lower-case tail may be
// left off; comparison is case-insensitive.
bool stringMatch(const char* keyword, const char* text);
bool stringMatch(const char* keyword, const simple_string& text);

// text + ": " + the system's message for the current errno.
simple_string errnoMessage(const simple_string& text);
