// Tests of the character sets and the recode tables between them.
#include "io/charset.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// Spelled exactly as getName returns them, since the lookup test compares the strings. A new set
// belongs here to be covered by the loops over all names.
const char* const allNames[] = {"cp1250", "cp1251", "cp1252", "cp437",  "cp850", "cp852",
                                "cp866",  "koi8-r", "latin1", "latin2", "zvn1"};

// Looks a set up for tests that need a reference. Use it only with names findCharset knows,
// because the result is dereferenced; names that should be missing are tested with findCharset
// directly.
const Charset& set(const char* name)
{
    const Charset* cs = findCharset(name);
    EXPECT_NE(cs, nullptr) << name;
    return *cs;
}

// The recode tables are process-wide: every test starts and ends with the identity.
class CharsetTest : public testing::Test {
   protected:
    void SetUp() override { setCharsets(nullptr, nullptr); }
    // Runs even when an ASSERT has ended the test body early, so tables set by a failed test do
    // not reach the next one.
    void TearDown() override { setCharsets(nullptr, nullptr); }
};

TEST_F(CharsetTest, FindsSetsByNameIgnoringCase)
{
    for (const char* name : allNames) {
        const Charset* cs = findCharset(name);
        // ASSERT rather than EXPECT, because the next line uses the pointer.
        ASSERT_NE(cs, nullptr) << name;
        EXPECT_STREQ(cs->getName(), name);
    }
    // Pointers are compared, so both spellings must lead to the same object and not merely to an
    // equal one.
    EXPECT_EQ(findCharset("CP437"), findCharset("cp437"));
    EXPECT_EQ(findCharset("Koi8-R"), findCharset("koi8-r"));
    EXPECT_EQ(findCharset("utf-8"), nullptr);
    // A shortened or lengthened name must not match: neither "cp43" nor "cp4370" may find cp437.
    EXPECT_EQ(findCharset("cp43"), nullptr);
    EXPECT_EQ(findCharset("cp4370"), nullptr);
    EXPECT_EQ(findCharset(""), nullptr);
    EXPECT_EQ(findCharset(nullptr), nullptr);
}

TEST_F(CharsetTest, KnownBytesHaveTheirUnicodeValues)
{
    struct Case {
        const char* set;
        int byte;
        unsigned unicode;
    };
    const Case cases[] = {
        {"cp437", 0xE1, 0x00DF},  {"cp437", 0x84, 0x00E4},  {"cp437", 0xE0, 0x03B1},
        {"cp437", 0xB3, 0x2502},  {"cp437", 0xCD, 0x2501},  {"cp437", 0xBA, 0x2503},
        {"cp437", 0xC9, 0x250F},  {"cp437", 0xE6, 0x03BC},  {"cp437", 0x9E, 0x20A7},
        {"cp437", 0xFF, 0x00A0},  {"cp1252", 0x80, 0x20AC}, {"cp1252", 0x88, 0x005E},
        {"cp1252", 0x98, 0x007E}, {"cp1252", 0x95, 0x2219}, {"cp1252", 0xB5, 0x03BC},
        {"cp1252", 0x9F, 0x0178}, {"cp1252", 0x81, 0},      {"cp1252", 0x9D, 0},
        {"cp1250", 0x8A, 0x0160}, {"cp1250", 0xA3, 0x0141}, {"cp1250", 0x83, 0},
        {"cp1250", 0x95, 0x2219}, {"cp1251", 0xC0, 0x0410}, {"cp1251", 0xC7, 0x0417},
        {"cp1251", 0xF9, 0x0449}, {"cp1251", 0x88, 0x20AC}, {"cp1251", 0x98, 0},
        {"cp850", 0x9B, 0x00F8},  {"cp850", 0xD5, 0x0131},  {"cp850", 0xE6, 0x03BC},
        {"cp850", 0xCD, 0x2501},  {"cp852", 0xA5, 0x0105},  {"cp852", 0x9D, 0x0141},
        {"cp866", 0x80, 0x0410},  {"cp866", 0xF0, 0x0401},  {"cp866", 0xFC, 0x2116},
        {"cp866", 0xCD, 0x2501},  {"koi8-r", 0xC1, 0x0430}, {"koi8-r", 0xE1, 0x0410},
        {"koi8-r", 0xA3, 0x0451}, {"koi8-r", 0x80, 0x2500}, {"koi8-r", 0xA0, 0x2501},
        {"latin1", 0xE9, 0x00E9}, {"latin1", 0xB5, 0x03BC}, {"latin1", 0x80, 0x0080},
        {"latin2", 0xB1, 0x0105}, {"latin2", 0xA3, 0x0141}, {"latin2", 0xFF, 0x02D9},
        {"latin2", 0x9F, 0x009F}, {"zvn1", 0x9E, 0x2258},   {"zvn1", 0x9F, 0x00D7},
        {"zvn1", 0xA9, 0x00AE},   {"zvn1", 0xAA, 0x2122},   {"zvn1", 0xDD, 0x25C0},
        {"zvn1", 0xDE, 0x25B6},   {"zvn1", 0xE1, 0x00DF},   {"zvn1", 0xE6, 0x03BC},
        {"zvn1", 0xCD, 0x2501},   {"zvn1", 0xA8, 0x00BF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(set(c.set).getUnicode(static_cast<uint8_t>(c.byte)), c.unicode)
            << c.set << " byte 0x" << std::hex << c.byte;
    }
    // The lower half is the same in each set, control characters included, and is checked here
    // because the comparison with iconv starts at 0x80.
    for (const char* name : allNames) {
        for (int b = 0; b < 0x80; ++b) {
            ASSERT_EQ(set(name).getUnicode(static_cast<uint8_t>(b)), b) << name;
        }
    }
}

// The system's iconv, with the deliberate differences applied, as an independent source for
// every byte of the published sets.
unsigned publishedValue(const char* iconvName, int byte)
{
    // The byte order is named in the encoding so that the output is just the character, with no
    // byte order mark in front.
    iconv_t cd = iconv_open("UTF-32LE", iconvName);
    EXPECT_NE(cd, (iconv_t)-1) << iconvName;
    if (cd == (iconv_t)-1) {
        // No character has this value, so a set unknown to iconv fails the comparison instead of
        // passing as an undefined byte, which is 0.
        return 0xFFFFFFFF;
    }
    char in = static_cast<char>(byte);
    unsigned char out[8] = {};
    char* inp = &in;
    char* outp = reinterpret_cast<char*>(out);
    size_t inLeft = 1, outLeft = sizeof(out);
    size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    // One character takes 4 of the 8 output bytes, so 4 must be left. An undefined byte makes
    // iconv fail and yields 0, the value getUnicode also has for it.
    if (r == (size_t)-1 || outLeft != 4) {
        return 0;
    }
    // Lowest byte first: 0xAC 0x20 0 0 becomes 0x20AC. The top byte is made unsigned before the
    // shift so that it cannot run into the sign bit of an int.
    return out[0] | (out[1] << 8) | (out[2] << 16) | (unsigned(out[3]) << 24);
}

TEST_F(CharsetTest, EverySetMatchesItsPublishedTableWithTheDisplaySubstitutions)
{
    // The flags tell which differences from the published table to expect: substitutes covers the
    // bullet and the micro sign, and boxes adds the double lines. The second has an effect only
    // together with the first.
    struct Published {
        const char* set;
        const char* iconvName;
        bool substitutes;
        bool boxes;
    };
    const Published sets[] = {
        {"cp1250", "CP1250", true, false},     {"cp1251", "CP1251", true, false},
        {"cp1252", "CP1252", true, false},     {"cp437", "IBM437", true, true},
        {"cp850", "IBM850", true, true},       {"cp852", "IBM852", true, true},
        {"cp866", "IBM866", true, true},       {"koi8-r", "KOI8-R", true, true},
        {"latin1", "ISO-8859-1", true, false}, {"latin2", "ISO-8859-2", false, false},
    };
    // Heavy-line counterparts of U+2550 to U+256C.
    const unsigned heavy[29] = {0x2501, 0x2503, 0x250D, 0x250E, 0x250F, 0x2511, 0x2512, 0x2513,
                                0x2515, 0x2516, 0x2517, 0x2519, 0x251A, 0x251B, 0x251D, 0x2520,
                                0x2523, 0x2525, 0x2528, 0x252B, 0x252F, 0x2530, 0x2533, 0x2537,
                                0x2538, 0x253B, 0x253F, 0x2542, 0x254B};
    for (const Published& p : sets) {
        for (int b = 0x80; b < 0x100; ++b) {
            unsigned expected = publishedValue(p.iconvName, b);
            if (p.substitutes) {
                if (expected == 0x2022) {
                    expected = 0x2219;
                }
                if (expected == 0x00B5) {
                    expected = 0x03BC;
                }
                // The range has 0x256C - 0x2550 + 1 = 29 characters, the size of heavy. The double
                // corner U+2554, for example, takes heavy[4], which is 0x250F.
                if (p.boxes && expected >= 0x2550 && expected <= 0x256C) {
                    expected = heavy[expected - 0x2550];
                }
            }
            // Only cp1252 shows its circumflex and small tilde as the ASCII characters. The set
            // has to be tested as well as the byte, since 0x88 in cp1251 is the euro sign.
            if (std::strcmp(p.set, "cp1252") == 0 && (b == 0x88 || b == 0x98)) {
                expected = b == 0x88 ? 0x5E : 0x7E;
            }
            EXPECT_EQ(set(p.set).getUnicode(static_cast<uint8_t>(b)), expected)
                << p.set << " byte 0x" << std::hex << b;
        }
    }
    // zvn1 is cp437 but for its six symbols.
    const std::set<int> symbols = {0x9E, 0x9F, 0xA9, 0xAA, 0xDD, 0xDE};
    // There is no iconv name for zvn1 in the list above, so it is checked by way of cp437, which
    // the loop before has compared with IBM437.
    for (int b = 0x80; b < 0x100; ++b) {
        if (symbols.count(b) == 0) {
            EXPECT_EQ(set("zvn1").getUnicode(uint8_t(b)), set("cp437").getUnicode(uint8_t(b))) << b;
        }
    }
}

TEST_F(CharsetTest, RecodeTablesCarryApproximateAndReplaceCharacters)
{
    struct Case {
        const char* from;
        const char* to;
        int byte;
        int expected;
    };
    // A character the target set has gets its byte there. Otherwise the mnemonic decides: its
    // first character is taken if a sign or digit follows, as in "a*" or "S2", while two letters,
    // as in "vv" or "Pt", give '?'. A byte undefined in the source set becomes 0.
    const Case cases[] = {
        {"cp437", "latin1", 0x84, 0xE4},  // a umlaut
        {"cp437", "latin1", 0xE1, 0xDF},  // sharp s
        {"cp437", "latin1", 0xB3, '?'},   // box drawing, mnemonic "vv"
        {"cp437", "latin1", 0xE0, 'a'},   // Greek alpha, "a*"
        {"cp437", "latin1", 0xE6, 0xB5},  // mu in both: the micro sign is shown as mu
        {"cp437", "latin1", 0x41, 0x41},  {"cp1251", "latin1", 0xC7, 'Z'},  // Cyrillic ZE, "Z="
        {"cp1251", "latin1", 0xF9, '?'},                                    // shcha, "sc"
        {"cp1250", "cp1252", 0x81, 0},                                      // undefined byte
        {"cp1250", "cp1252", 0x8A, 0x8A},                                   // S caron in both
        {"cp1250", "latin1", 0xA3, 'L'},                                    // L stroke, "L/"
        {"cp1252", "latin1", 0x80, '?'},                                    // euro: in no table of mnemonics
        {"cp1252", "latin1", 0x88, '^'},  {"cp1252", "latin1", 0x98, '~'},
        {"cp1252", "cp437", 0xE9, 0x82},  // e acute
        {"cp866", "koi8-r", 0x80, 0xE1},  // Cyrillic A
        {"cp866", "koi8-r", 0xCD, 0xA0},  // double (shown heavy) horizontal line in both
        {"zvn1", "cp437", 0x9E, '?'},     // U+2258 has no mnemonic
        {"cp437", "zvn1", 0x9E, '?'},     // U+20A7 is "Pt"
        {"zvn1", "latin1", 0x9F, 0xD7},   // multiplication sign
        {"latin1", "cp437", 0x8E, 'S'},   // C1 control SS2, "S2"
        {"latin1", "cp437", 0x80, '?'},   // C1 control PAD, "PA"
    };
    unsigned char table[256];
    for (const Case& c : cases) {
        // One array serves all cases, so each call has to fill the table anew.
        buildRecodeTable(table, &set(c.from), &set(c.to));
        EXPECT_EQ(table[c.byte], c.expected) << c.from << " -> " << c.to << " byte 0x" << std::hex << c.byte;
    }

    // Between zvn1 and cp437 everything but the six symbols stays, box drawing included.
    unsigned char back[256];
    // Both directions are built because a table from one set to the other says nothing about the
    // way back.
    buildRecodeTable(table, &set("zvn1"), &set("cp437"));
    buildRecodeTable(back, &set("cp437"), &set("zvn1"));
    for (int b = 0; b < 256; ++b) {
        // The six bytes stand for different characters in the two sets, so they cannot be expected
        // to stay.
        if (b != 0x9E && b != 0x9F && b != 0xA9 && b != 0xAA && b != 0xDD && b != 0xDE) {
            EXPECT_EQ(table[b], b) << b;
            EXPECT_EQ(back[b], b) << b;
        }
    }
}

TEST_F(CharsetTest, NullOrEqualSetsGiveTheIdentity)
{
    unsigned char table[256];
    // Equal sets are more than a shortcut: 0x98 is undefined in cp1251 and would become 0 by the
    // usual rule, but the identity has to keep it.
    const Charset* cases[][2] = {{nullptr, nullptr},
                                 {&set("cp437"), nullptr},
                                 {nullptr, &set("cp437")},
                                 {&set("cp1251"), &set("cp1251")}};
    for (auto& c : cases) {
        // The filler wipes out the identity left by the previous case; without it a call that
        // wrote nothing would pass.
        std::memset(table, 0x55, sizeof(table));
        buildRecodeTable(table, c[0], c[1]);
        for (int b = 0; b < 256; ++b) {
            ASSERT_EQ(table[b], b);
        }
    }
}

TEST_F(CharsetTest, SetCharsetsBuildsBothDirections)
{
    // SetUp has just reset the tables, so this checks the state that setCharsets(nullptr, nullptr)
    // leaves behind.
    for (int b = 0; b < 256; ++b) {
        ASSERT_EQ(getGameToDisplayTable()[b], b);
        ASSERT_EQ(getDisplayToGameTable()[b], b);
    }

    // The display set comes first and the game set second; swapping them would exchange the two
    // tables.
    setCharsets(findCharset("latin1"), findCharset("cp437"));
    EXPECT_EQ(getDisplayCharset(), findCharset("latin1"));
    EXPECT_EQ(getGameCharset(), findCharset("cp437"));

    // "Größe Ω" read from a game file (Omega, "W*", becomes W), written back.
    char text[] =
        "Gr\x94\xE1"
        "e \xEA";
    // Works in place, byte for byte, so the length stays the same: 0x94 becomes 0xF6, 0xE1 becomes
    // 0xDF and 0xEA becomes 'W'. The literal is split before the "e" because a hex escape would
    // take it as a further digit.
    recodeBuffer(getGameToDisplayTable(), text, std::strlen(text));
    EXPECT_EQ(std::string(text),
              "Gr\xF6\xDF"
              "e W");
    // The way back does not restore everything: the umlaut and the sharp s return to their old
    // bytes, but the W stays, as nothing records that it was an Omega.
    recodeBuffer(getDisplayToGameTable(), text, std::strlen(text));
    EXPECT_EQ(std::string(text),
              "Gr\x94\xE1"
              "e W");

    // One missing set is enough for the identity in both directions. The tables were different
    // just before, so this also shows that the old ones are replaced.
    setCharsets(findCharset("latin1"), nullptr);
    EXPECT_EQ(getGameCharset(), nullptr);
    for (int b = 0; b < 256; ++b) {
        ASSERT_EQ(getGameToDisplayTable()[b], b);
        ASSERT_EQ(getDisplayToGameTable()[b], b);
    }
}

TEST_F(CharsetTest, RecodeBufferTouchesOnlyItsLength)
{
    unsigned char table[256];
    buildRecodeTable(table, &set("cp437"), &set("latin1"));
    // Two equal bytes, so that a second one changed by mistake would show. The length is passed
    // separately and the terminating zero plays no part.
    char text[] = "\x84\x84";
    recodeBuffer(table, text, 1);
    EXPECT_EQ(std::string(text), "\xE4\x84");
    // The first byte is now 0xE4, which is another character in cp437, so recoding it once more
    // would be noticed.
    recodeBuffer(table, text, 0);
    EXPECT_EQ(std::string(text), "\xE4\x84");
}

TEST_F(CharsetTest, UnicodeToByte)
{
    const Charset* cp437 = &set("cp437");
    EXPECT_EQ(unicodeToByte(cp437, 'A'), 'A');
    // 0 is both the byte of character 0 and the answer for a character the set lacks, so a caller
    // cannot tell the two apart by the result.
    EXPECT_EQ(unicodeToByte(cp437, 0), 0);
    EXPECT_EQ(unicodeToByte(cp437, 0x00E4), 0x84);
    // The lookup uses the characters as shown, so the heavy line is what leads to 0xCD.
    EXPECT_EQ(unicodeToByte(cp437, 0x2501), 0xCD);
    // Nothing is approximated here, unlike in the recode tables: a missing letter gives 0, neither
    // its base letter nor '?'.
    EXPECT_EQ(unicodeToByte(cp437, 0x00C0), 0);  // A grave: not in cp437
    EXPECT_EQ(unicodeToByte(cp437, 0x12345), 0);
    // Without a set, values up to 0xFF are their own bytes, and 0x0100 is the first that gives 0.
    EXPECT_EQ(unicodeToByte(nullptr, 0x00E4), 0xE4);
    EXPECT_EQ(unicodeToByte(nullptr, 0x00FF), 0xFF);
    EXPECT_EQ(unicodeToByte(nullptr, 0x0100), 0);
    EXPECT_EQ(unicodeToByte(&set("cp1252"), 0x20AC), 0x80);
}

}  // namespace
