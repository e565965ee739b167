// simple_string, concatenation chains and the free text helpers.
#include "ormund/sstring.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Passes the length explicitly so that zero bytes survive; building from c_str() alone would cut
// "a\0b" down to "a".
std::string str(const simple_string& s)
{
    return std::string(s.c_str(), s.length());
}

TEST(SimpleString, EmptyStringsOwnNoBuffer)
{
    simple_string def;
    simple_string fromEmptyText("");
    simple_string copyOfEmpty(def);
    // Position 3 equals the length of "abc". That is the last valid start and gives an empty part.
    simple_string emptyPart(simple_string("abc"), 3);
    for (const simple_string* s : {&def, &fromEmptyText, &copyOfEmpty, &emptyPart}) {
        EXPECT_EQ(0u, s->length());
        EXPECT_EQ(0u, s->capacity());
        // The one shared empty text.
        EXPECT_EQ(def.c_str(), s->c_str());
        EXPECT_STREQ("", s->c_str());
    }

    // Data and length always allocate, even for nothing.
    simple_string zeroLength("xyz", 0);
    EXPECT_NE(def.c_str(), zeroLength.c_str());
    EXPECT_STREQ("", zeroLength.c_str());
}

TEST(SimpleString, ConstructionForms)
{
    simple_string abc("abcdef");
    EXPECT_EQ("abcdef", str(abc));
    // Text given to a constructor gets a buffer of exactly its length, with no room to spare.
    EXPECT_EQ(6u, abc.capacity());
    EXPECT_EQ("cde", str(simple_string(abc, 2, 3)));
    EXPECT_EQ("cdef", str(simple_string(abc, 2)));
    // The count is clipped to what is left: from position 5 of 6 characters, 100 becomes 1.
    EXPECT_EQ("f", str(simple_string(abc, 5, 100)));
    EXPECT_EQ("ab", str(simple_string("abcdef", 2)));
    EXPECT_EQ(std::string("a\0b", 3), str(simple_string("a\0b", 3)));
    EXPECT_EQ("xxxx", str(simple_string(4, 'x')));
    EXPECT_EQ("bcd", str(simple_string(substring("abcde", 5).data() + 1, 3)));
    EXPECT_EQ("cd", str(simple_string(substring(substring("abcde"), 2, 2))));

    simple_string copy(abc);
    EXPECT_EQ(abc, copy);
    EXPECT_EQ(6u, copy.capacity());
}

TEST(SimpleString, IndexingPastTheEndReadsZero)
{
    simple_string empty;
    EXPECT_EQ('\0', empty[0]);
    const simple_string abc("abc");
    EXPECT_EQ('c', abc[2]);
    EXPECT_EQ('\0', abc[3]);
    EXPECT_EQ('\0', abc[1000]);
    simple_string editable("abc");
    editable[1] = 'X';
    editable[3] = 'Y';  // lost, not written past the text
    EXPECT_EQ("aXc", str(editable));
    // The write to position 3 must not leak into later reads past the end, which still have to
    // yield zero.
    EXPECT_EQ('\0', editable[3]);
}

TEST(SimpleString, GrowthDoublesUpTo8190ThenStepsBy128)
{
    simple_string s;
    s.append(simple_string(20, 'a'));
    // From an empty string the first step is 15, which is too small for 20, so it doubles once to
    // 30.
    EXPECT_EQ(30u, s.capacity());

    // Appending byte by byte passes through every capacity of the rule.
    simple_string grown;
    // Holds each capacity once, in the order it first appeared, because an entry is added just
    // when the value differs from the last one.
    std::vector<uint32_t> seen;
    for (int i = 0; i < 9000; ++i) {
        grown.append(1, 'x');
        if (seen.empty() || seen.back() != grown.capacity()) {
            seen.push_back(grown.capacity());
        }
    }
    // 7680 is still below the 8190 limit, so the last step doubles to 15360, which is enough for
    // 9000 characters.
    EXPECT_EQ((std::vector<uint32_t>{15, 30, 60, 120, 240, 480, 960, 1920, 3840, 7680, 15360}), seen);

    simple_string oneShot;
    oneShot.append(9000, 'y');
    // One large append takes the same steps as many small ones: 15 doubled ten times is 15360.
    EXPECT_EQ(15360u, oneShot.capacity());

    // Each row starts with a full buffer of start characters and grows it to need. From 8191 the
    // steps are 8319 and 8447, so a need of 8400 takes two; 8190 is the last size that doubles, to
    // 16380.
    struct Case {
        uint32_t start, need, capacity;
    } cases[] = {
        {8191, 8191, 8191},  {8191, 8192, 8319}, {8191, 8319, 8319}, {8191, 8400, 8447},
        {8190, 8191, 16380}, {15, 16, 30},       {0, 1, 15},         {100, 101, 200},
    };
    for (const Case& c : cases) {
        simple_string t(std::string(c.start, 'q').data(), c.start);
        // The expected values hold only if there is no spare room at the start, so this is checked
        // before growing.
        ASSERT_EQ(c.start, t.capacity());
        t.append(c.need - c.start, 'r');
        EXPECT_EQ(c.capacity, t.capacity()) << c.start << " -> " << c.need;
        EXPECT_EQ(c.need, t.length());
    }
}

TEST(SimpleString, AppendingAPartOfItselfWhileGrowing)
{
    simple_string s("abcdef");
    // A full buffer forces the next append to reallocate while its source lies in the old buffer.
    // Releasing that buffer before the copy would lose the source.
    ASSERT_EQ(s.length(), s.capacity());
    s.append(s, 1, 3);
    EXPECT_EQ("abcdefbcd", str(s));
    s.append(s);
    EXPECT_EQ("abcdefbcdabcdefbcd", str(s));
    // The doubling rule takes the capacity from 6 to 12 to 24, so this append and the next need no
    // new buffer: 18 + 4 = 22, then 22 + 2 = 24. They cover a source in the same buffer that is
    // being written.
    s.append(s.c_str() + 2, 4);
    EXPECT_EQ("abcdefbcdabcdefbcdcdef", str(s));
    s.append(s, 20, npos);
    EXPECT_EQ("abcdefbcdabcdefbcdcdefef", str(s));
}

TEST(SimpleString, ConcatenationAllocatesOnceExactly)
{
    simple_string a("ab"), b("cd");
    simple_string joined = a + b + "ef" + a;
    EXPECT_EQ("abcdefab", str(joined));
    // Four parts of two characters each: the capacity equals the total length, without the
    // rounding that append applies.
    EXPECT_EQ(8u, joined.capacity());
    EXPECT_EQ("xab", str("x" + a));
    EXPECT_EQ("abx", str(a + "x"));
    EXPECT_EQ("cdab", str(b + a));

    // A chain may read the string it is assigned to.
    a = a + "-" + a;
    EXPECT_EQ("ab-ab", str(a));
    EXPECT_EQ(5u, a.capacity());
    a = a.substr(1, 3);
    EXPECT_EQ("b-a", str(a));
    EXPECT_EQ(3u, a.capacity());
    // A chain whose parts are all empty ends up without a buffer.
    a = simple_string() + "";
    EXPECT_EQ(0u, a.capacity());
}

TEST(SimpleString, AssignmentMakesAnExactBuffer)
{
    simple_string big(100, 'z');
    // A string built from a count has spare room. That makes the 4 below meaningful: assignment
    // did not keep the larger capacity.
    ASSERT_GT(big.capacity(), 100u);
    big = simple_string("tiny");
    EXPECT_EQ(4u, big.capacity());
    big = big;
    EXPECT_EQ("tiny", str(big));
    // The source points into the string's own text, so it has to be copied before the old buffer
    // goes. The assign from position 1 below has the same need.
    big = big.c_str() + 1;
    EXPECT_EQ("iny", str(big));
    big.assign(simple_string("hello"), 1, 3);
    EXPECT_EQ("ell", str(big));
    big.assign(big, 1);
    EXPECT_EQ("ll", str(big));
    big.assign(3, '.');
    EXPECT_EQ("...", str(big));
    big = "";
    EXPECT_EQ(0u, big.capacity());
    big.clear();
    EXPECT_EQ(0u, big.length());
}

TEST(SimpleString, ReplaceInsertErase)
{
    // The rows cover the edges: a count that runs past the end is clipped, position 6 of "abcdef"
    // is valid and appends, and npos from 0 removes everything.
    struct Case {
        const char* text;
        uint32_t pos, n;
        const char* with;
        const char* result;
    } cases[] = {
        {"abcdef", 1, 2, "XYZ", "aXYZdef"}, {"abcdef", 1, 100, "X", "aX"}, {"abcdef", 6, 5, "!", "abcdef!"},
        {"abcdef", 0, 0, "", "abcdef"},     {"abcdef", 0, npos, "", ""},   {"", 0, 0, "new", "new"},
    };
    for (const Case& c : cases) {
        simple_string s(c.text);
        s.replace(c.pos, c.n, c.with);
        EXPECT_EQ(c.result, str(s)) << c.text << " " << c.pos << " " << c.n << " " << c.with;
    }

    // Room in the buffer: edited in place.
    simple_string s(40, 'a');
    s.assign("0123456789");
    // Growing by 20 and then cutting back to 10 characters is what creates the spare room for the
    // in-place edit.
    s.append(20, '-');
    s.erase(10);
    uint32_t capacity = s.capacity();
    s.replace(2, 3, "ab", 2);
    EXPECT_EQ("01ab56789", str(s));
    EXPECT_EQ(capacity, s.capacity());

    // Data from the string's own buffer goes through a fresh buffer.
    s.replace(0, 2, s.c_str() + 4, 5);
    // The source is "56789" at offset 4, and it replaces the leading "01". The capacity matching
    // the new length of 12 shows that an exact new buffer was made.
    EXPECT_EQ("56789ab56789", str(s));
    EXPECT_EQ(s.length(), s.capacity());

    simple_string t("ace");
    // Each call returns the string itself, so the calls chain: "ace", "abce", "abcde", "abcde!!",
    // and then the whole text is inserted in front of itself.
    t.insert(1, "b").insert(3, simple_string("d")).insert(5, 2, '!').insert(0, t);
    EXPECT_EQ("abcde!!abcde!!", str(t));
    // The first erase removes the "!!" in the middle, which moves the second one to position 10,
    // where the open-ended erase cuts it off.
    t.erase(5, 2).erase(10);
    EXPECT_EQ("abcdeabcde", str(t));
    t.erase(0);
    EXPECT_EQ("", str(t));
}

TEST(SimpleString, CopyAndCompare)
{
    simple_string s("hello");
    char buffer[8] = "-------";
    EXPECT_EQ(3u, s.copy(buffer, 3, 1));
    // copy writes no terminating zero: the dash after "ell" is untouched. A caller who needs a C
    // string must add the zero.
    EXPECT_STREQ("ell----", buffer);
    EXPECT_EQ(2u, s.copy(buffer, 10, 3));
    // Position 5 is the end of "hello": allowed, with nothing left to copy.
    EXPECT_EQ(0u, s.copy(buffer, 10, 5));

    EXPECT_EQ(0, s.compare("hello"));
    // When one text is the beginning of the other, the shorter one sorts first.
    EXPECT_LT(s.compare("hellop"), 0);
    EXPECT_GT(s.compare("hell"), 0);
    EXPECT_LT(s.compare("help"), 0);
    EXPECT_GT(simple_string("\xff").compare("a"), 0);  // bytes compare as unsigned
    EXPECT_LT(simple_string("").compare("a"), 0);
    EXPECT_EQ(0, simple_string().compare(""));
    EXPECT_EQ(0, s.compare(1, 3, simple_string("ell")));
    // npos as a count means up to the end, so this compares "lo" with "lo".
    EXPECT_EQ(0, s.compare(3, npos, "lo", 2));
    EXPECT_GT(s.compare(3, npos, "l", 1), 0);
    EXPECT_TRUE(simple_string("a") < simple_string("b"));
    EXPECT_TRUE(simple_string("a\0b", 3) != simple_string("a"));
}

TEST(SimpleString, Find)
{
    simple_string s("abcabc");
    // An empty search text is never found, unlike with std::string, where find("") returns the
    // start position. Code moved over from std::string must allow for this.
    EXPECT_EQ(npos, s.find(""));
    EXPECT_EQ(npos, simple_string().find(""));
    EXPECT_EQ(npos, s.find(simple_string()));
    EXPECT_EQ(npos, simple_string("ab").find("abc"));
    EXPECT_EQ(0u, s.find("abc"));
    EXPECT_EQ(3u, s.find("abc", 1));
    EXPECT_EQ(npos, s.find("abc", 4));
    EXPECT_EQ(4u, s.find(simple_string("bc"), 2));
    // A start position past the end just finds nothing; it is not a consistency failure as it is
    // for erase or substr.
    EXPECT_EQ(npos, s.find("ca", 100));
    EXPECT_EQ(5u, s.find('c', 3));
    EXPECT_EQ(npos, s.find('c', 6));
    EXPECT_EQ(npos, s.find('x'));

    simple_string axbx("axbx");
    EXPECT_EQ(3u, axbx.rfind('x'));
    // The second argument is the last index that may match, itself included: with 2 the 'x' at 3
    // is out of reach, with 3 it is found.
    EXPECT_EQ(1u, axbx.rfind('x', 2));
    EXPECT_EQ(3u, axbx.rfind('x', 3));
    EXPECT_EQ(0u, axbx.rfind('a', 0));
    EXPECT_EQ(npos, axbx.rfind('b', 1));
    EXPECT_EQ(npos, simple_string().rfind('x'));

    EXPECT_EQ(2u, s.find_first_of("xc"));
    EXPECT_EQ(4u, s.find_first_of(simple_string("cb"), 3));
    EXPECT_EQ(npos, s.find_first_of(""));
    EXPECT_EQ(npos, s.find_first_of("a", 4));

    EXPECT_EQ(4u, s.find_last_of("b"));
    EXPECT_EQ(1u, s.find_last_of("b", 3));
    EXPECT_EQ(0u, s.find_last_of("a", 0));
    EXPECT_EQ(npos, s.find_last_of(""));
    EXPECT_EQ(npos, simple_string().find_last_of("a"));

    EXPECT_EQ(npos, simple_string("   ").find_last_not_of(" "));
    EXPECT_EQ(npos, simple_string().find_last_not_of(" "));
    // Here too the empty set gives npos, where std::string would return the last index.
    EXPECT_EQ(npos, s.find_last_not_of(""));
    EXPECT_EQ(1u, simple_string("ab  ").find_last_not_of(simple_string(" ")));
    // The search begins at index 2, so the 'b' is never looked at; both spaces are skipped and 'a'
    // at 0 remains.
    EXPECT_EQ(0u, simple_string("a  b").find_last_not_of(" ", 2));
}

TEST(SimpleString, StreamOutputWritesEveryByte)
{
    std::ostringstream out;
    out << simple_string("a\0b", 3) << simple_string() << simple_string("c");
    // Output goes by length, not up to the first zero byte: 3 + 0 + 1 bytes.
    EXPECT_EQ(std::string("a\0bc", 4), out.str());
}

TEST(SimpleString, GetlineReadsEveryLineIncludingAnUnterminatedLast)
{
    std::istringstream in("one\r\n\ntwo\nlast");
    std::vector<std::string> lines;
    simple_string line;
    while (getline(in, line)) {
        lines.push_back(str(line));
    }
    // Only the newline is removed, so the "\r" of a Windows line ending stays in the text. Callers
    // who don't want it must trim it.
    EXPECT_EQ((std::vector<std::string>{"one\r", "", "two", "last"}), lines);

    // A failed stream leaves the string alone.
    line = "kept";
    // The loop above ended because the stream failed, so this call starts on a failed stream.
    getline(in, line);
    EXPECT_EQ("kept", str(line));

    std::istringstream ended("a\n");
    EXPECT_TRUE(getline(ended, line));
    EXPECT_FALSE(getline(ended, line));
    // This differs from the failed stream above: the stream was still good when the call began, so
    // the string was cleared before the end was noticed.
    EXPECT_EQ("", str(line));

    std::istringstream fields("x;y;;z");
    std::vector<std::string> parts;
    while (getline(fields, line, ';')) {
        parts.push_back(str(line));
    }
    EXPECT_EQ((std::vector<std::string>{"x", "y", "", "z"}), parts);
}

TEST(StringHelpers, CompareNoCase)
{
    EXPECT_EQ(0, compareNoCase("Hello", "hELLO"));
    // "abc" matches the first three letters of "ABCD", so the shorter text sorts first.
    EXPECT_LT(compareNoCase("abc", "ABCD"), 0);
    EXPECT_GT(compareNoCase("abd", "ABC"), 0);
    EXPECT_LT(compareNoCase("", "a"), 0);
    EXPECT_EQ(0, compareNoCase(simple_string("MiXeD"), simple_string("mixed")));
    EXPECT_GT(compareNoCase(simple_string("b"), "A"), 0);
    // Upper-cased before comparison: '_' (0x5F) sorts after 'A'..'Z' but before 'a'.
    EXPECT_GT(compareNoCase("_", "a"), 0);
}

TEST(StringHelpers, TrimAndCase)
{
    simple_string padded(" \t\r\n\v\fa b \n");
    // Whitespace goes from the ends only; the blank between a and b stays.
    EXPECT_EQ("a b", str(trim(padded)));
    EXPECT_EQ("a b \n", str(trimLeft(padded)));
    EXPECT_EQ(" \t\r\n\v\fa b", str(trimRight(padded)));
    EXPECT_EQ("", str(trim(simple_string("   "))));
    // Only ASCII letters change case. Bytes above 0x7F pass through as they are, here and in
    // toUpper.
    EXPECT_EQ("abc1\xc4", str(toLower(simple_string("AbC1\xc4"))));
    EXPECT_EQ("ABC1\xe4", str(toUpper(simple_string("aBc1\xe4"))));

    // The same functions accept a view, and the caller turns the trimmed view into a string when
    // it needs one.
    substring view("  x y  ");
    EXPECT_EQ("x y", str(simple_string(trim(view))));
    EXPECT_EQ("x y  ", str(simple_string(trimLeft(view))));
    EXPECT_EQ("  x y", str(simple_string(trimRight(view))));
    EXPECT_EQ(0u, trim(substring(" ")).size());
}

TEST(StringHelpers, NumbersToText)
{
    EXPECT_EQ("0", str(itoa(0)));
    EXPECT_EQ("-42", str(itoa(-42)));
    // INT_MIN has no positive counterpart in int, so a conversion that simply negates its argument
    // would overflow.
    EXPECT_EQ("-2147483648", str(itoa(INT_MIN)));
    EXPECT_EQ("2147483647", str(numToString(INT_MAX)));
}

TEST(StringHelpers, IndentLines)
{
    EXPECT_EQ("a\n  b\n  c", str(indentLines("  ", "a\nb\nc")));
    // The prefix follows each newline and is not put before the first line. A trailing newline
    // therefore leaves a bare prefix at the end.
    EXPECT_EQ("a\n> ", str(indentLines("> ", "a\n")));
    EXPECT_EQ("plain", str(indentLines("  ", "plain")));
    EXPECT_EQ("", str(indentLines("  ", "")));
}

TEST(StringHelpers, FirstRemoveSplit)
{
    EXPECT_EQ("key", str(strFirst("key=value=x", "=")));
    // Without the delimiter the whole text counts as the first part.
    EXPECT_EQ("novalue", str(strFirst("novalue", "=")));
    EXPECT_EQ("a", str(strFirst("a::b", "::")));

    simple_string text("a, b, c");
    // Cuts the text through the end of the first delimiter. If there is none, it returns false and
    // the text stays as it was.
    EXPECT_TRUE(strRemove(text, ", "));
    EXPECT_EQ("b, c", str(text));
    EXPECT_FALSE(strRemove(text, ";"));
    EXPECT_EQ("b, c", str(text));

    // The start values show whether strSplit wrote to its outputs; after a failed split they must
    // still be there.
    simple_string left("L"), right("R");
    EXPECT_TRUE(strSplit("key=value", "=", left, right));
    EXPECT_EQ("key", str(left));
    EXPECT_EQ("value", str(right));
    left = "L";
    right = "R";
    EXPECT_FALSE(strSplit("keyvalue", "=", left, right));
    EXPECT_EQ("L", str(left));
    EXPECT_EQ("R", str(right));
    EXPECT_TRUE(strSplit("=", "=", left, right));
    EXPECT_EQ("", str(left));
    EXPECT_EQ("", str(right));

    // An output may be the input itself.
    simple_string line("name: rest");
    // line is both the input and the left output, so the right part must be taken before the left
    // one overwrites it.
    EXPECT_TRUE(strSplit(line, ": ", line, right));
    EXPECT_EQ("name", str(line));
    EXPECT_EQ("rest", str(right));

    substring view("a=b=c");
    EXPECT_EQ("a", str(simple_string(strFirst(view, substring("=")))));
    // For a view, the result is a narrower view: "a=b=c" becomes "b=c".
    EXPECT_TRUE(strRemove(view, substring("=")));
    EXPECT_EQ("b=c", str(simple_string(view)));
    EXPECT_FALSE(strRemove(view, substring("#")));
    EXPECT_EQ("b=c", str(simple_string(view)));
}

TEST(StringHelpers, ParseLong)
{
    // errorPos is the index of the first character that doesn't fit: "42 x" fails at 3, after the
    // permitted blank, and "  -" at 3, where a digit is missing. A number out of range reports 0.
    // The limits are those of 32 bits, even where long is wider.
    struct Case {
        const char* text;
        bool ok;
        long value;
        uint32_t errorPos;
    } cases[] = {
        {" 42  ", true, 42, 0},
        {"42", true, 42, 0},
        {"-17", true, -17, 0},
        {"+5\t\r\n", true, 5, 0},
        {"0", true, 0, 0},
        {"2147483647", true, 2147483647, 0},
        {"-2147483648", true, -2147483648L, 0},
        {"42x", false, 0, 2},
        {"42 x", false, 0, 3},
        {"", false, 0, 0},
        {"99999999999", false, 0, 0},
        {"2147483648", false, 0, 0},
        {"-2147483649", false, 0, 0},
        {"  ", false, 0, 2},
        {"x", false, 0, 0},
        {"  -", false, 0, 3},
        {"+-1", false, 0, 1},
        {"1 2", false, 0, 2},
    };
    for (const Case& c : cases) {
        // Start values that no row expects from a parse: 12345 must survive each failure, while
        // 999 must be overwritten in both cases.
        long value = 12345;
        uint32_t errorPos = 999;
        EXPECT_EQ(c.ok, parseLong(c.text, value, errorPos)) << '"' << c.text << '"';
        EXPECT_EQ(c.errorPos, errorPos) << '"' << c.text << '"';
        EXPECT_EQ(c.ok ? c.value : 12345, value) << '"' << c.text << '"';
    }

    // A stray zero byte is not the end of the text.
    long value = 1;
    uint32_t errorPos = 0;
    EXPECT_FALSE(parseLong(simple_string("7\0 8", 4), value, errorPos));
    // The text is four bytes long and the zero byte at index 1 is neither digit nor blank, so
    // parsing stops there instead of accepting "7".
    EXPECT_EQ(1u, errorPos);
}

TEST(StringHelpers, ParseInt)
{
    int value = 3;
    EXPECT_TRUE(parseInt(" -12 ", value));
    EXPECT_EQ(-12, value);
    EXPECT_FALSE(parseInt("12a", value));
    // A failed parse leaves the previous result in place.
    EXPECT_EQ(-12, value);
    uint32_t errorPos = 7;
    EXPECT_FALSE(parseInt("1a", value, errorPos));
    EXPECT_EQ(1u, errorPos);
    EXPECT_TRUE(parseInt("-2147483648", value, errorPos));
    EXPECT_EQ(INT_MIN, value);
    EXPECT_EQ(0u, errorPos);
}

TEST(StringHelpers, StringMatchAbbreviations)
{
    // The leading capitals of the keyword are the shortest accepted abbreviation: "NUMber" takes
    // "num" and "numb" but not "nu". Further letters must follow the keyword, and the case of the
    // text is ignored. A keyword without leading capitals, such as "lower", matches even an empty
    // text.
    struct Case {
        const char* keyword;
        const char* text;
        bool match;
    } cases[] = {
        {"False", "f", true},     {"False", "FALSE", true},   {"False", "falsey", false},
        {"False", "", false},     {"False", "fa", true},      {"False", "fx", false},
        {"Yes", "y", true},       {"Yes", "YE", true},        {"Yes", "yes", true},
        {"NUMber", "num", true},  {"NUMber", "number", true}, {"NUMber", "nu", false},
        {"NUMber", "numb", true}, {"lower", "", true},        {"", "", true},
        {"", "x", false},         {"AB", "ab", true},         {"AB", "a", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.match, stringMatch(c.keyword, c.text)) << c.keyword << " / " << c.text;
        EXPECT_EQ(c.match, stringMatch(c.keyword, simple_string(c.text))) << c.keyword << " / " << c.text;
    }
    // The length counts, so the zero byte is compared with the 'e' of "Yes" and fails.
    EXPECT_FALSE(stringMatch("Yes", simple_string("y\0", 2)));
}

TEST(StringHelpers, ErrnoMessage)
{
    // The message is built from the current errno, so real callers must not make another library
    // call in between that could change it.
    errno = ENOENT;
    EXPECT_EQ(std::string("open x: ") + std::strerror(ENOENT), str(errnoMessage("open x")));
}

TEST(Substring, ViewsAndFind)
{
    substring whole("hello world");
    EXPECT_EQ(11u, whole.size());
    substring part(whole, 6);
    EXPECT_EQ("world", std::string(part.data(), part.size()));
    substring clipped(whole, 3, 100);
    // The count of 100 is clipped to the 8 characters from position 3 on.
    EXPECT_EQ(8u, clipped.size());
    EXPECT_EQ(0u, substring(whole, 11).size());

    EXPECT_EQ(6u, whole.find("world"));
    EXPECT_EQ(2u, whole.find(substring("l"), 0));
    // The 'l' at 2 and 3 lie before the start, so the next one, at 9, is found.
    EXPECT_EQ(9u, whole.find("l", 4));
    EXPECT_EQ(npos, whole.find(""));
    EXPECT_EQ(npos, part.find("world!"));
    EXPECT_EQ(npos, whole.find("d", 11));
}

// Consistency checks end the program with their expression and module.
TEST(StringDeathTest, PositionsPastTheEndAreConsistencyFailures)
{
    // For three characters, position 3 is still valid and 4 is the first bad one. Each check runs
    // in a child process, so s is unchanged for the next one.
    simple_string s("abc");
    EXPECT_EXIT(s.erase(4), testing::ExitedWithCode(1),
                "sstring:[0-9]+: INTERNAL ERROR: pos <= length\\(\\)");
    EXPECT_EXIT(s.substr(4), testing::ExitedWithCode(1),
                "sstring:[0-9]+: INTERNAL ERROR: pos <= length\\(\\)");
    EXPECT_EXIT(simple_string(s, 4), testing::ExitedWithCode(1),
                "sstring:[0-9]+: INTERNAL ERROR: pos <= str.length\\(\\)");
    EXPECT_EXIT(s.append(s, 5, 1), testing::ExitedWithCode(1),
                "sstring:[0-9]+: INTERNAL ERROR: pos <= str.length\\(\\)");
    // Views check their position in a module of their own, hence "substr" in the expected message.
    EXPECT_EXIT(substring(substring("ab"), 3), testing::ExitedWithCode(1),
                "substr:[0-9]+: INTERNAL ERROR: pos <= str.size\\(\\)");
}

}  // namespace
