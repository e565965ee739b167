// Friendly codes: their records and lists, the numeric-code rules and random codes.
#pragma once

#include <cstdint>
#include <vector>

#include "ormund/sstring.h"

// One friendly code with its description and flag bits.
class GFCode {
   public:
    // Flag bits.
    static constexpr uint8_t fc_Ship = 0x01;         // usable on ships
    static constexpr uint8_t fc_Planet = 0x02;       // usable on planets
    static constexpr uint8_t fc_CapitalShip = 0x08;  // only on armed ships
    static constexpr uint8_t fc_Unspecial = 0x40;    // does not count as special

    GFCode(const simple_string& code, const simple_string& description, uint8_t flags);

    const simple_string& getCode() const { return m_code; }
    const simple_string& getDescription() const { return m_description; }
    uint8_t getFlags() const { return m_flags; }

   private:
    simple_string m_code;
    simple_string m_description;
    uint8_t m_flags;
};

// An ordered list of friendly codes.
class GFCodeList {
   public:
    GFCodeList();

    void add(const GFCode& code);
    void clear();

    uint32_t size() const { return static_cast<uint32_t>(m_codes.size()); }
    const GFCode& operator[](uint32_t index) const;

    // The index of the first entry whose code equals the text exactly; size() when none does.
    uint32_t find(const simple_string& code) const;

    // Sorts the entries in friendly code order (compareFriendlyCodes), keeping equal ones in
    // their order.
    void sort();

   private:
    std::vector<GFCode> m_codes;
};

// The process-wide list of friendly codes; nothing fills it in this program.
extern GFCodeList fcode_list;

// The process-wide extra codes, separated by white space; empty in this program.
extern simple_string extra_fcodes;

// True when an entry of fcode_list has the code (ignoring case when asked) and is special.
bool isSpecialFriendlyCode(const simple_string& code, bool ignoreCase);

// True when one of the words of extra_fcodes equals the code.
bool isExtraFriendlyCode(const simple_string& code);

// True for exactly three digits.
bool isNumericFriendlyCode(const simple_string& code);

// The number of a numeric code, else 1000.
int getFriendlyCodeValue(const simple_string& code);

// True for a code that a random choice may give: three pairwise different characters, not
// beginning with "mf" or with 'x' or 'X', neither special nor extra nor numeric.
bool isAcceptableRandomCode(const simple_string& code);

// A random acceptable code of the characters '!' to 'z' (up to 200 tries of the process-wide
// generator; after that the last try unchanged).
simple_string generateFriendlyCode();

// Friendly code order: codes beginning with a letter or digit first, then ignoring case, then
// exactly. Negative, 0 or positive.
int compareFriendlyCodes(const simple_string& a, const simple_string& b);
