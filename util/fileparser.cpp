// Line loop of the line-based text file readers.
#include "util/fileparser.h"

#include "io/stdstream.h"
#include "io/stream.h"
#include "util/gamedir.h"

namespace {

// Reads a text stream line by line, numbers the lines and passes each to one of two virtual hooks,
// which do nothing unless overridden. parseFile finds the file through game_file_directory,
// records the stream's name and then runs parse on it; stripComment is there for handlers to call
// on the lines they receive.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

FileParser::FileParser(char commentChar) : m_fileName("<unnamed>"), m_commentChar(commentChar) {}

FileParser::~FileParser() = default;

void FileParser::handleLine(int /*lineNr*/, const simple_string& /*line*/) {}

void FileParser::handleIgnoredLine(int /*lineNr*/, const simple_string& /*line*/) {}

bool FileParser::parseFile(const simple_string& name)
{
    if (!game_file_directory.ptr()) {
        return false;
    }
    Ptr<Stream> stream = openFileInDirectoryOrNull(game_file_directory, name, open_Read | open_Text);
    if (!stream.ptr()) {
        return false;
    }
    setFileName(stream->getName());
    StandardStream in(stream);
    parse(in, 0);
    return true;
}

void FileParser::parse(std::istream& in, int lineOffset)
{
    int lineNr = lineOffset;
    simple_string line;
    // A last line without a line end sets eof but still has text, so it is handled; the empty read
    // after a final line end is not counted as a line.
    while (getline(in, line), in.good() || (in.eof() && line.length() != 0)) {
        ++lineNr;
        if (line.length() != 0 && line[line.length() - 1] == '\r') {
            line.erase(line.length() - 1, 1);
        }
        uint32_t i = 0;
        while (i < line.length() && isBlank(line[i])) {
            ++i;
        }
        // The length test must come first, as it keeps line[i] within the text.
        if (i == line.length() || line[i] == m_commentChar) {
            handleIgnoredLine(lineNr, line);
        } else {
            handleLine(lineNr, line);
        }
        if (!in.good()) {
            break;
        }
    }
}

void FileParser::setFileName(const simple_string& name)
{
    m_fileName = name;
}

simple_string FileParser::stripComment(const simple_string& line) const
{
    uint32_t pos = line.find(m_commentChar);
    if (pos == npos) {
        return line;
    }
    // For "x = 1  ; note" the cut moves back from 7 to 5 and leaves "x = 1"; leading blanks stay.
    uint32_t end = pos;
    while (end > 0 && isBlank(line[end - 1])) {
        --end;
    }
    return simple_string(line, 0, end);
}
