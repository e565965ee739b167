// Directories on the file system, and the program's path rules.
//
// Paths are written with '/'; a '\' (names written on Windows: resource names, index files,
// configuration) is accepted as a separator and turned into '/'. ':' is an ordinary character
// and there are no drive prefixes; a name is absolute when it starts with a separator.
//
// Game and resource files were made for a file system that ignores case, so when an exact name
// is missing a lookup falls back to a case-insensitive match, component by component. Files that
// are opened for writing get the name as given.
#pragma once

#include "io/directory.h"

// A directory on the file system, on a normalised path; it need not exist.
class DiskDirectory : public Directory {
 public:
    explicit DiskDirectory(const simple_string& path);

    // An entry on makePathName(path, name), whether or not it exists.
    Ptr<DirectoryEntry> getDirectoryEntry(const simple_string& name) override;
    // Every name but "." and "..", in the order the system lists them; throws FileOpenException
    // when the directory cannot be listed.
    Ptr<Enumeration<Ptr<DirectoryEntry> > > getDirectoryEntries() override;
    // Null for the root.
    Ptr<Directory> getParentDirectory() override;
    simple_string getDirectoryName() override;

    class Entry;
    class Enum;

 private:
    simple_string m_path;
};

// An entry of a DiskDirectory.
class DiskDirectory::Entry : public DirectoryEntry {
 public:
    Entry(const simple_string& path, const Ptr<DiskDirectory>& dir);

    // Size and type from the file's status; nothing changes when it has none (missing file).
    void updateInfo() override;
    // A DiskDirectory on the entry's path.
    Ptr<Directory> openDirectory() override;
    // openFileStream on the path: the existing file's own name when reading, the name as given
    // when the flags ask for writing or creating.
    Ptr<Stream> openFile(int flags) override;
    Ptr<Directory> getDirectory() override;

 private:
    Ptr<DiskDirectory> m_dir;
};

// A directory with a fixed title (the roots).
class DiskDirectoryWithTitle : public DiskDirectory {
 public:
    DiskDirectoryWithTitle(const simple_string& path, const simple_string& title);
    simple_string getTitle() override;

 private:
    simple_string m_title;
};

// A DiskDirectory on the name; the directory need not exist.
Ptr<Directory> openDirectoryPath(const simple_string& name);

// The name that exists on disk for the path: the path itself when it exists, otherwise the first
// case-insensitive match of each missing component (the smallest in byte order when several
// match); the path unchanged when some component matches nothing.
simple_string findPathNameNoCase(const simple_string& path);

// The name with the extension. A '.' after the first character of the file part marks an
// existing extension: kept unless replace, else everything after the last '.' is replaced. A file
// part without one gets "." and the extension. The result is joined to the name's directory part.
simple_string changeFileExtension(const simple_string& name, const simple_string& extension, bool replace);

// The name joined to the directory; an absolute name is only normalised.
simple_string makePathName(const simple_string& directory, const simple_string& name);
// '\' turned into '/', empty and "." components dropped, ".." resolved where it can be; "." when
// nothing is left.
simple_string normalizePathName(const simple_string& name);
// The name joined to the working directory unless it is absolute, normalised.
simple_string makeAbsolutePathName(const simple_string& name);
// The text after the last separator; the whole name when there is none.
simple_string getFileName(const simple_string& name);
// The text before the last separator: "/" when the only separator leads, "." when there is none.
simple_string getDirectoryPart(const simple_string& name);
bool isAbsoluteName(const simple_string& name);
bool isPathSeparator(char ch);
// Turns every '\' into '/', in place.
void convertSlashes(simple_string& name);
// Throws FileIOException when the system cannot tell.
simple_string getWorkingDirectory();
