// simple_string, its concatenation chains and the free text helpers.
#include "ormund/sstring.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "ormund/assert.h"

namespace {

// Largest capacity whose buffer (capacity + 1 bytes) still has a 32-bit size.
constexpr uint64_t MAX_CAPACITY = 0xFFFFFFFEu;

// Above this capacity growth turns from doubling to steps of LINEAR_STEP bytes.
constexpr uint32_t DOUBLING_LIMIT = 8190;
// Growth past the doubling range is rounded up to whole multiples of this step, see grownCapacity.
constexpr uint32_t LINEAR_STEP = 128;
// The smallest buffer that growth makes is 16 bytes, these 15 plus one for the terminator.
// Exact-size construction can still give a smaller one.
constexpr uint32_t MIN_CAPACITY = 15;

// A string without a buffer has a null m_data and length 0. The test for zero keeps such a null
// pointer away from memcpy, where it is undefined behaviour even for no bytes.
void copyBytes(char* dest, const char* src, uint32_t n)
{
    if (n != 0) {
        std::memcpy(dest, src, n);
    }
}

// As copyBytes, but source and destination may overlap. append and replace need this when they
// work inside one buffer.
void moveBytes(char* dest, const char* src, uint32_t n)
{
    if (n != 0) {
        std::memmove(dest, src, n);
    }
}

// Callers add lengths in 64 bits and pass the sum here before narrowing it, so an oversized result
// throws std::length_error instead of wrapping to a small number that would then be allocated.
uint32_t checkedLength(uint64_t n)
{
    if (n > MAX_CAPACITY) {
        throw std::length_error("simple_string too long");
    }
    return uint32_t(n);
}

// Returns negative, zero or positive. With "ab" and "abc" the two common bytes are equal, so the
// length decides and the result is -1. A null pointer is fine with length 0, because memcmp is
// then skipped.
int compareBytes(const char* a, uint32_t alen, const char* b, uint32_t blen)
{
    uint32_t n = alen < blen ? alen : blen;
    if (n != 0) {
        int r = std::memcmp(a, b, n);
        if (r != 0) {
            return r;
        }
    }
    return alen < blen ? -1 : alen > blen ? 1 : 0;
}

// The set is given by its length, not by a terminator, so a zero byte can be a member of it.
bool inSet(char c, const char* set, uint32_t setLen)
{
    return std::memchr(set, c, setLen) != nullptr;
}

// Null counts as an empty text. Callers that also pass the pointer on to code that reads it
// replace null by "" themselves.
uint32_t textLength(const char* text)
{
    return text ? checkedLength(std::strlen(text)) : 0;
}

char upperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// The bytes are compared as unsigned char, so those above 127 sort after ASCII whether or not char
// is signed. Folding to upper case affects the order too: '_' (95) sorts after the letters,
// because 'a' becomes 65.
int compareNoCaseBytes(const char* a, uint32_t alen, const char* b, uint32_t blen)
{
    uint32_t n = alen < blen ? alen : blen;
    for (uint32_t i = 0; i < n; ++i) {
        unsigned char ca = upperAscii(a[i]), cb = upperAscii(b[i]);
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    return alen < blen ? -1 : alen > blen ? 1 : 0;
}

// With keyword "SHow", the text "sh" ends at 'o', which is lower case, and matches. The text "s"
// ends at 'H' and fails, and "shx" fails on 'o' against 'X'. Only the first left-off character is
// tested, so a keyword must not have upper-case letters after its lower-case tail begins.
bool stringMatchBytes(const char* keyword, const char* text, uint32_t textLen)
{
    uint32_t i = 0;
    for (; keyword[i] != '\0'; ++i) {
        if (i == textLen) {
            // The rest of the keyword may be left off when it is its lower-case tail.
            return keyword[i] >= 'a' && keyword[i] <= 'z';
        }
        if (upperAscii(keyword[i]) != upperAscii(text[i])) {
            return false;
        }
    }
    // The keyword is used up here. Text that goes on, such as "shows" for "SHow", is no match.
    return i == textLen;
}

const char empty_text[1] = {'\0'};

}  // namespace

/*
 *  string_concat
 */

string_concat::string_concat(const char* text)
    : m_prev(nullptr), m_data(text ? text : ""), m_length(textLength(text))
{
}

string_concat::string_concat(const simple_string& str)
    : m_prev(nullptr), m_data(str.c_str()), m_length(str.length())
{
}

// Summed in 64 bits and checked once at the end, because the pieces may fit singly while their sum
// does not.
uint32_t string_concat::totalLength() const
{
    uint64_t total = 0;
    for (const string_concat* p = this; p != nullptr; p = p->m_prev) {
        total += p->m_length;
    }
    return checkedLength(total);
}

// The links run from the newest piece to the oldest, so dest is filled from its end. For "ab" +
// "cd" + "e" the total is 5: "e" goes to offset 4, "cd" to 2 and "ab" to 0. No terminator is
// written.
void string_concat::copyTo(char* dest) const
{
    uint32_t pos = totalLength();
    for (const string_concat* p = this; p != nullptr; p = p->m_prev) {
        pos -= p->m_length;
        copyBytes(dest + pos, p->m_data, p->m_length);
    }
}

// A simple_string or plain text on the left first becomes a one-piece chain through the converting
// constructors. The new piece stores the address of lhs, which links the chain without allocating.
string_concat operator+(const string_concat& lhs, const simple_string& rhs)
{
    return string_concat(&lhs, rhs.c_str(), rhs.length());
}

string_concat operator+(const string_concat& lhs, const char* rhs)
{
    return string_concat(&lhs, rhs ? rhs : "", textLength(rhs));
}

/*
 *  simple_string: construction and assignment
 */

simple_string::simple_string(const simple_string& str) : simple_string()
{
    // An empty source gives a string without a buffer, even if the source has spare capacity.
    // Otherwise the copy is allocated to the exact length, not to the source's capacity.
    if (str.m_length != 0) {
        m_data = new char[str.m_length + 1];
        copyBytes(m_data, str.m_data, str.m_length);
        m_length = m_capacity = str.m_length;
    }
}

// Takes over the buffer and leaves the source empty with a null pointer, so the two destructors do
// not free the same memory.
simple_string::simple_string(simple_string&& str) noexcept
    : m_data(str.m_data), m_length(str.m_length), m_capacity(str.m_capacity)
{
    str.m_data = nullptr;
    str.m_length = str.m_capacity = 0;
}

simple_string::simple_string(const char* text) : simple_string()
{
    uint32_t n = textLength(text);
    if (n != 0) {
        m_data = new char[n + 1];
        copyBytes(m_data, text, n);
        m_length = m_capacity = n;
    }
}

// The part is cut off at the end of str: with length 5, pos 3 and n 10, two bytes are copied. A
// pos equal to the length is allowed and gives an empty string.
simple_string::simple_string(const simple_string& str, size_type pos, size_type n) : simple_string()
{
    ORMUND_ASSERT(pos <= str.length(), "sstring");
    size_type rest = str.m_length - pos;
    if (n > rest) {
        n = rest;
    }
    if (n != 0) {
        m_data = new char[n + 1];
        copyBytes(m_data, str.m_data + pos, n);
        m_length = m_capacity = n;
    }
}

simple_string::simple_string(const substring& str) : simple_string()
{
    if (str.size() != 0) {
        m_data = new char[str.size() + 1];
        copyBytes(m_data, str.data(), str.size());
        m_length = m_capacity = str.size();
    }
}

simple_string::simple_string(const char* data, size_type length) : simple_string()
{
    // Rejects 0xFFFFFFFF, the one 32-bit length for which length + 1 would wrap to 0 and allocate
    // no room.
    checkedLength(length);
    m_data = new char[length + 1];
    copyBytes(m_data, data, length);
    m_length = m_capacity = length;
}

// Goes through append, so the capacity follows the growth rule rather than the exact length: a
// count of 20 gives capacity 30.
simple_string::simple_string(size_type count, char ch) : simple_string()
{
    append(count, ch);
}

simple_string::simple_string(const string_concat& chain) : simple_string()
{
    adopt(chain);
}

simple_string::~simple_string()
{
    delete[] m_data;
}

// The common end of the assignments from other text and of a replace that can't be done in place.
// The capacity becomes exactly the new length, and an empty chain gives up the buffer. The members
// change only after the length check and the allocation have succeeded, so an exception leaves the
// old text intact.
void simple_string::adopt(const string_concat& chain)
{
    // The chain may refer to this string's own buffer: build first, free after.
    uint32_t n = chain.totalLength();
    char* data = nullptr;
    if (n != 0) {
        data = new char[n + 1];
        chain.copyTo(data);
    }
    delete[] m_data;
    m_data = data;
    m_length = m_capacity = n;
}

simple_string& simple_string::operator=(const simple_string& str)
{
    return assign(str);
}

simple_string& simple_string::operator=(simple_string&& str) noexcept
{
    // Without this test, moving a string onto itself would free its text and leave it empty.
    if (this != &str) {
        delete[] m_data;
        m_data = str.m_data;
        m_length = str.m_length;
        m_capacity = str.m_capacity;
        str.m_data = nullptr;
        str.m_length = str.m_capacity = 0;
    }
    return *this;
}

simple_string& simple_string::operator=(const char* text)
{
    return assign(text);
}

simple_string& simple_string::operator=(const string_concat& chain)
{
    adopt(chain);
    return *this;
}

// Assigning a string to itself needs no special case: the piece views the old buffer, and adopt
// copies from it before freeing it.
simple_string& simple_string::assign(const simple_string& str)
{
    adopt(string_concat(str));
    return *this;
}

// str may be this string, since substr only views the buffer and adopt reads it before letting it
// go.
simple_string& simple_string::assign(const simple_string& str, size_type pos, size_type n)
{
    ORMUND_ASSERT(pos <= str.length(), "sstring");
    adopt(str.substr(pos, n));
    return *this;
}

simple_string& simple_string::assign(const char* text)
{
    adopt(string_concat(text));
    return *this;
}

simple_string& simple_string::assign(const char* data, size_type length)
{
    adopt(string_concat(nullptr, data, length));
    return *this;
}

// Unlike the other assign forms this one keeps the current buffer and reuses it when count fits.
simple_string& simple_string::assign(size_type count, char ch)
{
    m_length = 0;
    return append(count, ch);
}

/*
 *  simple_string: access and editing
 */

const char* simple_string::c_str() const
{
    // Editing does not keep the text terminated; the zero byte is written here on each call. There
    // is room for it even when the length equals the capacity, because a buffer has capacity + 1
    // bytes. After an edit, call c_str() again before using the text as terminated.
    if (m_data == nullptr) {
        return empty_text;
    }
    m_data[m_length] = '\0';
    return m_data;
}

char& simple_string::operator[](size_type i)
{
    if (i < m_length) {
        return m_data[i];
    }
    static char scratch;
    // One scratch byte serves all strings, so it is cleared on each call. Otherwise a byte stored
    // past the end earlier would show up in a later read.
    scratch = '\0';
    return scratch;
}

// The piece keeps a pointer and a length and copies nothing, so it is valid only until this
// string's buffer is replaced or freed.
string_concat simple_string::substr(size_type pos, size_type n) const
{
    ORMUND_ASSERT(pos <= length(), "sstring");
    size_type rest = m_length - pos;
    return string_concat(nullptr, c_str() + pos, n < rest ? n : rest);
}

namespace {

// Capacity after growing from cap to hold need bytes: from at least 15, doubled while at most
// 8190, then in steps of 128.
uint32_t grownCapacity(uint32_t cap, uint32_t need)
{
    // From 0 to 20 the steps are 15, 30. From 0 to 20000 doubling passes the limit at 15360, and
    // the missing 4640 bytes are rounded up to 37 steps of 128, giving 20096. The arithmetic is
    // 64-bit, and a rounded result above MAX_CAPACITY throws.
    uint64_t result = cap > MIN_CAPACITY ? cap : MIN_CAPACITY;
    while (result < need && result <= DOUBLING_LIMIT) {
        result *= 2;
    }
    if (result < need) {
        result += (need - result + LINEAR_STEP - 1) / LINEAR_STEP * LINEAR_STEP;
    }
    return checkedLength(result);
}

}  // namespace

// Makes room for need bytes in total, not need more. The text is carried over and m_length stays
// as it is, so the caller sets it after writing the new bytes.
void simple_string::reserveForAppend(size_type need)
{
    if (need > m_capacity) {
        uint32_t cap = grownCapacity(m_capacity, need);
        char* data = new char[uint64_t(cap) + 1];
        copyBytes(data, m_data, m_length);
        delete[] m_data;
        m_data = data;
        m_capacity = cap;
    }
}

simple_string& simple_string::append(const char* data, size_type length)
{
    // Also handles a null text, whose length is 0, and leaves a string without a buffer as it is.
    if (length == 0) {
        return *this;
    }
    uint32_t need = checkedLength(uint64_t(m_length) + length);
    if (need <= m_capacity) {
        // data may point into this same buffer, hence the move instead of a plain copy.
        moveBytes(m_data + m_length, data, length);
    } else {
        // The old buffer goes only after the new bytes are in, so appending a part of the
        // string to itself is safe.
        uint32_t cap = grownCapacity(m_capacity, need);
        char* grown = new char[uint64_t(cap) + 1];
        copyBytes(grown, m_data, m_length);
        copyBytes(grown + m_length, data, length);
        delete[] m_data;
        m_data = grown;
        m_capacity = cap;
    }
    m_length = need;
    return *this;
}

// Works for str being this string: pointer and length are passed by value before anything changes.
simple_string& simple_string::append(const simple_string& str)
{
    return append(str.m_data, str.m_length);
}

simple_string& simple_string::append(const simple_string& str, size_type pos, size_type n)
{
    ORMUND_ASSERT(pos <= str.length(), "sstring");
    size_type rest = str.m_length - pos;
    if (n > rest) {
        n = rest;
    }
    return n == 0 ? *this : append(str.m_data + pos, n);
}

simple_string& simple_string::append(const char* text)
{
    return append(text, textLength(text));
}

simple_string& simple_string::append(size_type count, char ch)
{
    // Must come before the memset, which would otherwise get a null pointer when the string has no
    // buffer.
    if (count == 0) {
        return *this;
    }
    uint32_t need = checkedLength(uint64_t(m_length) + count);
    reserveForAppend(need);
    std::memset(m_data + m_length, ch, count);
    m_length = need;
    return *this;
}

// Replacing 2 bytes at 1 of "abcdef" by "XYZ" moves "def" from offset 3 to 4 and then writes "XYZ"
// at 1, giving "aXYZdef". This is done in place if the result fits the capacity and data lies
// outside the buffer; otherwise the text is rebuilt in a new one.
simple_string& simple_string::replace(size_type pos, size_type n, const char* data, size_type len)
{
    ORMUND_ASSERT(pos <= length(), "sstring");
    size_type rest = m_length - pos;
    if (n > rest) {
        n = rest;
    }
    uint32_t newLength = checkedLength(uint64_t(m_length) - n + len);
    // The built-in <= has no specified result for pointers into unrelated arrays; std::less_equal
    // gives a total order.
    std::less_equal<const char*> le;
    // If data lies in the own buffer, moving the tail could overwrite it before it is copied, so
    // that case takes the rebuilding branch.
    bool inside = m_data != nullptr && len != 0 && le(m_data, data) && le(data, m_data + m_capacity);
    if (newLength <= m_capacity && !inside) {
        if (m_data != nullptr) {
            // The tail must move first. When the text grows, writing the new bytes first would
            // destroy the start of the tail.
            moveBytes(m_data + pos + len, m_data + pos + n, rest - n);
            copyBytes(m_data + pos, data, len);
        }
        m_length = newLength;
    } else {
        // Three linked pieces describe the result while the old buffer is still alive; adopt then
        // joins them. The new capacity has no spare room, so a further insertion allocates again.
        string_concat head(nullptr, c_str(), pos);
        string_concat middle(&head, data, len);
        string_concat tail(&middle, c_str() + pos + n, rest - n);
        adopt(tail);
    }
    return *this;
}

simple_string& simple_string::replace(size_type pos, size_type n, const simple_string& str)
{
    return replace(pos, n, str.c_str(), str.m_length);
}

simple_string& simple_string::replace(size_type pos, size_type n, const char* text)
{
    return replace(pos, n, text ? text : "", textLength(text));
}

// The result is no longer than before and nothing is inserted, so replace works in place. The
// buffer and its capacity stay for reuse, whereas clear() frees them.
simple_string& simple_string::erase(size_type pos, size_type n)
{
    return replace(pos, n, "", 0);
}

simple_string& simple_string::insert(size_type pos, const simple_string& str)
{
    return replace(pos, 0, str);
}

simple_string& simple_string::insert(size_type pos, const char* text)
{
    return replace(pos, 0, text);
}

simple_string& simple_string::insert(size_type pos, size_type count, char ch)
{
    return replace(pos, 0, simple_string(count, ch));
}

simple_string::size_type simple_string::copy(char* dest, size_type n, size_type pos) const
{
    ORMUND_ASSERT(pos <= length(), "sstring");
    size_type rest = m_length - pos;
    if (n > rest) {
        n = rest;
    }
    copyBytes(dest, m_data + pos, n);
    return n;
}

void simple_string::clear()
{
    delete[] m_data;
    m_data = nullptr;
    m_length = m_capacity = 0;
}

/*
 *  simple_string: comparison and search
 */

int simple_string::compare(const simple_string& str) const
{
    return compareBytes(m_data, m_length, str.m_data, str.m_length);
}

int simple_string::compare(size_type pos, size_type n, const simple_string& str) const
{
    return compare(pos, n, str.m_data, str.m_length);
}

// A null text compares like an empty one: the common length is 0, so the pointer is not read.
int simple_string::compare(const char* text) const
{
    return compareBytes(m_data, m_length, text, textLength(text));
}

// Only the part of this string is cut to fit; len must be right for data. On "hello", compare(1,
// 3, "ell", 3) is 0.
int simple_string::compare(size_type pos, size_type n, const char* data, size_type len) const
{
    ORMUND_ASSERT(pos <= length(), "sstring");
    size_type rest = m_length - pos;
    if (n > rest) {
        n = rest;
    }
    return compareBytes(c_str() + pos, n, data, len);
}

simple_string::size_type simple_string::find(const simple_string& needle, size_type from) const
{
    return substring(c_str(), m_length).find(substring(needle.c_str(), needle.m_length), from);
}

simple_string::size_type simple_string::find(const char* needle, size_type from) const
{
    return substring(c_str(), m_length).find(substring(needle), from);
}

// A from at or past the end gives npos, since the loop does not run.
simple_string::size_type simple_string::find(char ch, size_type from) const
{
    for (size_type i = from; i < m_length; ++i) {
        if (m_data[i] == ch) {
            return i;
        }
    }
    return npos;
}

simple_string::size_type simple_string::rfind(char ch, size_type from) const
{
    if (m_length == 0) {
        return npos;
    }
    // from is the highest offset looked at, cut to the last character. In "a/b/c" the search for
    // '/' finds 3 by default and 1 with from 2.
    size_type i = from < m_length ? from : m_length - 1;
    while (true) {
        if (m_data[i] == ch) {
            return i;
        }
        // The offset is unsigned, so the stop at 0 has to come before the decrement; it would wrap
        // otherwise.
        if (i == 0) {
            return npos;
        }
        --i;
    }
}

namespace {

uint32_t findFirstOf(const char* data, uint32_t length, const char* set, uint32_t setLen, uint32_t from)
{
    if (setLen == 0) {
        return npos;
    }
    for (uint32_t i = from; i < length; ++i) {
        if (inSet(data[i], set, setLen)) {
            return i;
        }
    }
    return npos;
}

// Searches backwards for a character whose membership in the set equals member: true serves
// find_last_of, false find_last_not_of. For "abc  " and the set " ", false gives 2.
uint32_t findLast(const char* data, uint32_t length, const char* set, uint32_t setLen, uint32_t from,
                  bool member)
{
    // An empty set gives npos in both modes, so find_last_not_of with an empty set finds nothing.
    // The test for an empty text also protects length - 1 from wrapping.
    if (setLen == 0 || length == 0) {
        return npos;
    }
    uint32_t i = from < length - 1 ? from : length - 1;
    while (true) {
        if (inSet(data[i], set, setLen) == member) {
            return i;
        }
        if (i == 0) {
            return npos;
        }
        --i;
    }
}

}  // namespace

simple_string::size_type simple_string::find_first_of(const simple_string& set, size_type from) const
{
    return findFirstOf(m_data, m_length, set.c_str(), set.m_length, from);
}

simple_string::size_type simple_string::find_first_of(const char* set, size_type from) const
{
    return findFirstOf(m_data, m_length, set ? set : "", textLength(set), from);
}

simple_string::size_type simple_string::find_last_of(const simple_string& set, size_type from) const
{
    return findLast(m_data, m_length, set.c_str(), set.m_length, from, true);
}

simple_string::size_type simple_string::find_last_of(const char* set, size_type from) const
{
    return findLast(m_data, m_length, set ? set : "", textLength(set), from, true);
}

simple_string::size_type simple_string::find_last_not_of(const simple_string& set, size_type from) const
{
    return findLast(m_data, m_length, set.c_str(), set.m_length, from, false);
}

simple_string::size_type simple_string::find_last_not_of(const char* set, size_type from) const
{
    return findLast(m_data, m_length, set ? set : "", textLength(set), from, false);
}

/*
 *  Streams
 */

std::ostream& operator<<(std::ostream& os, const simple_string& str)
{
    // Unformatted output: zero bytes inside the text are written too, and a field width set on the
    // stream has no effect.
    return os.write(str.c_str(), str.length());
}

std::istream& getline(std::istream& is, simple_string& str, char delim)
{
    // Longest line; one more byte sets the stream's fail state.
    constexpr uint32_t MAX_LINE = 0x7FFFFFFE;

    // A stream with only its end-of-file bit set gets past this test. The read below then finds
    // nothing, empties str and sets the fail bit, which ends a reading loop.
    if (is.fail()) {
        return is;
    }
    // Keeps the buffer, so a loop that reads into the same string does not allocate anew for each
    // line.
    str.erase();
    std::streambuf* sb = is.rdbuf();
    if (sb == nullptr) {
        is.setstate(std::ios_base::badbit);
        return is;
    }
    // The state is collected and set once after the loop. setstate may throw if the stream has
    // exceptions enabled, and by then str holds the full line.
    std::ios_base::iostate state = std::ios_base::goodbit;
    bool extracted = false;
    while (true) {
        // Looks at the character without taking it. It is consumed only once it is stored or known
        // to be the delimiter, so one that exceeds the longest line stays in the stream. The end
        // test uses the int value, so a byte 0xFF is not mistaken for the end.
        int c = sb->sgetc();
        if (c == std::char_traits<char>::eof()) {
            // A last line without a line end is delivered like any other; only a read that
            // finds nothing at all fails.
            state |= std::ios_base::eofbit;
            if (!extracted) {
                state |= std::ios_base::failbit;
            }
            break;
        }
        // Leaves the state good even if nothing was stored, so a blank line succeeds: "a\n\nb"
        // gives "a", "" and "b".
        if (std::char_traits<char>::to_char_type(c) == delim) {
            sb->sbumpc();
            break;
        }
        if (str.length() >= MAX_LINE) {
            state |= std::ios_base::failbit;
            break;
        }
        str.append(1, std::char_traits<char>::to_char_type(c));
        sb->sbumpc();
        extracted = true;
    }
    if (state != std::ios_base::goodbit) {
        is.setstate(state);
    }
    return is;
}

/*
 *  Free helpers
 */

int compareNoCase(const char* a, const char* b)
{
    return compareNoCaseBytes(a ? a : "", textLength(a), b ? b : "", textLength(b));
}

int compareNoCase(const simple_string& a, const simple_string& b)
{
    return compareNoCaseBytes(a.c_str(), a.length(), b.c_str(), b.length());
}

int compareNoCase(const simple_string& a, const char* b)
{
    return compareNoCaseBytes(a.c_str(), a.length(), b ? b : "", textLength(b));
}

// The substring overload narrows a view of str's buffer without copying; the constructor then
// copies what remains while str is still alive.
simple_string trim(const simple_string& str)
{
    return simple_string(trim(substring(str.c_str(), str.length())));
}

simple_string trimLeft(const simple_string& str)
{
    return simple_string(trimLeft(substring(str.c_str(), str.length())));
}

simple_string trimRight(const simple_string& str)
{
    return simple_string(trimRight(substring(str.c_str(), str.length())));
}

// Changes only A to Z, whatever the locale. Bytes outside ASCII pass through, so multi-byte text
// keeps its encoding and length.
simple_string toLower(const simple_string& str)
{
    simple_string result(str);
    for (uint32_t i = 0; i < result.length(); ++i) {
        result[i] = lowerAscii(result[i]);
    }
    return result;
}

simple_string toUpper(const simple_string& str)
{
    simple_string result(str);
    for (uint32_t i = 0; i < result.length(); ++i) {
        result[i] = upperAscii(result[i]);
    }
    return result;
}

simple_string itoa(int value)
{
    // The longest 32-bit value, "-2147483648", needs 12 bytes with its terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%d", value);
    return simple_string(buffer);
}

simple_string numToString(int value)
{
    return itoa(value);
}

// With prefix ">" the text "a\nb\n" becomes "a\n>b\n>": a newline at the very end is followed by a
// prefix too. start then equals the text length, which append accepts as an empty part.
simple_string indentLines(const simple_string& prefix, const simple_string& text)
{
    simple_string result;
    uint32_t start = 0;
    while (true) {
        uint32_t nl = text.find('\n', start);
        if (nl == npos) {
            result.append(text, start);
            return result;
        }
        result.append(text, start, nl + 1 - start);
        result.append(prefix);
        start = nl + 1;
    }
}

simple_string strFirst(const simple_string& text, const simple_string& separator)
{
    uint32_t pos = text.find(separator);
    return pos == npos ? text : simple_string(text, 0, pos);
}

bool strRemove(simple_string& text, const simple_string& separator)
{
    uint32_t pos = text.find(separator);
    if (pos == npos) {
        return false;
    }
    // The separator goes as well: "key=val" with "=" is found at 3, four bytes are erased and
    // "val" remains.
    text.erase(0, pos + separator.length());
    return true;
}

bool strSplit(const simple_string& text, const simple_string& separator, simple_string& left,
              simple_string& right)
{
    uint32_t pos = text.find(separator);
    if (pos == npos) {
        return false;
    }
    // Build both parts before storing: an output may be the input itself.
    simple_string before(text, 0, pos);
    // Further separators stay in the right part: "a::b::c" at "::" gives "a" and "b::c". A
    // separator at the very end gives an empty right part.
    simple_string after(text, pos + separator.length());
    left = std::move(before);
    right = std::move(after);
    return true;
}

bool parseLong(const simple_string& text, long& value, uint32_t& errorPos)
{
    // The values are 32-bit quantities, whatever the width of long.
    constexpr int64_t MAX_VALUE = 2147483647;

    const char* p = text.c_str();
    const uint32_t n = text.length();
    uint32_t i = 0;
    while (i < n && isTrimSpace(p[i])) {
        ++i;
    }
    bool negative = false;
    if (i < n && (p[i] == '+' || p[i] == '-')) {
        negative = p[i] == '-';
        ++i;
    }
    if (i >= n || p[i] < '0' || p[i] > '9') {
        // No digits: the text ends or offends where the number should start.
        errorPos = n == 0 ? 0 : i;
        return false;
    }
    int64_t magnitude = 0;
    bool overflow = false;
    while (i < n && p[i] >= '0' && p[i] <= '9') {
        // Once out of range the value is no longer updated, so a long run of digits can't overflow
        // the 64-bit total. The digits are still skipped.
        if (!overflow) {
            magnitude = magnitude * 10 + (p[i] - '0');
            overflow = magnitude > MAX_VALUE + 1;
        }
        ++i;
    }
    // The negative range reaches one further: "-2147483648" passes and "2147483648" fails. This
    // comes before the check of what follows, so "99999999999x" reports position 0 and not the
    // 'x'.
    if (overflow || magnitude > MAX_VALUE + (negative ? 1 : 0)) {
        errorPos = 0;
        return false;
    }
    while (i < n && isTrimSpace(p[i])) {
        ++i;
    }
    // Something other than white space follows the number: "12 x" reports position 3.
    if (i < n) {
        errorPos = i;
        return false;
    }
    value = long(negative ? -magnitude : magnitude);
    errorPos = 0;
    return true;
}

bool parseInt(const simple_string& text, int& value)
{
    uint32_t errorPos;
    return parseInt(text, value, errorPos);
}

bool parseInt(const simple_string& text, int& value, uint32_t& errorPos)
{
    long result;
    if (!parseLong(text, result, errorPos)) {
        return false;
    }
    // The conversion loses nothing, because parseLong accepts only values in the 32-bit range.
    value = int(result);
    return true;
}

// A null on either side counts as empty, and an empty keyword matches only an empty text.
bool stringMatch(const char* keyword, const char* text)
{
    return stringMatchBytes(keyword ? keyword : "", text ? text : "", textLength(text));
}

bool stringMatch(const char* keyword, const simple_string& text)
{
    return stringMatchBytes(keyword ? keyword : "", text.c_str(), text.length());
}

simple_string errnoMessage(const simple_string& text)
{
    // Read errno before anything here can change it.
    int error = errno;
    // The pieces are joined into the returned string within this statement, so strerror's message
    // is copied before a later call can overwrite it.
    return text + ": " + std::strerror(error);
}
