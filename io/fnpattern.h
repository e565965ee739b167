// Wildcard patterns for file names: '*', '?' and '\' quoting, matched ignoring case.
#pragma once

#include <vector>

#include "ormund/sstring.h"

// The compiled form of a pattern: a list of operations. Two literals never follow each other,
// and '*' is never followed by '*' or '?'.
class FileNameMatcher {
   public:
    enum Kind { Literal = 0, AnyChar = 1, AnySequence = 2 };

    struct Operation {
        int m_kind;
        simple_string m_text;  // literals only
    };

    void clear() { m_operations.clear(); }

    // Appends an operation, merging it with the previous one as the invariants require.
    void add(int kind, const simple_string& text = simple_string());

    bool match(const simple_string& name) const;

    const std::vector<Operation>& getOperations() const { return m_operations; }

   private:
    enum Result { NoMatch, Match, Exhausted };
    Result matchFrom(const simple_string& name, uint32_t pos, size_t op) const;

    std::vector<Operation> m_operations;
};

class FileNamePattern {
   public:
    FileNamePattern();
    // Throws FileNamePatternException like setPattern.
    explicit FileNamePattern(const simple_string& pattern);

    // Compiles the text; throws FileNamePatternException for a pattern ending in a lone backslash.
    void setPattern(const simple_string& pattern);

    // Whether the whole name matches, ignoring case.
    bool match(const simple_string& name) const;

    // False only for a pattern that is exactly one literal; an empty pattern has a wildcard.
    bool hasWildcard() const;

    // The literal text of a pattern without wildcards.
    simple_string getFixedString() const;

   private:
    FileNameMatcher m_matcher;
};

// The text with a backslash before every '\', '?' and '*'.
simple_string quoteWildcards(const simple_string& text);

// "*." followed by the quoted extension.
simple_string getExtensionPattern(const simple_string& extension);
