// Tests of the line-based text file reader.
#include "util/fileparser.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "arch/posix/diskdir.h"
#include "io/multidir.h"
#include "tests/support/tempdir.h"
#include "util/gamedir.h"

namespace {

// Records every call as "L<n>:<line>" (content) or "I<n>:<line>" (ignored).
class RecordingParser : public FileParser {
   public:
    explicit RecordingParser(char commentChar = ';') : FileParser(commentChar) {}

    void handleLine(int lineNr, const simple_string& line) override
    {
        // Building the string from pointer and length keeps the whole line, even if it contains a
        // zero byte.
        calls.push_back("L" + std::to_string(lineNr) + ":" + std::string(line.c_str(), line.length()));
    }
    void handleIgnoredLine(int lineNr, const simple_string& line) override
    {
        calls.push_back("I" + std::to_string(lineNr) + ":" + std::string(line.c_str(), line.length()));
    }

    std::vector<std::string> calls;
};

// Runs a fresh parser over the text and returns its calls in order, with both kinds of line in one
// list, so a test can check sorting and sequence together.
std::vector<std::string> parseText(const std::string& text, int lineOffset = 0, char commentChar = ';')
{
    RecordingParser p(commentChar);
    std::istringstream in(text);
    p.parse(in, lineOffset);
    return p.calls;
}

std::string str(const simple_string& s)
{
    return std::string(s.c_str(), s.length());
}

}  // namespace

TEST(FileParser, SortsOutBlankAndCommentLines)
{
    EXPECT_EQ(parseText("; comment\n\n   \n  ; indented\na = b\n"),
              (std::vector<std::string>{"I1:; comment", "I2:", "I3:   ", "I4:  ; indented", "L5:a = b"}));
}

TEST(FileParser, LineEndsAndNumbering)
{
    // The carriage return of a CR LF line end goes; other white space stays.
    EXPECT_EQ(parseText("  a = b \r\n\r\n;x\r\n"), (std::vector<std::string>{"L1:  a = b ", "I2:", "I3:;x"}));
    // Numbering continues from the line offset; a last line without a line end still counts.
    EXPECT_EQ(parseText("x\ny", 10), (std::vector<std::string>{"L11:x", "L12:y"}));
    // The comment character is the parser's own.
    EXPECT_EQ(parseText("; not a comment\n# comment\n", 0, '#'),
              (std::vector<std::string>{"L1:; not a comment", "I2:# comment"}));
    // Empty input has no line at all, unlike a lone line end, which is reported as a blank line.
    EXPECT_TRUE(parseText("").empty());
}

TEST(FileParser, StripComment)
{
    FileParser p;
    // White space in front of the comment character goes along with the comment.
    EXPECT_EQ(str(p.stripComment("value   ; a note")), "value");
    EXPECT_EQ(str(p.stripComment("value\t;")), "value");
    // Without a comment nothing is trimmed, neither in front nor at the end.
    EXPECT_EQ(str(p.stripComment("  no comment here  ")), "  no comment here  ");
    EXPECT_EQ(str(p.stripComment("; all comment")), "");
    // The cut is at the first comment character, not the last.
    EXPECT_EQ(str(p.stripComment("a ; b ; c")), "a");
}

TEST(FileParser, ParseFileUsesTheGameSearchPath)
{
    testsupport::TempDir game, spec;
    // Only the second directory of the search path gets the file, so finding it proves that the
    // search goes on past the first.
    spec.writeText("hullfunc.usr", "; defs\n1,,Cloak\n");
    Ptr<MultiDirectory> dir = new MultiDirectory();
    dir->add(openDirectoryPath(game.path().c_str()));
    dir->add(openDirectoryPath(spec.path().c_str()));
    // parseFile takes no directory argument; it searches this global, which must therefore be set
    // before the calls below.
    game_file_directory = dir;

    RecordingParser missing;
    EXPECT_FALSE(missing.parseFile("hullfunc.qx"));
    EXPECT_TRUE(missing.calls.empty());
    // A failed open calls no handler and leaves the name at its initial placeholder.
    EXPECT_EQ(str(missing.getFileName()), "<unnamed>");

    RecordingParser found;
    EXPECT_TRUE(found.parseFile("hullfunc.usr"));
    EXPECT_EQ(found.calls, (std::vector<std::string>{"I1:; defs", "L2:1,,Cloak"}));
    // The name becomes the full path of the file found, not the bare name passed in.
    EXPECT_EQ(str(found.getFileName()), spec.file("hullfunc.usr"));

    // Without a game directory parseFile returns false. The reset also keeps later tests from
    // searching the temporary directories of this one.
    game_file_directory = nullptr;
    RecordingParser noGame;
    EXPECT_FALSE(noGame.parseFile("hullfunc.usr"));
}
