// Friendly codes: their records and lists, the numeric-code rules and random codes.
#include "game/fcode.h"

#include <algorithm>

#include "ormund/assert.h"
#include "util/random.h"

namespace {

// Keeps the process-wide code lists, classifies friendly codes and draws random ones.
// generateFriendlyCode fills in three characters and asks isAcceptableRandomCode, which combines
// the special, extra and numeric checks; the first two read fcode_list and extra_fcodes as they
// are at that moment. Sorting a list uses compareFriendlyCodes. The constant bounds the drawing
// loop, which could otherwise run forever if the lists refused every code.
const int MAX_RANDOM_TRIES = 200;

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// ASCII only, so that the order does not depend on a locale.
bool isLetterOrDigit(char ch)
{
    return isDigit(ch) || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

bool isSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

}  // namespace

GFCodeList fcode_list;
simple_string extra_fcodes;

GFCode::GFCode(const simple_string& code, const simple_string& description, uint8_t flags)
    : m_code(code), m_description(description), m_flags(flags)
{
}

GFCodeList::GFCodeList() {}

void GFCodeList::add(const GFCode& code)
{
    m_codes.push_back(code);
}

void GFCodeList::clear()
{
    m_codes.clear();
}

const GFCode& GFCodeList::operator[](uint32_t index) const
{
    ORMUND_ASSERT(index < m_codes.size(), "game/fcode");
    return m_codes[index];
}

uint32_t GFCodeList::find(const simple_string& code) const
{
    for (uint32_t i = 0; i < m_codes.size(); ++i) {
        if (m_codes[i].getCode() == code) {
            return i;
        }
    }
    return size();
}

void GFCodeList::sort()
{
    // A stable sort keeps entries with identical codes in the order they were added, so find still
    // returns the same one of them.
    std::stable_sort(m_codes.begin(), m_codes.end(), [](const GFCode& a, const GFCode& b) {
        return compareFriendlyCodes(a.getCode(), b.getCode()) < 0;
    });
}

bool isSpecialFriendlyCode(const simple_string& code, bool ignoreCase)
{
    for (uint32_t i = 0; i < fcode_list.size(); ++i) {
        const GFCode& fc = fcode_list[i];
        bool same = ignoreCase ? compareNoCase(fc.getCode(), code) == 0 : fc.getCode() == code;
        // An entry flagged fc_Unspecial does not end the search: a later entry with the same code
        // but without the flag still makes it special.
        if (same && (fc.getFlags() & GFCode::fc_Unspecial) == 0) {
            return true;
        }
    }
    return false;
}

bool isExtraFriendlyCode(const simple_string& code)
{
    const uint32_t n = extra_fcodes.length();
    uint32_t i = 0;
    while (i < n) {
        while (i < n && isSpace(extra_fcodes[i])) {
            ++i;
        }
        uint32_t start = i;
        while (i < n && !isSpace(extra_fcodes[i])) {
            ++i;
        }
        // White space at the end of the list leaves an empty last word; the check on start keeps
        // it from matching an empty code.
        if (i > start && extra_fcodes.compare(start, i - start, code) == 0) {
            return true;
        }
    }
    return false;
}

bool isNumericFriendlyCode(const simple_string& code)
{
    // The length is tested first, so the three index accesses stay within the text.
    return code.length() == 3 && isDigit(code[0]) && isDigit(code[1]) && isDigit(code[2]);
}

int getFriendlyCodeValue(const simple_string& code)
{
    if (!isNumericFriendlyCode(code)) {
        // Three digits give at most 999, so 1000 cannot collide with a real value.
        return 1000;
    }
    return (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
}

bool isAcceptableRandomCode(const simple_string& code)
{
    // Only a lower-case "mf" is refused, but special codes are refused in any case. "aba" fails
    // because its first and third characters are equal.
    return code.length() == 3 && !(code[0] == 'm' && code[1] == 'f') && code[0] != 'X' && code[0] != 'x' &&
           code[0] != code[1] && code[0] != code[2] && code[1] != code[2] &&
           !isSpecialFriendlyCode(code, true) && !isExtraFriendlyCode(code) && !isNumericFriendlyCode(code);
}

simple_string generateFriendlyCode()
{
    simple_string code(3, ' ');
    for (int attempt = 0; attempt < MAX_RANDOM_TRIES; ++attempt) {
        for (uint32_t i = 0; i < 3; ++i) {
            // Offsets 0 to 89 give the characters 33 '!' to 122 'z'.
            code[i] = static_cast<char>(33 + randomNumber(90));
        }
        if (isAcceptableRandomCode(code)) {
            break;
        }
    }
    return code;
}

int compareFriendlyCodes(const simple_string& a, const simple_string& b)
{
    const bool aFirst = isLetterOrDigit(a[0]);
    const bool bFirst = isLetterOrDigit(b[0]);
    // The first character decides before any text comparison, so "zzz" sorts before "#aa".
    if (aFirst != bFirst) {
        return aFirst ? -1 : 1;
    }
    if (int cmp = compareNoCase(a, b)) {
        return cmp;
    }
    // Codes that differ only in case get a fixed order here, so the result is 0 only for identical
    // codes.
    return a.compare(b);
}
