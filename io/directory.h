// The directory abstraction through which every file is reached: directories, their entries,
// enumerations, and the helpers that open a file or sub-directory by name.
#pragma once

#include <cstdint>

#include "io/stream.h"
#include "ormund/object.h"
#include "ormund/ptr.h"
#include "ormund/sstring.h"

// An iterator object: directories hand out their entries through it, the platform its roots.
template <class T>
class Enumeration : public Object {
 public:
    virtual bool hasMoreElements() = 0;
    // Only valid while hasMoreElements() is true.
    virtual T getNextElement() = 0;
};

class DirectoryEntry;

// A set of named entries, found by name or by enumeration.
class Directory : public Object {
 public:
    // The entry for the name, whether or not something of that name exists (a missing one has
    // the file type '?').
    virtual Ptr<DirectoryEntry> getDirectoryEntry(const simple_string& name) = 0;
    virtual Ptr<Enumeration<Ptr<DirectoryEntry> > > getDirectoryEntries() = 0;
    // Null when there is none.
    virtual Ptr<Directory> getParentDirectory() = 0;
    virtual simple_string getDirectoryName() = 0;
    // What a chooser shows for it; by default the last component of the name.
    virtual simple_string getTitle();
};

// One named thing in a directory: a file, a sub-directory, or nothing at all.
class DirectoryEntry : public Object {
 public:
    explicit DirectoryEntry(const simple_string& path);

    // Fetches size and type; leaves the information invalid when the entry cannot be examined.
    virtual void updateInfo() = 0;
    virtual Ptr<Directory> openDirectory() = 0;
    // Flags as for streams (open_Read, open_Write, open_Text, open_Create).
    virtual Ptr<Stream> openFile(int flags) = 0;
    // The containing directory.
    virtual Ptr<Directory> getDirectory() = 0;
    // By default the last component of the path.
    virtual simple_string getName();

    // '-' regular file, 'd' directory, 'X' something else, '?' unknown or missing. Examines the
    // entry first while its information is not valid.
    char getFileType();
    // Size in bytes; 0 while unknown.
    int32_t getFileSize();
    const simple_string& getPath() const { return m_path; }

    // Stores size and type and marks the information valid.
    void setFileInfo(int32_t size, char type);

 protected:
    simple_string m_path;

 private:
    bool m_infoValid;
    int32_t m_size;
    char m_type;
};

// The entry for a name that exists nowhere: its type stays '?', opening it fails.
class DummyDirectoryEntry : public DirectoryEntry {
 public:
    DummyDirectoryEntry(const simple_string& name, const Ptr<Directory>& aparent);

    void updateInfo() override;
    Ptr<Directory> openDirectory() override;
    Ptr<Stream> openFile(int flags) override;
    Ptr<Directory> getDirectory() override;

 private:
    Ptr<Directory> m_parent;
};

// The named entry's openDirectory.
Ptr<Directory> openSubdirectory(const Ptr<Directory>& directory, const simple_string& name);

// The named entry's openFile; failures propagate.
Ptr<Stream> openFileInDirectory(const Ptr<Directory>& directory, const simple_string& name, int flags);

// As openFileInDirectory, but any failure gives a null Ptr (optional files).
Ptr<Stream> openFileInDirectoryOrNull(const Ptr<Directory>& directory, const simple_string& name, int flags);

// As openFileInDirectory, but a FileOpenException comes back as one whose message is the name,
// ": " and the original message; other failures pass unchanged.
Ptr<Stream> openFileInDirectoryChecked(const Ptr<Directory>& directory, const simple_string& name, int flags);
