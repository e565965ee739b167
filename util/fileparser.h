// Base of the readers of line-based text files with a comment character.
#pragma once

#include <istream>

#include "ormund/sstring.h"

// Numbers the lines of a text file, sorts out blank and comment lines and hands every other
// line to the derived reader.
class FileParser {
   public:
    explicit FileParser(char commentChar = ';');
    virtual ~FileParser();

    // A line with content, without its carriage return but otherwise as read.
    virtual void handleLine(int lineNr, const simple_string& line);

    // A blank line, or one whose first non-blank character is the comment character.
    virtual void handleIgnoredLine(int lineNr, const simple_string& line);

    // Opens the file through the game's file search path (game_file_directory) and parses it
    // with line offset 0. False, with nothing called, when the file is found nowhere.
    bool parseFile(const simple_string& name);

    // Reads the lines of the stream, numbered lineOffset + 1, + 2, ...
    void parse(std::istream& in, int lineOffset);

    // The name used in messages; "<unnamed>" until a file is opened.
    void setFileName(const simple_string& name);
    const simple_string& getFileName() const { return m_fileName; }

    char getCommentChar() const { return m_commentChar; }

    // The line cut at the first comment character together with the white space before it; a
    // line without the comment character is returned unchanged.
    simple_string stripComment(const simple_string& line) const;

   private:
    simple_string m_fileName;
    char m_commentChar;
};
