// Parser of assignment-line text files, and the user settings file "zvn2.ini".
#pragma once

#include <istream>

#include "ormund/sstring.h"

// Parser of text files of assignment lines (name '=' value) with '#' comments and '%' section
// lines. Derived readers receive the assignments of the wanted section.
class ConfigParser {
   public:
    // One assignment line of the wanted section.
    virtual void assignment(int lineNr, const simple_string& name, const simple_string& value,
                            const simple_string& line) = 0;

    // Blank, comment and section lines and lines outside the wanted section. Default: nothing.
    virtual void ignoredLine(int lineNr, const simple_string& line);

    // A line in error. Default: throws FileFormatException("<lineNr>: <message>").
    virtual void error(int lineNr, const simple_string& message);

    virtual ~ConfigParser();

    // Reads the lines of the stream, numbered lineOffset + 1, + 2, ... Only lines inside the
    // section named `section` (ignoring case) are assignments; `inSection` tells whether the
    // lines before the first section line belong to it.
    void parse(std::istream& in, const simple_string& section, bool inSection, int lineOffset);
};

// The text before the first '#', trimmed on both sides.
simple_string stripConfigComment(const simple_string& line);

// Settings held as upper-cased keys with text values. Typed reads store the caller's default
// back when a key is missing or invalid, so that the next save writes it; saving rewrites the
// file in place, keeping lines it does not use, comments and other sections.
class ConfigFile {
   public:
    struct Data;

    // Constant-initialised: the settings storage is made on first use, so the process-wide
    // object can be used from any static initialiser.
    constexpr ConfigFile() noexcept : m_data(nullptr) {}
    ~ConfigFile();

    ConfigFile(const ConfigFile&) = delete;
    ConfigFile& operator=(const ConfigFile&) = delete;

    // Adds the assignments of the file's section to the settings in memory (a key read replaces
    // the value in memory). False when the file cannot be opened. Lines in error are reported on
    // the console and skipped. The one-argument form reads the lines before the first section
    // line (and after a section line with an empty name).
    bool load(const simple_string& fileName, const simple_string& section, bool inSection);
    bool load(const simple_string& fileName);

    // Rewrites the file: keys changed since they were read are updated on every line where
    // their name stands in upper case, the other changed keys are added after the section's
    // last assignment. The new contents are written to a temporary file in the same folder that
    // then replaces the old one, so a failed write leaves the old file whole. A failure is
    // reported on the console and gives false; the changed keys then stay marked for the next
    // save.
    bool save(const simple_string& fileName, const simple_string& section, bool inSection);
    bool save(const simple_string& fileName);

    // The value of the key (any case); false when it is absent.
    bool get(const simple_string& key, simple_string& value) const;

    // Stores the value under the upper-cased key; a different value marks the key changed.
    void set(const simple_string& key, const simple_string& value);
    void set(const simple_string& key, const char* value);
    void set(const simple_string& key, int value);   // decimal
    void set(const simple_string& key, bool value);  // "yes" or "no"

    // Typed reads. `value` holds the caller's default on entry; when the key is missing or its
    // value unusable, that default is stored under the key and the result is false.
    bool getInt(const simple_string& key, int& value);
    bool getBool(const simple_string& key, bool& value);

   private:
    Data& data();

    Data* m_data;  // owned; made on first use
};

// The process-wide user settings.
extern ConfigFile userConfig;

// "zvn2.ini" in the settings folder.
simple_string getUserConfigFileName();

// Loads userConfig from the settings file; false when there is none.
bool loadUserConfig();

// Writes userConfig to the settings file, creating the settings folder when it is missing.
bool saveUserConfig();
