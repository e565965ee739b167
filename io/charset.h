// The 8-bit character sets of game files and display, and the recode tables between them.
#pragma once

#include <cstddef>
#include <cstdint>

// One named 8-bit character set: bytes 0x00 to 0x7F are ASCII, bytes 0x80 to 0xFF have the
// Unicode values of the set's table (0 for a byte the set leaves undefined).
class Charset {
   public:
    constexpr Charset(const char* name, const uint16_t* values) : m_name(name), m_values(values) {}

    const char* getName() const { return m_name; }

    // The Unicode value of the byte; 0 for an undefined byte.
    uint16_t getUnicode(uint8_t byte) const { return byte < 0x80 ? byte : m_values[byte - 0x80]; }

   private:
    const char* m_name;
    const uint16_t* m_values;  // 128 entries, for 0x80 to 0xFF
};

// The set of that name (ignoring case), or null.
const Charset* findCharset(const char* name);

// Makes the sets current and rebuilds both recode tables. A null set, or the same set twice,
// makes both tables the identity.
void setCharsets(const Charset* display, const Charset* game);

// The current sets; null until setCharsets names them.
const Charset* getDisplayCharset();
const Charset* getGameCharset();

// The 256-byte recode tables: game -> display for everything read from game files, display ->
// game for everything written. The identity until setCharsets changes them.
const unsigned char* getGameToDisplayTable();
const unsigned char* getDisplayToGameTable();

// Fills the 256-byte table that carries bytes of one set to the other. A character the target
// set lacks becomes its base letter where its mnemonic names one, else '?'; an undefined byte
// becomes 0.
void buildRecodeTable(unsigned char* table, const Charset* from, const Charset* to);

// Replaces every byte b of the buffer by table[b].
void recodeBuffer(const unsigned char* table, void* bytes, size_t length);

// The byte of the set for a Unicode value, 0 when the set has none. Values up to 127 are
// themselves; without a set, values up to 255 are themselves.
unsigned char unicodeToByte(const Charset* set, uint32_t unicode);
