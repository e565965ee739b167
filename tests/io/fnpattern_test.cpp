// Tests of the file name wildcard patterns.
#include "io/fnpattern.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "io/exceptions.h"

namespace {

TEST(FileNamePattern, MatchesWholeNamesIgnoringCase)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // Backslashes are doubled for C++: "a\\*b" is the pattern a\*b, which matches just the name
    // a*b. The rows cover empty names and patterns, stars that match nothing, and names that are
    // one character too long or too short.
    const Case cases[] = {
        {"*.qxb", "SETUP.QXB", true},
        {"*.qxb", "a.qxb", true},
        {"*.qxb", "a.qxbx", false},
        {"*.qxb", "qxb", false},
        {"*.qxb", ".qxb", true},
        {"*.QXB", "setup.qxb", true},
        {"?*", "x", true},
        {"?*", "xyz", true},
        {"?*", "", false},
        {"*?", "x", true},
        {"*?", "xyz", true},
        {"*?", "", false},
        {"*??", "x", false},
        {"*??", "xy", true},
        {"a\\*b", "a*b", true},
        {"a\\*b", "axb", false},
        {"a\\*b", "a\\*b", false},
        {"\\?", "?", true},
        {"\\?", "x", false},
        {"\\\\", "\\", true},
        {"\\A", "a", true},
        {"**a", "a", true},
        {"**a", "ba", true},
        {"**a", "bba", true},
        {"**a", "ab", false},
        {"", "", true},
        {"", "a", false},
        {"*", "", true},
        {"*", "anything", true},
        {"vcr?.dat", "VCR1.DAT", true},
        {"vcr?.dat", "vcr12.dat", false},
        {"vcr*.dat", "vcr12.dat", true},
        {"abc", "ab", false},
        {"abc", "abcd", false},
        {"a*b*c", "aXbYc", true},
        {"a*b*c", "aXbY", false},
        {"a*b*c", "abcbc", true},
        {"*a*", "bab", true},
        {"*ab", "aab", true},
        {"?", "", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*.*", "readme", false},
        {"\xE4*", "\xE4x", true},
    };
    for (const Case& c : cases) {
        // A new pattern for each row, so no state carries over from the row before.
        FileNamePattern p(c.pattern);
        EXPECT_EQ(p.match(c.name), c.matches) << "pattern \"" << c.pattern << "\" name \"" << c.name << "\"";
    }
}

// Writes the operations as text, with literals in quotes: the literal "ab", one character and a
// sequence give 'ab'?*.
std::string describe(const FileNameMatcher& m)
{
    std::string out;
    for (const FileNameMatcher::Operation& op : m.getOperations()) {
        if (op.m_kind == FileNameMatcher::Literal) {
            out += "'" + std::string(op.m_text.c_str(), op.m_text.length()) + "'";
        } else {
            out += op.m_kind == FileNameMatcher::AnyChar ? "?" : "*";
        }
    }
    return out;
}

TEST(FileNameMatcher, MergesLiteralsAndMovesQuestionMarksBeforeStars)
{
    using M = FileNameMatcher;
    FileNameMatcher m;
    m.add(M::Literal, "a");
    m.add(M::Literal, "b");
    m.add(M::AnySequence);
    // A second star in a row adds no operation, since two stars match the same names as one.
    m.add(M::AnySequence);
    EXPECT_EQ(describe(m), "'ab'*");
    // The question mark goes in front of the star. "*?" and "?*" both mean one or more characters,
    // so the order can be normalised, and a run of wildcards has at most one star, at its end.
    m.add(M::AnyChar);
    EXPECT_EQ(describe(m), "'ab'?*");
    m.add(M::AnyChar);
    EXPECT_EQ(describe(m), "'ab'??*");
    m.add(M::Literal, "c");
    // The star stands between "ab" and "c", so "c" starts a new literal, and "d" then joins that
    // one.
    m.add(M::Literal, "d");
    EXPECT_EQ(describe(m), "'ab'??*'cd'");
    m.clear();
    EXPECT_EQ(describe(m), "");
    // After clear() the first operation must not merge with anything added earlier.
    m.add(M::AnyChar);
    m.add(M::AnySequence);
    EXPECT_EQ(describe(m), "?*");
}

TEST(FileNamePattern, BackslashAtTheEndIsAnError)
{
    FileNamePattern p;
    try {
        // In C++ notation this is abc followed by one backslash, which has nothing left to quote.
        p.setPattern("abc\\");
        FAIL() << "no exception";
    } catch (const FileNamePatternException& e) {
        EXPECT_STREQ(e.what(), "Backslash must be followed by a character");
    }
    EXPECT_THROW(FileNamePattern("\\"), UserException);
    // Here the pattern ends in two backslashes, which stand for one literal backslash.
    EXPECT_NO_THROW(FileNamePattern("abc\\\\"));
}

TEST(FileNamePattern, FixedStringOnlyWithoutWildcards)
{
    FileNamePattern p("vcr1.dat");
    EXPECT_FALSE(p.hasWildcard());
    EXPECT_EQ(p.getFixedString(), "vcr1.dat");

    // Quoted wildcards are plain characters, so the fixed string is the pattern without its
    // backslashes: a*b?.
    p.setPattern("a\\*b\\?");
    EXPECT_FALSE(p.hasWildcard());
    EXPECT_EQ(p.getFixedString(), "a*b?");

    // The empty pattern also counts as having a wildcard, although it matches only the empty name.
    // Callers can't ask for its fixed string.
    for (const char* wild : {"vcr?.dat", "*", "", "a*"}) {
        p.setPattern(wild);
        EXPECT_TRUE(p.hasWildcard()) << wild;
    }
}

TEST(FileNamePatternDeathTest, FixedStringOfAWildcardPatternFailsTheCheck)
{
    FileNamePattern p("vcr?.dat");
    // Calling getFixedString() without asking hasWildcard() first ends the program. The expected
    // text is a regular expression, hence the quoted parentheses.
    EXPECT_DEATH(p.getFixedString(), "!hasWildcard\\(\\)");
}

TEST(FileNamePattern, QuotingAndExtensionPatterns)
{
    EXPECT_EQ(quoteWildcards("a*b?c"), "a\\*b\\?c");
    EXPECT_EQ(quoteWildcards("a\\b"), "a\\\\b");
    EXPECT_EQ(quoteWildcards(""), "");
    EXPECT_EQ(getExtensionPattern("qxb"), "*.qxb");
    EXPECT_EQ(getExtensionPattern("a*"), "*.a\\*");

    // A quoted name matches itself and nothing else.
    const char* name = "we*ird?\\name";
    // The quoted form must survive parsing: each *, ? and backslash in the name gets a backslash,
    // which setPattern() takes off again.
    FileNamePattern p(quoteWildcards(name));
    EXPECT_FALSE(p.hasWildcard());
    EXPECT_TRUE(p.match(name));
    EXPECT_FALSE(p.match("weXirdY\\name"));
    // The extension is quoted too, so the pattern is *.q\?b and its question mark matches only
    // itself.
    FileNamePattern ext(getExtensionPattern("q?b"));
    EXPECT_TRUE(ext.match("setup.q?b"));
    EXPECT_FALSE(ext.match("setup.qxb"));
}

TEST(FileNamePattern, ManyStarsDoNotBacktrackWithoutEnd)
{
    // Retrying every split of forty letters over ten stars would take hours.
    FileNamePattern p("*a*a*a*a*a*a*a*a*a*a*b");
    std::string name(40, 'a');
    auto start = std::chrono::steady_clock::now();
    // The worst case: there is no "b" in the name, so a matcher that retries would go through all
    // splits before giving up.
    EXPECT_FALSE(p.match(name.c_str()));
    // With the "b" added, ten letters satisfy the "a" literals and the last star takes the other
    // thirty.
    EXPECT_TRUE(p.match((name + "b").c_str()));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace
