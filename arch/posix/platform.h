// The program's standard folders, the user's language from the environment, and the roots.
#pragma once

#include "io/directory.h"
#include "ormund/sstring.h"

// The folder of the running program file (from /proc/self/exe; the working directory when the
// system cannot tell). Determined on first use.
simple_string getProgramDirectory();

// Moves the program folder (tests); an empty name goes back to the running program's folder.
void setProgramDirectory(const simple_string& dir);

// The default game specification folder: "specs" in the program folder.
simple_string getSpecDirectory();

// Resources and language files: "resource" in the program folder.
simple_string getResourceDirectory();

// The home of the settings file: $XDG_CONFIG_HOME/velmor when that is absolute, else
// $HOME/.config/velmor when that is absolute, else the working directory. Read from the
// environment on every call; nothing is created.
simple_string getSettingsDirectory();

// Creates the settings folder and any missing parents (mode 0700) before the settings file is
// first written. True when it exists as a directory afterwards.
bool createSettingsDirectory();

// The user's language code: the first non-empty of LC_ALL, LC_MESSAGES and LANG, cut at the
// first of '_', ':', '-', '/', '.', '\' (so "de_DE.UTF-8" gives "de", and nothing from the
// environment can name a file outside the resource folder). Empty for none, for "C" and for
// "POSIX", which mean English.
simple_string getEnvironmentLanguage();

// The roots a user can start browsing from: "/" and the home folder, each only when the system
// can report on its file system; titled with their paths.
Ptr<Enumeration<Ptr<Directory> > > getRootDirectories();
