// Wildcard patterns for file names: compiling and matching.
#include "io/fnpattern.h"

#include "io/exceptions.h"
#include "io/translate.h"
#include "ormund/assert.h"

namespace {

// Only a to z are folded. Bytes outside ASCII must match exactly, and the result does not depend
// on the locale.
char upperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

}  // namespace

// Looking at the last operation is enough, because the list before it already keeps the
// invariants. For "a**?b" the second '*' is dropped and the '?' moves in front of the first, which
// leaves literal "a", '?', '*', literal "b".
void FileNameMatcher::add(int kind, const simple_string& text)
{
    if (!m_operations.empty()) {
        Operation& last = m_operations.back();
        if (kind == Literal && last.m_kind == Literal) {
            last.m_text.append(text);
            return;
        }
        if (last.m_kind == AnySequence) {
            if (kind == AnySequence) {
                return;
            }
            if (kind == AnyChar) {
                // "*?" is stored as "?*", so a '*' is never followed by '?'.
                last.m_kind = AnyChar;
                // The old '*' is rewritten before this call because push_back may reallocate the
                // vector and leave the reference last dangling.
                m_operations.push_back(Operation{AnySequence, simple_string()});
                return;
            }
        }
    }
    m_operations.push_back(Operation{kind, kind == Literal ? text : simple_string()});
}

bool FileNameMatcher::match(const simple_string& name) const
{
    // NoMatch and Exhausted differ only inside the search; here both mean that the name does not
    // match.
    return matchFrom(name, 0, 0) == Match;
}

// Fixed-length operations advance in a loop; only '*' recurses. When the rest after a '*' fails
// at every position, any earlier '*' that tries later positions fails too (only fixed-length
// operations lie between them), so Exhausted ends the whole search instead of retrying.
FileNameMatcher::Result FileNameMatcher::matchFrom(const simple_string& arg, uint32_t arg_pos,
                                                   size_t op) const
{
    while (true) {
        ORMUND_ASSERT(arg_pos <= arg.length(), "io/glob");
        if (op == m_operations.size()) {
            return arg_pos == arg.length() ? Match : NoMatch;
        }
        const Operation& o = m_operations[op];
        switch (o.m_kind) {
            case Literal: {
                uint32_t n = o.m_text.length();
                // Since arg_pos never exceeds the length, this subtraction cannot wrap, whereas
                // arg_pos + n could.
                if (arg.length() - arg_pos < n) {
                    return NoMatch;
                }
                for (uint32_t i = 0; i < n; ++i) {
                    if (upperAscii(arg[arg_pos + i]) != upperAscii(o.m_text[i])) {
                        return NoMatch;
                    }
                }
                arg_pos += n;
                ++op;
                break;
            }
            case AnyChar:
                if (arg_pos == arg.length()) {
                    return NoMatch;
                }
                ++arg_pos;
                ++op;
                break;
            default:
                // A '*' at the end accepts whatever is left, including nothing.
                if (op + 1 == m_operations.size()) {
                    return Match;
                }
                // The operation after a '*' is a literal, and setPattern gives each literal at
                // least one character. Starting at the very end of the name could not succeed, so
                // p stops before it.
                for (uint32_t p = arg_pos; p < arg.length(); ++p) {
                    Result r = matchFrom(arg, p, op + 1);
                    // Exhausted is passed up like Match. With "*a*b" and "aac", the second '*'
                    // finds no "b" after the first "a". Trying the second "a" would only leave a
                    // shorter rest, so the outer loop stops too.
                    if (r != NoMatch) {
                        return r;
                    }
                }
                return Exhausted;
        }
    }
}

FileNamePattern::FileNamePattern() {}

FileNamePattern::FileNamePattern(const simple_string& pattern)
{
    setPattern(pattern);
}

// The old pattern is cleared first. If the exception is thrown, the object holds the operations
// compiled up to that point, not the previous pattern.
void FileNamePattern::setPattern(const simple_string& pattern)
{
    m_matcher.clear();
    for (uint32_t i = 0; i < pattern.length(); ++i) {
        char c = pattern[i];
        if (c == '*') {
            m_matcher.add(FileNameMatcher::AnySequence);
        } else if (c == '?') {
            m_matcher.add(FileNameMatcher::AnyChar);
        } else if (c == '\\') {
            ++i;
            if (i == pattern.length()) {
                throw FileNamePatternException(translate("Backslash must be followed by a character"));
            }
            // A quoted character is an ordinary literal and merges with its neighbours, so "a\*b"
            // compiles to the single literal "a*b" and hasWildcard() returns false.
            m_matcher.add(FileNameMatcher::Literal, simple_string(1, pattern[i]));
        } else {
            m_matcher.add(FileNameMatcher::Literal, simple_string(1, c));
        }
    }
}

bool FileNamePattern::match(const simple_string& name) const
{
    return m_matcher.match(name);
}

bool FileNamePattern::hasWildcard() const
{
    const std::vector<FileNameMatcher::Operation>& ops = m_matcher.getOperations();
    // An empty pattern has no operations and so counts as having a wildcard, which keeps
    // getFixedString() from indexing an empty list.
    return !(ops.size() == 1 && ops[0].m_kind == FileNameMatcher::Literal);
}

// Callers must check hasWildcard() first. The text comes back without the quoting backslashes.
simple_string FileNamePattern::getFixedString() const
{
    ORMUND_ASSERT(!hasWildcard(), "io/glob");
    return m_matcher.getOperations()[0].m_text;
}

// This is the inverse of the quoting in setPattern: compiling the result for a non-empty text
// gives one literal equal to that text.
simple_string quoteWildcards(const simple_string& text)
{
    simple_string result;
    for (uint32_t i = 0; i < text.length(); ++i) {
        char c = text[i];
        if (c == '\\' || c == '?' || c == '*') {
            result += '\\';
        }
        result += c;
    }
    return result;
}

// The extension is passed without its dot: "txt" gives "*.txt".
simple_string getExtensionPattern(const simple_string& extension)
{
    return simple_string("*." + quoteWildcards(extension));
}
