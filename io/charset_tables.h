// The generated data behind the character sets (io/charset_tables.cpp); used by io/charset.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "io/charset.h"

// The known sets, in their fixed order.
extern const Charset charset_list[];
extern const size_t charset_list_size;

// A two-character mnemonic of RFC 1345 for a non-ASCII character.
struct CharsetMnemonic {
    uint16_t m_unicode;
    char m_text[2];
};

// Ordered by Unicode value.
extern const CharsetMnemonic charset_mnemonics[];
extern const size_t charset_mnemonics_size;
