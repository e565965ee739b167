// Loading, parsing and formatting of the host configuration `config` through its option table.
#pragma once

#include "io/stream.h"
#include "ormund/ptr.h"
#include "ormund/sstring.h"

// Fills `config` for the current game from "pconfig.src" (with the "dravo" section of
// "shiplist.txt"), else from "hconfig.hst", else from the defaults; the files are looked up
// through game_file_directory. Errors of "hconfig.hst" (FileFormatException, FileIOException,
// std::domain_error) reach the caller; bad lines of the text files are console warnings.
void loadHostConfiguration();

// The row index of an option name or alias (any case); -1 when the name is neither.
int findOption(const char* name);
int findOption(const simple_string& name);

// Sets an option from its text form: comma-separated values, or "$name" for the values of
// another option. A bad value throws std::domain_error with a ready message; values stored
// before the bad one stay stored.
void assignOption(int option, const simple_string& text);

// The first `count` values of an option as text, comma-separated: switches "yes"/"no",
// integers in decimal, strings as they are, no/yes/allies as "no"/"yes"/"allies".
simple_string formatOptionValue(int option, int count);

// Gives every option its default, then sets GameName to "Unnamed Game".
void setDefaultConfig();

// Reads the "dravo" section of a text configuration (whose lines before the first section line
// count) and, when given, of a ship list text file (only after a "% dravo" line); options no
// line assigned get their defaults again. `shiplist` may be null.
void parsePconfig(const Ptr<Stream>& pconfig, const Ptr<Stream>& shiplist);

// Reads the binary host configuration. A size outside 0..1000 is a FileFormatException, a
// short read a FileIOException, a bad value a std::domain_error; options whose field lies past
// the end of the file keep their values.
void readHconfig(Stream& stream);
