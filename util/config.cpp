// Assignment-line parser and the user settings file with its in-place rewriting.
#include "util/config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <string>

#include "arch/posix/diskdir.h"
#include "arch/posix/filereplace.h"
#include "arch/posix/filestream.h"
#include "arch/posix/platform.h"
#include "io/exceptions.h"
#include "io/stdstream.h"
#include "io/stream.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "util/console.h"

/*
 *  ConfigParser
 */

ConfigParser::~ConfigParser() = default;

void ConfigParser::ignoredLine(int /*lineNr*/, const simple_string& /*line*/) {}

void ConfigParser::error(int lineNr, const simple_string& message)
{
    throw FileFormatException(itoa(lineNr) + ": " + message);
}

void ConfigParser::parse(std::istream& in, const simple_string& section, bool inSection, int lineOffset)
{
    int lineNr = lineOffset;
    simple_string line;
    // A last line without a line end is a line all the same.
    while (getline(in, line), in.good() || (in.eof() && line.length() != 0)) {
        ++lineNr;
        // Files written on other systems end their lines with CR LF.
        if (line.length() != 0 && line[line.length() - 1] == '\r') {
            line.erase(line.length() - 1, 1);
        }
        simple_string text = stripConfigComment(line);
        if (text.length() == 0) {
            ignoredLine(lineNr, line);
        } else if (text[0] == '%') {
            inSection = compareNoCase(trim(simple_string(text, 1, npos)), section) == 0;
            ignoredLine(lineNr, line);
        } else if (!inSection) {
            ignoredLine(lineNr, line);
        } else {
            uint32_t eq = text.find('=');
            simple_string name;
            if (eq != npos) {
                name = trimRight(simple_string(text, 0, eq));
            }
            if (name.length() == 0) {
                error(lineNr, translate("Syntax error"));
            } else {
                assignment(lineNr, name, trimLeft(simple_string(text, eq + 1, npos)), line);
            }
        }
        if (!in.good()) {
            break;
        }
    }
}

simple_string stripConfigComment(const simple_string& line)
{
    uint32_t pos = line.find('#');
    if (pos == npos) {
        return trim(line);
    }
    return trim(simple_string(line, 0, pos));
}

/*
 *  ConfigFile
 */

struct ConfigFile::Data {
    struct Entry {
        simple_string value;
        bool modified;
    };
    struct KeyLess {
        bool operator()(const simple_string& a, const simple_string& b) const { return a.compare(b) < 0; }
    };
    using Map = std::map<simple_string, Entry, KeyLess>;

    Map entries;
};

namespace {

// The settings file's own parsers: the map and the file name; lines in error are warnings.
class CfParser : public ConfigParser {
   public:
    CfParser(ConfigFile::Data& data, const simple_string& fileName) : m_data(data), m_fileName(fileName) {}

    void error(int lineNr, const simple_string& message) override
    {
        console().write(Console::Warning, formatText(translate("%s:%d: %s -- line has been ignored"),
                                                     m_fileName, lineNr, message));
    }

   protected:
    ConfigFile::Data& m_data;
    simple_string m_fileName;
};

class CfReader : public CfParser {
   public:
    using CfParser::CfParser;

    void assignment(int /*lineNr*/, const simple_string& name, const simple_string& value,
                    const simple_string& /*line*/) override
    {
        ConfigFile::Data::Entry& e = m_data.entries[toUpper(name)];
        e.value = value;
        e.modified = false;
    }
};

// Builds the new file text. Ignored lines wait in `pending` until the next assignment, so that
// new keys can be put after the section's last assignment.
class CfWriter : public CfParser {
   public:
    using CfParser::CfParser;

    void ignoredLine(int /*lineNr*/, const simple_string& line) override
    {
        m_pending += line;
        m_pending += "\n";
    }

    void assignment(int /*lineNr*/, const simple_string& name, const simple_string& value,
                    const simple_string& line) override
    {
        m_output += m_pending;
        m_pending.clear();

        // Keys are upper-cased, so only names written in upper case are found. Every such line
        // of a changed key gets the new value (the modified mark is cleared only once the file
        // is written): a later line with the old value would undo the change at the next load.
        ConfigFile::Data::Map::iterator it = m_data.entries.find(name);
        bool update = it != m_data.entries.end() && it->second.modified;
        if (update) {
            m_output += name;
            m_output += " = ";
            m_output += it->second.value;
            m_output += "\n";
        } else {
            m_output += line;
            m_output += "\n";
        }
        m_lastLineUpdated[toUpper(name)] = update;
    }

    // True when the key's last line in the section now holds its new value; a key that is
    // changed but not in here (or false: a later line in other case) is added as a new line.
    bool isUpdated(const simple_string& key) const
    {
        std::map<simple_string, bool, ConfigFile::Data::KeyLess>::const_iterator it =
            m_lastLineUpdated.find(key);
        return it != m_lastLineUpdated.end() && it->second;
    }

    simple_string m_output;
    simple_string m_pending;

   private:
    std::map<simple_string, bool, ConfigFile::Data::KeyLess> m_lastLineUpdated;
};

void reportWriteError(const simple_string& fileName)
{
    console().write(Console::Error, errnoMessage(formatText(translate("Unable to write `%s'"), fileName)));
}

// Writes the text to a new file beside `fileName` and renames it over the old one, so the old
// file is either left whole or replaced completely.
bool replaceFile(const simple_string& fileName, const simple_string& text)
{
    switch (replaceFileContents(fileName, text.c_str(), text.length())) {
        case frs_None:
            return true;
        case frs_Check:
        case frs_Create:
            console().write(Console::Error, formatText(translate("Unable to create `%s'."), fileName));
            return false;
        default:
            reportWriteError(fileName);
            return false;
    }
}

}  // namespace

ConfigFile::~ConfigFile()
{
    delete m_data;
}

ConfigFile::Data& ConfigFile::data()
{
    if (!m_data) {
        m_data = new Data();
    }
    return *m_data;
}

bool ConfigFile::load(const simple_string& fileName, const simple_string& section, bool inSection)
{
    Ptr<Stream> stream = openFileStreamOrNull(fileName, open_Read | open_Text);
    if (!stream.ptr()) {
        return false;
    }
    CfReader reader(data(), fileName);
    StandardStream in(stream);
    reader.parse(in, section, inSection, 0);
    return true;
}

bool ConfigFile::load(const simple_string& fileName)
{
    return load(fileName, "", true);
}

bool ConfigFile::save(const simple_string& fileName, const simple_string& section, bool inSection)
{
    Data& d = data();
    CfWriter writer(d, fileName);
    {
        Ptr<Stream> stream = openFileStreamOrNull(fileName, open_Read | open_Text);
        if (stream.ptr()) {
            StandardStream in(stream);
            writer.parse(in, section, inSection, 0);
        }
    }

    simple_string added;
    for (Data::Map::iterator it = d.entries.begin(); it != d.entries.end(); ++it) {
        if (it->second.modified && !writer.isUpdated(it->first)) {
            added += it->first;
            added += " = ";
            added += it->second.value;
            added += "\n";
        }
    }

    simple_string text;
    if (writer.m_output.length() == 0 && !inSection && added.length() != 0) {
        // No assignment of the section yet, and the file does not start inside it: the keys go
        // at the end under a section line of their own, so the lines of other sections keep
        // their sections (and without keys no section line is added at every save).
        text += writer.m_pending;
        text += "% ";
        text += section;
        text += "\n";
        text += added;
    } else {
        text += writer.m_output;
        text += added;
        text += writer.m_pending;
    }

    if (!replaceFile(fileName, text)) {
        return false;
    }
    for (Data::Map::iterator it = d.entries.begin(); it != d.entries.end(); ++it) {
        it->second.modified = false;
    }
    return true;
}

bool ConfigFile::save(const simple_string& fileName)
{
    return save(fileName, "", true);
}

bool ConfigFile::get(const simple_string& key, simple_string& value) const
{
    if (!m_data) {
        return false;
    }
    Data::Map::const_iterator it = m_data->entries.find(toUpper(key));
    if (it == m_data->entries.end()) {
        return false;
    }
    value = it->second.value;
    return true;
}

void ConfigFile::set(const simple_string& key, const simple_string& value)
{
    Data& d = data();
    simple_string k = toUpper(key);
    Data::Map::iterator it = d.entries.find(k);
    if (it == d.entries.end()) {
        d.entries.insert(Data::Map::value_type(k, Data::Entry{value, true}));
    } else if (it->second.value.compare(value) != 0) {
        it->second.value = value;
        it->second.modified = true;
    }
}

void ConfigFile::set(const simple_string& key, const char* value)
{
    set(key, simple_string(value));
}

void ConfigFile::set(const simple_string& key, int value)
{
    set(key, itoa(value));
}

void ConfigFile::set(const simple_string& key, bool value)
{
    set(key, simple_string(value ? "yes" : "no"));
}

bool ConfigFile::getInt(const simple_string& key, int& value)
{
    simple_string text;
    int n;
    if (get(key, text) && parseInt(text, n)) {
        value = n;
        return true;
    }
    set(key, value);
    return false;
}

bool ConfigFile::getBool(const simple_string& key, bool& value)
{
    simple_string text;
    if (get(key, text)) {
        int n;
        if (parseInt(text, n)) {
            if (n == 0 || n == 1) {
                value = (n == 1);
                return true;
            }
        } else if (stringMatch("Yes", text) || stringMatch("True", text)) {
            value = true;
            return true;
        } else if (stringMatch("No", text) || stringMatch("False", text)) {
            value = false;
            return true;
        }
    }
    set(key, value);
    return false;
}

/*
 *  The user settings
 */

constinit ConfigFile userConfig;

simple_string getUserConfigFileName()
{
    return makePathName(getSettingsDirectory(), "zvn2.ini");
}

bool loadUserConfig()
{
    return userConfig.load(getUserConfigFileName());
}

bool saveUserConfig()
{
    // A folder that cannot be made shows as the failure to create the file.
    createSettingsDirectory();
    return userConfig.save(getUserConfigFileName());
}
