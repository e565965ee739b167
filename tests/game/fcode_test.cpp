// Tests of the friendly codes: numeric codes, acceptable random codes, the generator and the
// order of code lists.
#include "game/fcode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/random.h"

namespace {

// Empties the process-wide lists around a test.
class FriendlyCodes : public ::testing::Test {
   protected:
    // Both lists are globals, so a code left over from one test would change which codes
    // isAcceptableRandomCode() refuses in the next.
    void SetUp() override
    {
        fcode_list.clear();
        extra_fcodes.clear();
    }
    // Clears again, so that tests outside this fixture find the lists empty too.
    void TearDown() override { SetUp(); }
};

}  // namespace

TEST(FriendlyCodeNumbers, OnlyThreeDigitsAreNumeric)
{
    const struct {
        const char* code;
        bool numeric;
        // 1000, one above the largest numeric code 999, is the result for a code that is not
        // exactly three digits.
        int value;
    } cases[] = {
        {"000", true, 0},     {"999", true, 999},    {"042", true, 42},    {"12", false, 1000},
        {"1a2", false, 1000}, {"1234", false, 1000}, {" 12", false, 1000}, {"-12", false, 1000},
        {"", false, 1000},    {"abc", false, 1000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isNumericFriendlyCode(c.code), c.numeric) << c.code;
        EXPECT_EQ(getFriendlyCodeValue(c.code), c.value) << c.code;
    }
}

TEST_F(FriendlyCodes, AcceptableRandomCodes)
{
    fcode_list.add(GFCode("ATT", "Attack", GFCode::fc_Ship));
    fcode_list.add(GFCode("bdx", "Harmless", GFCode::fc_Ship | GFCode::fc_Unspecial));
    // Spaces, tabs and newlines separate the extra codes, so this text holds two of them, "qwe"
    // and "rty". Unlike special codes they are compared with their case: "rty" is refused below,
    // "RTY" is accepted.
    extra_fcodes = "  qwe\trty\n";
    const struct {
        const char* code;
        bool ok;
    } cases[] = {
        {"abc", true},  {"!#n", true},   {"Mfa", true},  {"fmz", true},  {"mfa", false},  // mine field codes
        {"xab", false}, {"Xab", false},  {"aab", false}, {"aba", false}, {"abb", false}, {"123", false},
        {"ab", false},  {"abcd", false}, {"att", false}, {"ATT", false},  // special, also in another case
        {"bdx", true},                                                    // listed, but not special
        {"rty", false}, {"qwr", true},   {"RTY", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isAcceptableRandomCode(c.code), c.ok) << c.code;
    }
    EXPECT_TRUE(isSpecialFriendlyCode("ATT", false));
    EXPECT_FALSE(isSpecialFriendlyCode("att", false));
    EXPECT_TRUE(isSpecialFriendlyCode("att", true));
    EXPECT_FALSE(isSpecialFriendlyCode("bdx", false));
    EXPECT_TRUE(isExtraFriendlyCode("qwe"));
    // Part of an entry does not count, so a plain substring search in extra_fcodes would fail
    // here.
    EXPECT_FALSE(isExtraFriendlyCode("qw"));
    EXPECT_FALSE(isExtraFriendlyCode(""));
}

TEST_F(FriendlyCodes, GeneratorDrawsThreeCharactersPerTry)
{
    // From state 0 the first try is acceptable.
    setRandomState(0);
    EXPECT_EQ(generateFriendlyCode(), "!#n");
    // From state 15 the first try is "KKy", refused for its repeated letter; the second counts.
    setRandomState(15);
    // The refused try has used up three draws, so this code is made of draws four to six.
    EXPECT_EQ(generateFriendlyCode(), "87B");

    setRandomState(12345);
    for (int i = 0; i < 2000; ++i) {
        const simple_string code = generateFriendlyCode();
        ASSERT_TRUE(isAcceptableRandomCode(code)) << code.c_str();
        for (uint32_t k = 0; k < 3; ++k) {
            EXPECT_GE(code[k], '!');
            EXPECT_LE(code[k], 'z');
        }
    }
}

TEST_F(FriendlyCodes, ListFindsExactCodesAndSortsInCodeOrder)
{
    GFCodeList list;
    const char* codes[] = {"abc", "_ab", "Abd", "!!!", "ABC", "1xy", "zzz", "abc"};
    for (const char* c : codes) {
        // The description repeats the code, which lets the loop after the sort prove that both
        // moved together.
        list.add(GFCode(c, simple_string("is ") + c, 0));
    }
    // "abc" at index 0 must not match, as find() respects case. For the duplicate "abc" the first
    // index counts, and a miss gives size().
    EXPECT_EQ(list.find("ABC"), 4u);
    EXPECT_EQ(list.find("abc"), 0u);
    EXPECT_EQ(list.find("aBc"), list.size());

    list.sort();
    std::vector<std::string> got;
    for (uint32_t i = 0; i < list.size(); ++i) {
        got.push_back(list[i].getCode().c_str());
        EXPECT_EQ(list[i].getDescription(), simple_string("is ") + list[i].getCode());
    }
    // Digits come first, then letters, then other characters. Letters compare without case, so
    // "Abd" follows "abc"; case only settles a tie, with "ABC" before "abc".
    const std::vector<std::string> expected = {"1xy", "ABC", "abc", "abc", "Abd", "zzz", "!!!", "_ab"};
    EXPECT_EQ(got, expected);
    // The empty code sorts behind a letter, where a plain string comparison would put it first.
    EXPECT_GT(compareFriendlyCodes("", "a"), 0);
}
