// The character sets, the current display and game sets and the recode tables between them.
#include "io/charset.h"

#include <algorithm>

#include "io/charset_tables.h"

namespace {

// Converts text between two 8-bit character sets through a pair of 256-byte tables kept in one
// shared state object. setCharsets stores the two set pointers and refills both tables in place;
// recodeBuffer then needs one lookup per byte in whichever table its caller passes. The table
// getters return pointers into the shared state, so a pointer obtained earlier sees the new
// contents after the next setCharsets.
struct CharsetState {
    const Charset* m_display = nullptr;
    const Charset* m_game = nullptr;
    unsigned char m_gameToDisplay[256];
    unsigned char m_displayToGame[256];

    CharsetState()
    {
        // This runs while state() is still constructing its static, so buildRecodeTable must not
        // call state() itself.
        buildRecodeTable(m_gameToDisplay, nullptr, nullptr);
        buildRecodeTable(m_displayToGame, nullptr, nullptr);
    }
};

// Built on first use: readers may recode texts while other modules are still being initialised.
CharsetState& state()
{
    static CharsetState instance;
    return instance;
}

char upperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

bool equalNoCase(const char* a, const char* b)
{
    // Stops at the first difference or at the end of a. A shorter b stops it too, because its
    // terminator differs from a's character, so neither string is read past its end.
    while (*a != 0 && upperAscii(*a) == upperAscii(*b)) {
        ++a;
        ++b;
    }
    return upperAscii(*a) == upperAscii(*b);
}

bool isAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The byte for a character the target set lacks: the base letter its mnemonic names, else '?'.
unsigned char approximate(uint16_t unicode)
{
    const CharsetMnemonic* end = charset_mnemonics + charset_mnemonics_size;
    // The binary search relies on the rows being sorted by Unicode value. It gives the first row
    // not below the value, which may be the end or a different character, hence both checks below.
    const CharsetMnemonic* row = std::lower_bound(
        charset_mnemonics, end, unicode,
        [](const CharsetMnemonic& entry, uint16_t value) { return entry.m_unicode < value; });
    // The second character must not be a letter: e' gives 'e', while a two-letter mnemonic such as
    // ss gives '?'.
    if (row != end && row->m_unicode == unicode && isAsciiLetter(row->m_text[0]) &&
        !isAsciiLetter(row->m_text[1])) {
        return static_cast<unsigned char>(row->m_text[0]);
    }
    return '?';
}

}  // namespace

const Charset* findCharset(const char* name)
{
    if (name == nullptr) {
        return nullptr;
    }
    for (size_t i = 0; i < charset_list_size; ++i) {
        if (equalNoCase(charset_list[i].getName(), name)) {
            return &charset_list[i];
        }
    }
    return nullptr;
}

void setCharsets(const Charset* display, const Charset* game)
{
    CharsetState& s = state();
    s.m_display = display;
    s.m_game = game;
    buildRecodeTable(s.m_gameToDisplay, game, display);
    buildRecodeTable(s.m_displayToGame, display, game);
}

const Charset* getDisplayCharset()
{
    return state().m_display;
}

const Charset* getGameCharset()
{
    return state().m_game;
}

const unsigned char* getGameToDisplayTable()
{
    return state().m_gameToDisplay;
}

const unsigned char* getDisplayToGameTable()
{
    return state().m_displayToGame;
}

void buildRecodeTable(unsigned char* table, const Charset* from, const Charset* to)
{
    // Compares pointers, not contents. The identity keeps undefined bytes as they are, whereas the
    // search below turns them into 0.
    if (from == nullptr || to == nullptr || from == to) {
        for (int b = 0; b < 256; ++b) {
            table[b] = static_cast<unsigned char>(b);
        }
        return;
    }
    for (int b = 0; b < 0x80; ++b) {
        table[b] = static_cast<unsigned char>(b);
    }
    for (int b = 0x80; b < 0x100; ++b) {
        uint16_t unicode = from->getUnicode(static_cast<uint8_t>(b));
        if (unicode < 0x80) {
            // Undefined bytes (0) and the few that hold ASCII characters.
            table[b] = static_cast<unsigned char>(unicode);
            continue;
        }
        // 0 can mean "not found" because the search only yields bytes from 0x80 up. If the target
        // holds a character twice, the lowest byte wins.
        unsigned char result = 0;
        for (int j = 0x80; j < 0x100; ++j) {
            if (to->getUnicode(static_cast<uint8_t>(j)) == unicode) {
                result = static_cast<unsigned char>(j);
                break;
            }
        }
        // Approximation loses information: a character reduced to 'e' stays 'e' when recoded back.
        table[b] = result != 0 ? result : approximate(unicode);
    }
}

void recodeBuffer(const unsigned char* table, void* bytes, size_t length)
{
    unsigned char* p = static_cast<unsigned char*>(bytes);
    for (size_t i = 0; i < length; ++i) {
        // The bytes are read as unsigned, so the index stays within 0 to 255. The change is in
        // place, so a second call recodes the result again.
        p[i] = table[p[i]];
    }
}

unsigned char unicodeToByte(const Charset* set, uint32_t unicode)
{
    if (unicode < 0x80) {
        return static_cast<unsigned char>(unicode);
    }
    if (set == nullptr) {
        return unicode < 0x100 ? static_cast<unsigned char>(unicode) : 0;
    }
    // Undefined bytes, stored as 0, cannot match here because values below 0x80 have already
    // returned.
    for (int j = 0x80; j < 0x100; ++j) {
        if (set->getUnicode(static_cast<uint8_t>(j)) == unicode) {
            return static_cast<unsigned char>(j);
        }
    }
    return 0;
}
